#include "exam_school.h"
#include "pdf_probe.h"
#include "pdf_text.h"
#include "qstring_printer.h"

#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "results/exam_service.h"
#include "spreadsheets/csv_file.h"
#include "spreadsheets/marks_import.h"
#include "spreadsheets/results_export.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kMinus = QString(QChar(0x2212));

// The vector drawing of a PDF: how many <path> and <image> elements pdftocairo's SVG
// of each page holds.
struct Drawing {
    int paths = 0;
    int images = 0;
};

Drawing drawingOf(const QByteArray& pdf)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("in.pdf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {-1, -1};
    file.close();
    const QString svg = dir.filePath("out.svg");
    QProcess::execute(QStringLiteral("pdftocairo"), {"-svg", file.fileName(), svg});
    QFile out(svg);
    if (!out.open(QIODevice::ReadOnly))
        return {-1, -1};
    const QByteArray text = out.readAll();
    return {int(text.count("<path")), int(text.count("<image"))};
}

QByteArray cardsOf(const ReportState& state)
{
    return ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
}

// The card page of the pupil with this name.
QString pageOf(const QStringList& pages, const QString& name)
{
    for (const QString& page : pages) {
        if (page.contains(name))
            return page;
    }
    return {};
}

class ProgressDocuments : public ExamSchool {
protected:
    // Standard VII after one closed exam, with new marks in its current exam, and a
    // pupil who joined after the exam closed (no earlier exam).
    void SetUp() override
    {
        ExamSchool::SetUp();
        m_first = ExamService::closeExam(m_seven);  // MID-TERM, Term 2, 2026
        m_late = *m_school.addPupil(30, QStringLiteral("Late"), QStringLiteral("Comer"), QStringLiteral("Standard VII")).id;
        // Asha 45, 40, 38.5 (41.2, 1 of 5) before; now 48.5, 38, 40 (42.2).
        saveMarks(m_seven, {{"48.5", "38", "40"}, {"30", "35", "ABS"}, {}, {"20", "9", "7"}, {}, {}, {"1", "1", "1"}});
    }
    qint64 m_first = 0;
    qint64 m_late = 0;
};

TEST_F(ProgressDocuments, TheCardShowsPreviousMarksChangesAndTheTrend)
{
    ReportState state;
    state.load(m_seven);
    const QByteArray pdf = cardsOf(state);
    keep(pdf, QStringLiteral("progress-cards.pdf"));
    const PdfProbe probe(pdf);
    ASSERT_EQ(probe.pages(), 4);
    const QString asha = pageOf(probe.pageTexts(), "Asha").simplified();
    for (const QString& expected :
         {QStringLiteral("SUBJECT MARKS GRADE RANK PREVIOUS CHANGE"), QStringLiteral("Maths 48.5 A 1 45 +3.5"),
          QStringLiteral("English 38 B 1 40 ") + kMinus + QStringLiteral("2.0"),
          QStringLiteral("Kiswahili 40 B 1 38.5 +1.5"), QStringLiteral("TOTAL 126.5 123.5 +3.0"),
          QStringLiteral("AVERAGE 42.2 A 41.2 +1.0"),
          QStringLiteral("Progress since MID-TERM EXAMINATION - Term 2 - 2026 (Standard VII)"),
          QStringLiteral("Previous Average: 41.2 (+1.0)"), QStringLiteral("Previous Position: 1 of 5 (same)"),
          QStringLiteral("Mid-term T2"), QStringLiteral("End T2")})
        EXPECT_TRUE(asha.contains(expected)) << expected.toStdString() << "\n" << asha.toStdString();

    // Baraka missed Kiswahili now and English before: the previous "ABS" is shown, no change.
    const QString baraka = pageOf(probe.pageTexts(), "Baraka").simplified();
    EXPECT_TRUE(baraka.contains("English 35 B 2 ABS -")) << baraka.toStdString();
    EXPECT_TRUE(baraka.contains("Kiswahili ABS ABS - 20 -")) << baraka.toStdString();
    // Juma: 5th of 5 before, 3rd now.
    const QString juma = pageOf(probe.pageTexts(), "Juma").simplified();
    EXPECT_TRUE(juma.contains("Maths 20 D 3 12 +8.0")) << juma.toStdString();
    EXPECT_TRUE(juma.contains("Previous Position: 5 of 5 (up 2)")) << juma.toStdString();

    // The chart is drawn as vector paths, with no picture in the file.
    ReportState without = state;
    without.progress.clear();
    const Drawing with = drawingOf(pdf);
    const Drawing plain = drawingOf(cardsOf(without));
    EXPECT_EQ(with.images, 0);
    EXPECT_GE(with.paths, plain.paths + 3 * 8) << with.paths << " against " << plain.paths;
}

