/*
 * Prints a class's results for one examination, from the letterhead through the grade counts and
 * the marks table to the counts for each subject. The parts share `m_y`, the height reached on the
 * page: each starts where the one before stopped and moves it on, so the order of calls in
 * writePages() is the order on paper. The marks table and the subject counts start new pages
 * themselves. Pupils and columns are settled once in the constructor, and widths, headings and
 * cells all follow that one list of columns.
 */
#include "reports/class_summary_document.h"

#include "pages/document_frame.h"
#include "pages/grid_table.h"
#include "pages/page_canvas.h"
#include "reports/report_state.h"
#include "reports/results_columns.h"

#include <QPagedPaintDevice>

namespace {
constexpr double kDefaultTextSize = 10;  // only "No data" uses it
// A third of 50 for each of a subject's three columns, so together they weigh as much as the total
// and the average.
constexpr double kSubjectWeight = 50.0 / 3.0;

class SummaryWriter : public DocumentFrame {
public:
    SummaryWriter(const ReportState& state, PageCanvas& canvas)
        : DocumentFrame(canvas, DocumentStyle::summary()), m_state(state), m_reported(state.reportedPupils()),
          m_columns(ResultsColumns::columns(state.subjects, state.hasChangeColumn()))
    {
    }

private:
    void writePages() override
    {
        writeHeading();
        writeGradeSummary();
        m_y += 6;
        writeMarksTable();
        m_y += 8;
        writeSubjectSummary();
    }

    // Continued pages start with one line naming the school, the class and the
    // examination, so a loose page can be put back with its class.
    QString runningHead() const override
    {
        // Without a profile a placeholder stands for the school, and the line still names the
        // class and the examination.
        const QString school = m_state.profile ? m_state.profile->school_name : QStringLiteral("SCHOOL NAME");
        return school + QStringLiteral("  |  ") + m_state.className() + QStringLiteral("  |  ") + m_state.examHeader();
    }

    void writeHeading()
    {
        writeLetterhead(Letterhead::of(m_state.profile), DocumentStyle::summaryLetterhead());
        m_y += 4;
        centredLine(m_state.className() + QStringLiteral(" EXAMINATION RECORDS"), true, 11);
        centredLine(m_state.examHeader(), true, 10);
        m_y += 6;
    }

    // Collects the line as runs of text, each with its bold flag, because bold and plain text
    // differ in width. The blanks at the end of a run separate it from the next and count in its
    // width.
    void writeGradeSummary()
    {
        QList<QPair<QString, bool>> runs{{QStringLiteral("REMARKS  "), true}, {QStringLiteral("GRADE  "), true}};
        for (const auto& [grade, count] : m_state.overallGradeCounts())
            runs.append({grade + QLatin1Char(' ') + QString::number(count) + QStringLiteral("  "), false});
        // The total is the number of reported pupils, not the sum of the counts before it.
        runs.append({QStringLiteral("TOTAL  ") + QString::number(m_reported.size()), true});

        // One line; on a page too narrow for it the line is set smaller.
        const double inner = m_canvas.width() - 16;
        double size = 7;
        auto lineWidth = [&](double atSize) {
            double width = 0;
            for (const auto& [text, bold] : runs)
                width += m_canvas.textWidth(text, bold, atSize);
            return width;
        };
        // Goes down from 7 in quarter points until the line fits. It stops at 3 even if the line
        // is still too wide, so the loop ends on any page width.
        while (size > 3 && lineWidth(size) > inner)
            size -= 0.25;
        // The 8 is 4 points above and 4 below the text, which is why the runs are drawn at `m_y +
        // 4`.
        const double height = m_canvas.lineHeight(true, size) + 8;
        m_canvas.drawFrame(QRectF(0, m_y, m_canvas.width(), height), 0.5);
        double x = 8 + (inner - lineWidth(size)) / 2;
        for (const auto& [text, bold] : runs) {
            m_canvas.drawRun(text, bold, size, x, m_y + 4);
            x += m_canvas.textWidth(text, bold, size);
        }
        m_y += height;
    }

    // Printed widths in proportion: the name widest, each subject's three columns together as wide as the total.
    static double weightOf(ResultsColumns::Field field)
    {
        using Field = ResultsColumns::Field;
        switch (field) {
        case Field::Number:
            return 12;
        case Field::Name:
            return 60;
        case Field::Sex:
        case Field::Stream:
            return 10;
        case Field::Mark:
        case Field::MarkGrade:
        case Field::MarkPosition:
            return kSubjectWeight;
        case Field::Total:
        case Field::Average:
            return 25;
        case Field::Grade:
        case Field::Position:
            return 16;
        case Field::AverageChange:
            return 20;
        }
        return 0;
    }

    // Weight i belongs to column i of `m_columns`, and so to cell i of a pupil's row.
    std::vector<double> columnWeights() const
    {
        std::vector<double> weights;
        for (const ResultsColumns::Column& column : m_columns)
            weights.push_back(weightOf(column.field));
        return weights;
    }

    // In the first row a subject's mark column adds one cell spanning three, and its other two
    // columns add none, so the three must stand side by side in `m_columns`. The second row has a
    // cell for each column. Three plain columns and two subjects give 5 cells above 9.
    std::vector<GridRow> headingRows() const
    {
        using Field = ResultsColumns::Field;
        GridRow first;
        GridRow second;
        // The larger heading size goes to fields up to Stream, which relies on the order in which
        // the Field values are declared.
        for (const ResultsColumns::Column& column : m_columns) {
            // The subject's name stands over its three columns, so a long name keeps to its own cell.
            if (column.field == Field::Mark)
                first.cells.push_back({column.printedHeading, true, 5.5, true, 3});
            else if (!column.isSubject())
                first.cells.push_back({column.printedHeading, true, column.field <= Field::Stream ? 6 : 5.5, true, 1});
            second.cells.push_back({column.printedSubheading, true, 5, true, 1});
        }
        return {first, second};
    }

