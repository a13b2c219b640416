#include "exam_school.h"
#include "pdf_probe.h"
#include "pdf_text.h"
#include "qstring_printer.h"

#include "exams/exam_progress.h"
#include "exams/exam_service.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "spreadsheets/csv_file.h"
#include "spreadsheets/marks_import.h"
#include "spreadsheets/results_export.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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
        m_late =
            *m_school.addPupil(30, QStringLiteral("Late"), QStringLiteral("Comer"), QStringLiteral("Standard VII")).id;
        // Asha 45, 40, 38.5 (41.2, 1 of 5) before; now 48.5, 38, 40 (42.2).
        TestSchool::saveMarksInOrder(
            m_seven, {{"48.5", "38", "40"}, {"30", "35", "ABS"}, {}, {"20", "9", "7"}, {}, {}, {"1", "1", "1"}});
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
    // Change is the last column of the results, before the two remarks.
    const qsizetype change = table.header.size() - 3;
    ASSERT_EQ(table.header.at(change), "Change");
    EXPECT_EQ(table.header.mid(change + 1), (QStringList{"Class Teacher Remark", "Head Teacher Remark"}));
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0].at(change), "1.0");  // Asha
    EXPECT_EQ(table.rows[2].at(change), "2.7");  // Juma: 12, 9, 7 (9.3) before; 20, 9, 7 (12.0) now
    EXPECT_EQ(table.rows[3].at(change), "");     // Late Comer
    EXPECT_TRUE(table.numeric.at(size_t(change)));

    // The export comes back in through the marks import with its Change column read past.
    const MarksImport import(CsvFile::parse(ResultsExport::csvBytes(table)), m_seven);
    EXPECT_TRUE(import.check().fileProblems.empty()) << import.check().problemTexts().join("\n").toStdString();
    EXPECT_EQ(import.check().goodCount(), 4);

    // A class with no earlier exam keeps the table it always had.
    const ResultsExport::Table six = ResultsExport::table(m_six);
    EXPECT_EQ(six.header.at(six.header.size() - 3), "Position");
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
    TestSchool::saveMarksInOrder(m_seven, {{"10", "10", "10"}, {"20", "20", "20"}});
    ExamService::closeExam(m_seven);  // a later exam does not reach the second's documents

    ReportState closed;
    ASSERT_TRUE(closed.loadExam(second));
    EXPECT_EQ(PdfProbe(cardsOf(closed)).pageTexts(), cards);
    EXPECT_EQ(
        PdfProbe(ReportDocuments::generateClassSummaryPdf(closed, ReportDocuments::summaryPageLayout())).pageTexts(),
        summary);
    EXPECT_EQ(ResultsExport::csvBytes(*ResultsExport::examTable(second)), csv);
}