TEST_F(ProgressDocuments, APupilWithoutAnEarlierExamGetsTodaysCard)
{
    ReportState state;
    state.load(m_seven);
    ASSERT_EQ(state.progressOf(TestSchool::pupil(m_late)), nullptr);
    ASSERT_FALSE(state.progress.empty());
    ReportState before = state;
    before.progress.clear();  // the card as it was made before exams were kept
    const PdfProbe now(cardsOf(state));
    const PdfProbe then(cardsOf(before));
    const QString lateNow = pageOf(now.pageTexts(), "Late Comer");
    ASSERT_FALSE(lateNow.isEmpty());
    EXPECT_EQ(lateNow, pageOf(then.pageTexts(), "Late Comer"));
    EXPECT_FALSE(lateNow.contains("PREVIOUS"));
    EXPECT_FALSE(lateNow.contains("Progress since"));
    // The other cards did change.
    EXPECT_NE(pageOf(now.pageTexts(), "Asha"), pageOf(then.pageTexts(), "Asha"));
}

TEST_F(ProgressDocuments, TheSummaryAndTheSpreadsheetHaveAChangeColumn)
{
    ReportState state;
    state.load(m_seven);
    const QString summary =
        PdfProbe(ReportDocuments::generateClassSummaryPdf(state, ReportDocuments::summaryPageLayout())).flatText();
    EXPECT_TRUE(summary.contains("TOTAL AVG GRD POS CHG")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("126.5 42.2 A 1 +1.0")) << summary.toStdString();
    // Late Comer has no earlier exam: the cell is blank, the row ends with the position.
    EXPECT_TRUE(summary.contains("3.0 1.0 E 4 SUMMARY OF GRADES")) << summary.toStdString();

    const ResultsExport::Table table = ResultsExport::table(m_seven);
    ASSERT_EQ(table.header.back(), "Change");
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0].back(), "1.0");   // Asha
    EXPECT_EQ(table.rows[2].back(), "2.7");   // Juma: 12, 9, 7 (9.3) before; 20, 9, 7 (12.0) now
    EXPECT_EQ(table.rows[3].back(), "");      // Late Comer
    EXPECT_TRUE(table.numeric.back());

    // The export comes back in through the marks import with its Change column read past.
    const MarksImport import(CsvFile::parse(ResultsExport::csvBytes(table)), m_seven);
    EXPECT_TRUE(import.check().fileProblems.empty()) << import.check().problemTexts().join("\n").toStdString();
    EXPECT_EQ(import.check().goodCount(), 4);

    // A class with no earlier exam keeps the table it always had.
    const ResultsExport::Table six = ResultsExport::table(m_six);
    EXPECT_EQ(six.header.back(), "Position");
}

// A closed exam prints the progress it printed while it was current: only exams before it count.
TEST_F(ProgressDocuments, ASecondClosedExamGivesTheCardsItGaveBefore)
{
    ReportState current;
    current.load(m_seven);
    const QStringList cards = PdfProbe(cardsOf(current)).pageTexts();
    const QStringList summary =
        PdfProbe(ReportDocuments::generateClassSummaryPdf(current, ReportDocuments::summaryPageLayout())).pageTexts();
    const QByteArray csv = ResultsExport::csvBytes(ResultsExport::table(m_seven));
    ASSERT_TRUE(cards.join("").contains("Progress since"));

    const qint64 second = ExamService::closeExam(m_seven);
    saveMarks(m_seven, {{"10", "10", "10"}, {"20", "20", "20"}});
    ExamService::closeExam(m_seven);  // a later exam does not reach the second's documents

    ReportState closed;
    ASSERT_TRUE(closed.loadExam(second));
    EXPECT_EQ(PdfProbe(cardsOf(closed)).pageTexts(), cards);
    EXPECT_EQ(PdfProbe(ReportDocuments::generateClassSummaryPdf(closed, ReportDocuments::summaryPageLayout())).pageTexts(),
              summary);
    EXPECT_EQ(ResultsExport::csvBytes(*ResultsExport::examTable(second)), csv);
}

}  // namespace