    GridRow pupilRow(const StudentRecord& pupil) const
    {
        const QStringList texts = ResultsColumns::printedRow(
            m_state.subjects, pupil,
            [&](const SchoolSubject& subject) {
                // Without an id on either side there is no mark to look up, and a null pointer
                // stands for that.
                return pupil.id && subject.id ? m_state.markFor(*pupil.id, *subject.id) : nullptr;
            },
            m_state.changeOf(pupil));
        GridRow row;
        // Text i is taken to belong to column i, so printedRow() and `m_columns` must agree in
        // order and number. Only the name is not centred.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const bool centred = m_columns[size_t(i)].field != ResultsColumns::Field::Name;
            row.cells.push_back(GridCell{texts[i], false, 5.5, centred, 1});
        }
        return row;
    }

    void writeMarksTable()
    {
        if (m_reported.empty() || m_state.subjects.empty()) {
            centredLine(QStringLiteral("No data"), false, kDefaultTextSize);
            return;
        }
        GridTable table(m_canvas, columnWeights(), m_canvas.width(), 1.5, 1.5, 0.3);
        const std::vector<GridRow> headings = headingRows();
        std::vector<GridRow> rows;
        rows.reserve(m_reported.size());
        for (const StudentRecord& pupil : m_reported)
            rows.push_back(pupilRow(pupil));

        // Rows are measured before any is drawn, because the page breaks depend on their heights.
        // The two headings are measured once and used again on each page.
        const std::vector<GridTable::LaidRow> laidHeadings{table.layout(headings[0]), table.layout(headings[1])};
        const double headingHeight = laidHeadings[0].height + laidHeadings[1].height;
        std::vector<GridTable::LaidRow> laid;
        laid.reserve(rows.size());
        for (const GridRow& row : rows)
            laid.push_back(table.layout(row));

        size_t next = 0;
        while (next < laid.size()) {
            // Breaks first if the headings and one row do not fit below what is already on the
            // page. At the top of a page a break would gain nothing, so an oversized row is drawn
            // there.
            if (m_y > m_pageTop && m_y + headingHeight + laid[next].height > pageBottom())
                startPage();
            std::vector<GridTable::LaidRow> segment = laidHeadings;
            // With 700 points left, headings of 30 and rows of 10, this page takes 67 rows.
            double bottom = m_y + headingHeight;
            // At least one row per page, so an oversized row cannot stall the loop.
            do {
                bottom += laid[next].height;
                segment.push_back(laid[next]);
                ++next;
            } while (next < laid.size() && bottom + laid[next].height <= pageBottom());
            m_y = table.draw(segment, 0, m_y);
            // Only when rows remain, so the table leaves no blank page behind it.
            if (next < laid.size())
                startPage();
        }
    }

    // The lines are fitted before anything is drawn, since the widest of them or the title decides
    // the common left edge: the block is centred, its lines are aligned left.
    void writeSubjectSummary()
    {
        const double titleHeight = m_canvas.lineHeight(true, 7);
        std::vector<FittedText> lines;
        double columnWidth = m_canvas.textWidth(QStringLiteral("SUMMARY OF GRADES FOR EACH SUBJECT"), true, 7);
        for (const SchoolSubject& subject : m_state.subjects) {
            QStringList counts;
            for (const auto& [grade, count] : m_state.subjectGradeCounts(subject.id.value_or(-1)))
                counts.append(grade + QStringLiteral("=>") + QString::number(count));
            // Gives a line such as "Maths: A=>2, B=>3".
            lines.push_back(m_canvas.fit(subject.name + QStringLiteral(": ") + counts.join(QStringLiteral(", ")), false,
                                         6.5, m_canvas.width()));
            columnWidth = std::max(columnWidth, lines.back().width);
        }
        const double x = (m_canvas.width() - columnWidth) / 2;
        const double firstLine = lines.empty() ? 0 : lines.front().height;
        // Keeps the title together with the first line, so that it cannot stand alone at the foot
        // of a page.
        if (m_y > m_pageTop && m_y + titleHeight + 2 + firstLine > pageBottom())
            startPage();
        m_canvas.drawRun(QStringLiteral("SUMMARY OF GRADES FOR EACH SUBJECT"), true, 7, x, m_y);
        m_y += titleHeight + 2;
        for (const FittedText& line : lines) {
            if (m_y + line.height > pageBottom())
                startPage();
            m_canvas.drawText(line, x, m_y, columnWidth, Qt::AlignLeft);
            m_y += line.height;
        }
    }

    // Held by reference, so the state must outlive the writer; in draw() the writer exists only
    // during the callback.
    const ReportState& m_state;
    // The writer's own list, taken once, so the printed total and the table's rows count the same
    // pupils.
    std::vector<StudentRecord> m_reported;
    std::vector<ResultsColumns::Column> m_columns;
};
}  // namespace

DocumentResult ClassSummaryDocument::draw(const ReportState& state, QPagedPaintDevice& device)
{
    // write() belongs to the base class, which reaches the private writePages() through its
    // virtual call.
    return DocumentFrame::draw(device, [&state](PageCanvas& canvas) { SummaryWriter(state, canvas).write(); });
}
