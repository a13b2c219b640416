/*
 * Lays a pupil's exam history out on pages and builds the name its file is saved under. The
 * drawing runs through a DocumentFrame subclass whose page step writes the heading, then the
 * table, then the chart. The three parts share the vertical position m_y: each starts where the
 * one before left it, so their order is the order on paper. The table and the chart are the parts
 * that start further pages here.
 */
#include "reports/transcript_document.h"

#include "platform/time_text.h"
#include "pages/document_frame.h"
#include "pages/grid_table.h"
#include "pages/page_canvas.h"
#include "reports/trend_chart.h"

#include <QPagedPaintDevice>
#include <algorithm>

namespace {
// The fit test, the drawing rectangle and the final advance of m_y in writeChart all use this
// height, so the space reserved is the space drawn.
constexpr double kTranscriptChartHeight = 200;

class TranscriptWriter : public DocumentFrame {
public:
    TranscriptWriter(const ExamProgress::PupilHistory& history, PageCanvas& canvas)
        : DocumentFrame(canvas, DocumentStyle::flowing()), m_history(history)
    {
    }

private:
    void writePages() override
    {
        writeHeading();
        writeTable();
        writeChart();
    }

    // A loose page names its pupil.
    QString runningHead() const override
    {
        return m_history.name + QStringLiteral("  |  No. ") + QString::number(m_history.no) +
               QStringLiteral("  |  TRANSCRIPT OF EXAMINATION RESULTS");
    }

    void detailLine(const QList<QPair<QString, QString>>& parts)
    {
        // x runs on from pair to pair: each moves it by the label's width, the value's width and a
        // gap of 30. An empty value still prints its label and keeps the gap. The measuring uses
        // the same weight and size as the drawing, or the runs would overlap.
        double x = 0;
        for (const auto& part : parts) {
            const double labelWidth = m_canvas.textWidth(part.first, true, 10);
            m_canvas.drawRun(part.first, true, 10, x, m_y);
            m_canvas.drawRun(part.second, false, 10, x + labelWidth, m_y);
            x += labelWidth + m_canvas.textWidth(part.second, false, 10) + 30;
        }
        m_y += m_canvas.lineHeight(true, 10) + 2;
    }

    void writeHeading()
    {
        writeLetterhead(Letterhead::of(m_history.school), DocumentStyle::letterhead());
        m_y += 6;
        centredLine(QStringLiteral("TRANSCRIPT OF EXAMINATION RESULTS"), true, 14);
        m_y += 4;
        m_canvas.drawLine(0, m_y + 4, m_canvas.width(), m_y + 4, 0.5);
        m_y += 12;
        // The name is fitted to the page width less 60, which leaves room for the bold label in
        // front of it.
        const FittedText name = m_canvas.fitLines(m_history.name, false, 10, m_canvas.width() - 60, 2);
        m_canvas.drawRun(QStringLiteral("Student: "), true, 10, 0, m_y);
        m_canvas.drawText(name, m_canvas.textWidth(QStringLiteral("Student: "), true, 10), m_y, m_canvas.width() - 60,
                          Qt::AlignLeft);
        // A fitted name can be taller than the label, so the taller of the two decides where the
        // next line starts.
        m_y += std::max(name.height, m_canvas.lineHeight(true, 10)) + 2;
        detailLine(
            {{QStringLiteral("Roll No: "), QString::number(m_history.no)},
             {QStringLiteral("Sex: "), m_history.sex},
             {m_history.former ? QStringLiteral("Last Class: ") : QStringLiteral("Class: "), m_history.className},
             {QStringLiteral("Stream: "), m_history.stream}});
        if (m_history.former) {
            // A leaving time that cannot be parsed is printed as it is stored, so the line is not
            // left blank.
            const std::optional<QDateTime> left = TimeText::parse(m_history.leftAt);
            detailLine({{QStringLiteral("Left school: "),
                         left ? left->date().toString(QStringLiteral("d MMMM yyyy")) : m_history.leftAt}});
        }
        m_y += 8;
    }