// A pupil absent from every paper of an exam had no card in it: the next card compares
// with nothing, or with the exam before that the pupil sat, never with a position past
// the class's end and an average of 0. A paper missed last time has no change, and the
// TOTAL and AVERAGE rows compare only what was sat.
TEST_F(ExamSchool, CardsAfterMissedPapersCompareOnlyWhatThePupilSat)
{
    TestSchool::saveMarksInOrder(m_seven, {{}, {}, {}, {}, {}, {"ABS", "ABS", "ABS"}});  // Zawadi misses every paper
    ExamService::closeExam(m_seven);                                                     // MID-TERM, Term 2, 2026
    // Asha misses every paper now; Baraka sits the English he missed (30, ABS, 20 before).
    TestSchool::saveMarksInOrder(
        m_seven, {{"ABS", "ABS", "ABS"}, {"31", "35", "20"}, {"45", "40", "38.5"}, {}, {}, {"40", "41", "42"}});
    ReportState second;
    second.load(m_seven);
    const QByteArray secondCards = cardsOf(second);
    keep(secondCards, QStringLiteral("cards-after-missed-papers.pdf"));
    const QStringList pages = PdfProbe(secondCards).pageTexts();
    ASSERT_EQ(pages.size(), 3);  // Baraka, Neema, Zawadi: Asha has no card
    const QString zawadi = pageOf(pages, "Zawadi").simplified();
    ASSERT_FALSE(zawadi.isEmpty());
    for (const char* absent : {"PREVIOUS", "Progress since", "Previous Position", "Previous Average"})
        EXPECT_FALSE(zawadi.contains(absent)) << absent << "\n" << zawadi.toStdString();
    // No position "of 5" from the exam she missed (the grade key's "out of 50" is no position).
    EXPECT_FALSE(zawadi.contains(QRegularExpression(QStringLiteral("\\d of 5\\b")))) << zawadi.toStdString();
    EXPECT_TRUE(zawadi.contains("Maths 40 B 2 English 41 A 1 Kiswahili 42 A 1 TOTAL 123.0 AVERAGE 41.0 A"))
        << zawadi.toStdString();

    const QString baraka = pageOf(pages, "Baraka").simplified();
    for (const QString& expected :
         {QStringLiteral("Maths 31 B 3 30 +1.0"), QStringLiteral("English 35 B 3 ABS -"),
          QStringLiteral("Kiswahili 20 D 3 20 0.0"), QStringLiteral("TOTAL 86.0 50.0 +1.0"),
          QStringLiteral("AVERAGE 28.7 C 16.7 -"), QStringLiteral("Previous Average: 16.7 (ABS, not compared)")})
        EXPECT_TRUE(baraka.contains(expected)) << expected.toStdString() << "\n" << baraka.toStdString();
    // The summary's and the spreadsheet's Change of Baraka is blank too: his average before counted a 0.
    const ResultsExport::Table table = ResultsExport::table(m_seven);
    const qsizetype change = table.header.size() - 3;
    ASSERT_EQ(table.header.at(change), "Change");
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].at(1), "Baraka Mollel");
    EXPECT_EQ(table.rows[0].at(change), "");
    EXPECT_EQ(table.rows[1].at(change), "0.0");  // Neema sat every paper both times

    // The exam after: Asha compares with the first exam, the last she sat.
    ExamService::closeExam(m_seven);  // END OF TERM, Term 2, 2026
    TestSchool::saveMarksInOrder(m_seven, {{"44", "41", "38.5"}});
    ReportState third;
    third.load(m_seven);
    const QByteArray thirdCards = cardsOf(third);
    keep(thirdCards, QStringLiteral("cards-after-a-missed-exam.pdf"));
    const QString asha = PdfProbe(thirdCards).pageTexts().value(0).simplified();
    for (const QString& expected :
         {QStringLiteral("Maths 44 A 1 45 ") + kMinus + QStringLiteral("1.0"), QStringLiteral("TOTAL 123.5 123.5 0.0"),
          QStringLiteral("Progress since MID-TERM EXAMINATION - Term 2 - 2026 (Standard VII)"),
          QStringLiteral("Previous Average: 41.2 (0.0)"), QStringLiteral("Previous Position: 1 of 5 (same)"),
          QStringLiteral("Mid-term T2"), QStringLiteral("Opener T3")})
        EXPECT_TRUE(asha.contains(expected)) << expected.toStdString() << "\n" << asha.toStdString();
    EXPECT_FALSE(asha.contains("End T2")) << "no chart point for the exam she missed\n" << asha.toStdString();

    // Her transcript lists the exam she missed without a position, and its chart leaves it out.
    const QString transcript = PdfProbe(ReportDocuments::generateTranscriptPdf(ExamProgress::history(m_sevenPupils[0]),
                                                                               ReportDocuments::cardsPageLayout()))
                                   .flatText();
    EXPECT_TRUE(transcript.contains("END OF TERM EXAMINATION 2026 2 Standard VII 0.0 0.0 INC. -"))
        << transcript.toStdString();
    EXPECT_TRUE(transcript.contains("MID-TERM EXAMINATION 2026 2 Standard VII 123.5 41.2 A 1 of 5"))
        << transcript.toStdString();
    EXPECT_TRUE(transcript.contains("Mid-term T2")) << transcript.toStdString();
    EXPECT_FALSE(transcript.contains("End T2")) << transcript.toStdString();
}

}  // namespace
