/*
 * Lays out an analysis as a flow of headings, tables, charts and notes. draw() hands DocumentFrame
 * a callback that builds a writer on the canvas and runs it, and the writer's steps then go down
 * the page in a fixed order. They share one cursor, m_y: tables, charts and notes first ask keep()
 * for room, draw at m_y and move it past what they drew. A step that left m_y alone would be
 * overprinted by the next.
 */
#include "reports/exam_analysis_document.h"

#include "reports/analysis_charts.h"
#include "reports/analysis_tables.h"
#include "pages/document_frame.h"
#include "pages/grid_table.h"
#include "pages/page_canvas.h"

#include <QPagedPaintDevice>

namespace {
constexpr double kAnalysisChartHeight = 170;
constexpr double kCellSize = 7.5;

class AnalysisWriter : public DocumentFrame {
public:
    AnalysisWriter(const ExamAnalysis& analysis, PageCanvas& canvas)
        : DocumentFrame(canvas, DocumentStyle::flowing()), m_analysis(analysis), m_tables(AnalysisTables::of(analysis))
    {
    }

private:
    void writePages() override
    {
        writeHeading();
        // Subjects, then their two charts; the overall figures and the groups, then
        // the trend; then the pupils' lists and the missing marks.
        writeTable(m_tables[0]);
        writeChart(AnalysisCharts::Kind::SubjectMeans);
        writeChart(AnalysisCharts::Kind::SubjectGrades);
        // Table 0 is already written, so the loop starts at 1. The trend chart is tied to position
        // 3, so a new order in AnalysisTables would place it after a different table.
        for (size_t i = 1; i < m_tables.size(); ++i) {
            writeTable(m_tables[i]);
            if (i == 3)
                writeChart(AnalysisCharts::Kind::Trend);
        }
        writeFootnotes();
    }

    // A loose page says what it belongs to.
    QString runningHead() const override
    {
        return m_analysis.title + QStringLiteral("  |  ") + m_analysis.examHeading +
               QStringLiteral("  |  EXAM ANALYSIS");
    }

    void writeHeading()
    {
        const Letterhead letterhead{
            m_analysis.schoolName.isEmpty() ? QStringLiteral("SCHOOL NAME") : m_analysis.schoolName,
            QString(m_analysis.schoolAddress).replace(QLatin1Char('\n'), QStringLiteral(" | ")),
            m_analysis.schoolPhone};
        writeLetterhead(letterhead, DocumentStyle::analysisLetterhead());
        m_y += 6;
        centredLine(QStringLiteral("EXAM ANALYSIS"), true, 14);
        centredLine(m_analysis.title + QStringLiteral(" - ") + m_analysis.examHeading, true, 10);
        if (m_analysis.hasPrevious)
            centredLine(QStringLiteral("Compared with: ") + m_analysis.previousLabel, false, 8, DocumentStyle::quiet());
        m_y += 4;
        m_canvas.drawLine(0, m_y, m_canvas.width(), m_y, 0.5);
        m_y += 8;
    }

    void title(const QString& text)
    {
        // The step down is the line height plus 3, the same sum that writeTable() and writeChart()
        // reserve in keep(); changed here alone, a title could be parted from its table or chart.
        m_canvas.drawRun(text, true, 10, 0, m_y, DocumentStyle::heading());
        m_y += m_canvas.lineHeight(true, 10) + 3;
    }

    void writeTable(const AnalysisTables::Table& table)
    {
        GridTable grid(m_canvas, table.weights, m_canvas.width(), 3, 2, 0.5);
        GridRow heading{{}, DocumentStyle::headingFill()};
        for (const QString& text : table.header)
            heading.cells.push_back(GridCell{text, true, kCellSize, true, 1});
        const GridTable::LaidRow laidHeading = grid.layout(heading);
        std::vector<GridRow> rows;
        for (const QStringList& cells : table.rows) {
            GridRow row;
            for (int i = 0; i < cells.size(); ++i)
                row.cells.push_back(GridCell{cells.at(i), false, kCellSize, table.numeric[size_t(i)], 1});
            rows.push_back(std::move(row));
        }
        // A table without rows gets a single cell across all its columns with the table's own text
        // for that case. This also means that laid.front() below has a row to measure.
        if (rows.empty())
            rows.push_back({{GridCell{table.empty, false, kCellSize, false, int(table.header.size())}}, {}});
        std::vector<GridTable::LaidRow> laid;
        for (const GridRow& row : rows)
            laid.push_back(grid.layout(row));
        // The title stays with the heading row and the first row.
        keep(m_canvas.lineHeight(true, 10) + 3 + laidHeading.height + laid.front().height);
        title(table.title);
        // At a page break the callback starts the new page and returns the m_y below its top line,
        // where the table goes on. The y that comes back at the end becomes the cursor for the
        // next step.
        m_y = grid.drawPaged(laidHeading, laid, 0, m_y, pageBottom(), [this] {
            startPage();
            return m_y;
        });
        m_y += 12;
    }

    void writeChart(AnalysisCharts::Kind kind)
    {
        keep(m_canvas.lineHeight(true, 10) + 3 + kAnalysisChartHeight);
        title(AnalysisCharts::caption(kind, m_analysis));
        // The chart borrows the analysis, which outlives it: a shared pointer that owns nothing.
        const AnalysisCharts::Chart chart(kind,
                                          std::shared_ptr<const ExamAnalysis>(std::shared_ptr<void>(), &m_analysis));
        // The chart starts 5% in and takes 90% of the width, which centres it: on a canvas 500
        // points wide it runs from 25 to 475.
        drawChart(chart, QRectF(m_canvas.width() * 0.05, m_y, m_canvas.width() * 0.9, kAnalysisChartHeight),
                  DocumentStyle::kChartTextSize);
        m_y += kAnalysisChartHeight + 12;
    }

    void writeFootnotes()
    {
        const QStringList notes = ExamAnalysis::footnotes();
        for (int i = 0; i < notes.size(); ++i) {
            const FittedText text =
                m_canvas.fit(QString::number(i + 1) + QStringLiteral(". ") + notes.at(i), false, 7, m_canvas.width());
            // Room is asked for note by note, so the list can break between two notes but not
            // inside one.
            keep(text.height + 2);
            m_canvas.drawText(text, 0, m_y, m_canvas.width(), Qt::AlignLeft, DocumentStyle::quiet());
            m_y += text.height + 2;
        }
    }

    const ExamAnalysis& m_analysis;
    std::vector<AnalysisTables::Table> m_tables;
};
}  // namespace

QPageLayout ExamAnalysisDocument::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Point);
}

DocumentResult ExamAnalysisDocument::draw(const ExamAnalysis& analysis, QPagedPaintDevice& device)
{
    return DocumentFrame::draw(device, [&analysis](PageCanvas& canvas) { AnalysisWriter(analysis, canvas).write(); });
}

QString ExamAnalysisDocument::fileName(const ExamAnalysis& analysis, const QString& suffix)
{
    // simplified() trims the ends and turns each run of white space into one space before the
    // replacement, so " Standard  IV/A " becomes "Standard_IV_A_Exam_Analysis" without doubled
    // underscores.
    QString name = analysis.title.simplified() + QStringLiteral("_Exam_Analysis");
    for (QChar separator : {QLatin1Char(' '), QLatin1Char('/'), QLatin1Char('\\')})
        name.replace(separator, QLatin1Char('_'));
    return name + suffix;
}