    void writeTable()
    {
        // writeChart makes the same test, so a pupil without exams gets the heading and this one
        // line.
        if (m_history.exams.empty()) {
            centredLine(QStringLiteral("No exams yet"), false, 10);
            return;
        }
        // The eight widths stand in the order of the heading cells and of the cells in each row
        // below. A column added or moved has to change in all three places.
        GridTable table(m_canvas, {190, 34, 30, 76, 40, 44, 34, 50}, m_canvas.width(), 4, 3, 0.5);
        auto headingCell = [](const QString& text) { return GridCell{text, true, 8, true, 1}; };
        const GridRow heading{{headingCell(QStringLiteral("EXAM")), headingCell(QStringLiteral("YEAR")),
                               headingCell(QStringLiteral("TERM")), headingCell(QStringLiteral("CLASS")),
                               headingCell(QStringLiteral("TOTAL")), headingCell(QStringLiteral("AVERAGE")),
                               headingCell(QStringLiteral("GRADE")), headingCell(QStringLiteral("POSITION"))},
                              DocumentStyle::headingFill()};
        std::vector<GridRow> rows;
        for (const ExamProgress::Sitting& sitting : m_history.exams) {
            auto cell = [](const QString& text, bool centred = true) { return GridCell{text, false, 8.5, centred, 1}; };
            // An exam id of 0 marks the class's current exam, which has not been closed yet.
            const QString title = sitting.examId == 0 ? sitting.title + QStringLiteral(" (current)") : sitting.title;
            rows.push_back(
                {{cell(title, false), cell(sitting.year),
                  cell(sitting.term ? QString::number(sitting.term) : QStringLiteral("-")),
                  cell(sitting.className, false), cell(QString::number(sitting.total, 'f', 1)),
                  cell(QString::number(sitting.average, 'f', 1)), cell(sitting.grade), cell(sitting.positionText())},
                 {}});
        }
        // The heading is laid out apart from the rows so that drawPaged can be handed it
        // separately, to set again on each further page.
        const GridTable::LaidRow laidHeading = table.layout(heading);
        std::vector<GridTable::LaidRow> laid;
        for (const GridRow& row : rows)
            laid.push_back(table.layout(row));
        // When the table needs another page, the callback starts one and returns the height at
        // which the rows go on. The final result becomes m_y, so the chart follows the last row.
        m_y = table.drawPaged(laidHeading, laid, 0, m_y, pageBottom(), [this] {
            startPage();
            return m_y;
        });
    }

    void writeChart()
    {
        if (m_history.exams.empty())
            return;
        const double titleHeight = m_canvas.lineHeight(true, 10);
        // Gap, title, second gap and chart are kept on one page. With a title height of 12 the
        // block needs 234, so from m_y 600 with the bottom at 800 it would reach 834 and moves to
        // a new page. The 16 and the 6 must match the steps below.
        if (m_y + 16 + titleHeight + 6 + kTranscriptChartHeight > pageBottom())
            startPage();
        m_y += 16;
        centredLine(QStringLiteral("Average over time"), true, 10);
        m_y += 6;
        // Oldest first, left to right.
        std::vector<ExamProgress::Sitting> oldestFirst(m_history.exams.rbegin(), m_history.exams.rend());
        // Sittings without a card give no point, so a pupil whose exams all lack one still gets
        // the axes. The side margins of 5% centre the chart: on a width of 500 it runs from 25 to
        // 475.
        drawChart(TrendChart::Chart(TrendChart::pointsOf(oldestFirst)),
                  QRectF(m_canvas.width() * 0.05, m_y, m_canvas.width() * 0.9, kTranscriptChartHeight),
                  DocumentStyle::kChartTextSize);
        m_y += kTranscriptChartHeight;
    }

    // Held by reference, so the history must outlive the writer.
    const ExamProgress::PupilHistory& m_history;
};
}  // namespace

DocumentResult TranscriptDocument::draw(const ExamProgress::PupilHistory& history, QPagedPaintDevice& device)
{
    return DocumentFrame::draw(device, [&history](PageCanvas& canvas) { TranscriptWriter(history, canvas).write(); });
}

QString TranscriptDocument::fileName(const ExamProgress::PupilHistory& history)
{
    QString name =
        QStringLiteral("Transcript_") + QString::number(history.no) + QLatin1Char('_') + history.name.simplified();
    // Runs on the whole name before the extension is added: number 12 with the name "Ann  B/C"
    // gives "Transcript_12_Ann_B_C.pdf".
    for (QChar separator : {QLatin1Char(' '), QLatin1Char('/'), QLatin1Char('\\')})
        name.replace(separator, QLatin1Char('_'));
    return name + QStringLiteral(".pdf");
}
