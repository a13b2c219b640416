/*
 * Generates the class summary PDF from a small school and reads it back through PdfProbe, checking
 * text, order, fonts and the place of words on the page. The fixture stores pupils and marks and
 * ranks them, and loaded() turns the records into a ReportState that a test may alter before
 * drawing. The last test builds its own class of 120 pupils to cover page breaks.
 */
#include "pdf_probe.h"
#include "pdf_text.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "store/records_file.h"
#include "test_school.h"
#include "store/transaction.h"
#include "temp_database.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The class is small enough to check each printed figure by hand, with one pupil for each special
// case: a missing subject, no marks, and another class.
class ClassSummaryPdf : public ::testing::Test {
protected:
    // Standard VII: six subjects; four pupils with marks, one with total 0, one in
    // another class.
    void SetUp() override
    {
        m_classId = m_school.addClass(QStringLiteral("Standard VII"));
        m_subjects =
            m_school.addSubjects(m_classId, {"Maths", "English", "Kiswahili", "Science", "Social Studies", "Civics"});
        const qint64 amina = *m_school.addPupil(1, "Amina", "Juma", "Standard VII", "A", "F").id;
        const qint64 baraka = *m_school.addPupil(2, "Baraka", "Moshi", "Standard VII", "B", "M").id;
        m_school.addPupil(3, "Zero", "Total", "Standard VII", "A", "M");
        const qint64 chausiku = *m_school.addPupil(4, "Chausiku", "Ali", "Standard VII", "A", "F").id;
        const qint64 daudi = *m_school.addPupil(5, "Daudi", "Mrisho", "Standard VII", "B", "M").id;
        const qint64 elsewhere = *m_school.addPupil(6, "Elsewhere", "Pupil", "Standard VI", "A", "F").id;
        // The two letters are stored as given, the first for each subject and the second for the
        // whole result; they are not worked out from the marks. That is why Amina's 17.5 in Civics
        // prints with a B.
        m_school.giveMarks(amina, m_subjects, {37.5, 40, 50, 50, 50, 17.5}, "B", "B");  // total 245
        m_school.giveMarks(baraka, m_subjects, {45, 44, 43, 42, 41, 48}, "A", "A");
        // The missing mark leaves Chausiku without an English row, which is not the same as a mark
        // of 0.
        m_school.giveMarks(chausiku, m_subjects, {20, std::nullopt, 20, 20, 20, 20}, "D", "INC.");
        m_school.giveMarks(daudi, m_subjects, {12, 10, 9, 8, 7, 6}, "E", "E");
        m_school.giveMarks(elsewhere, {}, {}, "A", "A");
        // Positions compare pupils with one another, so ranking waits until the last mark is
        // stored.
        m_school.rank(m_classId);
    }

    // Each call loads a new state and returns it by value, so a test can change pupils or subjects
    // without touching the records or another test.
    ReportState loaded()
    {
        ReportState state;
        state.load();
        return state;
    }

    TempDatabase m_database;
    TestSchool m_school;
    qint64 m_classId = 0;
    std::vector<qint64> m_subjects;
};

TEST_F(ClassSummaryPdf, PrintsTheHeadingsCountsTableAndSubjectLinesInOrder)
{
    const QByteArray bytes = ReportDocuments::generateClassSummaryPdf(loaded(), ReportDocuments::summaryPageLayout());
    keep(bytes, QStringLiteral("summary.pdf"));
    ASSERT_TRUE(bytes.startsWith("%PDF-"));
    PdfProbe pdf(bytes);
    EXPECT_EQ(pdf.pages(), 1);
    // A4 on its side, in points.
    EXPECT_NEAR(pdf.pageWidth(), 842, 0.5);
    EXPECT_NEAR(pdf.pageHeight(), 595, 0.5);
    const QString text = pdf.flatText();
    // The grade counts add up to the four pupils with marks. Averages divide by all six subjects,
    // even for Chausiku: 100 / 6 = 16.7. Her INC. does not keep her from position 3, and Daudi is
    // third in English because only three pupils have a mark there. For the same reason the
    // English line counts three grades, not four.
    expectInOrder(text, {"ST.KELWIN NURSERY AND PRIMARY SCHOOL",
                         "HILLVIEW DAR-ES-SALAAM | P.O. BOX 61937, Tel 0700 555123, 0700555987",
                         "Standard VII EXAMINATION RECORDS", "TERMINAL EXAMINATION RESULTS - 2026",
                         "REMARKS GRADE A 1 B 1 C 0 D 0 E 1 INC. 1 ABS 0 TOTAL 4",
                         "NO. NAME SEX STR Maths English Kiswahili Science Social Studies Civics TOTAL AVG GRD POS",
                         "Mks Grd Pos Mks Grd Pos Mks Grd Pos Mks Grd Pos Mks Grd Pos Mks Grd Pos",
                         "1 Amina Juma F A 37.5 B 2 40 B 2 50 B 1 50 B 1 50 B 1 17.5 B 3 245.0 40.8 B 2",
                         "2 Baraka Moshi M B 45 A 1 44 A 1 43 A 2 42 A 2 41 A 2 48 A 1 263.0 43.8 A 1",
                         // Chausiku has no English row: three empty cells, nothing printed there.
                         "4 Chausiku Ali F A 20 D 3 20 D 3 20 D 3 20 D 3 20 D 2 100.0 16.7 INC. 3",
                         "5 Daudi Mrisho M B 12 E 4 10 E 3 9 E 4 8 E 4 7 E 4 6 E 4 52.0 8.7 E 4",
                         "SUMMARY OF GRADES FOR EACH SUBJECT", "Maths: A=>1, B=>1, C=>0, D=>1, E=>1, INC.=>0, ABS=>0",
                         "English: A=>1, B=>1, C=>0, D=>0, E=>1, INC.=>0, ABS=>0",
                         "Civics: A=>1, B=>1, C=>0, D=>1, E=>1, INC.=>0, ABS=>0"});
    EXPECT_FALSE(text.contains(QStringLiteral("Zero Total")));
    EXPECT_FALSE(text.contains(QStringLiteral("Elsewhere")));
    EXPECT_FALSE(text.contains(QStringLiteral("40.0 B")));  // 40 is printed 40
}

TEST_F(ClassSummaryPdf, EmbedsBothNunitoFaces)
{
    PdfProbe pdf(ReportDocuments::generateClassSummaryPdf(loaded(), ReportDocuments::summaryPageLayout()));
    const QStringList fonts = pdf.embeddedFonts();
    EXPECT_TRUE(fonts.contains(QStringLiteral("Nunito-Regular"))) << fonts.join(',').toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("Nunito-Bold"))) << fonts.join(',').toStdString();
    // Checking every embedded font catches text that fell back to another typeface, which the two
    // checks above would let through.
    for (const QString& font : fonts)
        EXPECT_TRUE(font.startsWith(QStringLiteral("Nunito"))) << font.toStdString();
}

TEST_F(ClassSummaryPdf, WithoutReportedPupilsOrSubjectsTheTableSaysNoData)
{
    struct Case {
        const char* label;
        bool clearTotals;
        bool dropSubjects;
        QStringList expected;
    };
    // The table needs both pupils and subjects. With the totals at 0 nobody is reported, yet the
    // subject lines remain with zero counts; without subjects the four pupils are still counted,
    // but there are no subject lines to print.
    const std::vector<Case> cases{
        {"no reported pupil",
         true,
         false,
         {"TOTAL 0", "No data", "SUMMARY OF GRADES FOR EACH SUBJECT",
          "Maths: A=>0, B=>0, C=>0, D=>0, E=>0, INC.=>0, ABS=>0",
          "Civics: A=>0, B=>0, C=>0, D=>0, E=>0, INC.=>0, ABS=>0"}},
        {"no subjects", false, true, {"TOTAL 4", "No data", "SUMMARY OF GRADES FOR EACH SUBJECT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ReportState state = loaded();
        if (c.clearTotals) {
            for (StudentRecord& pupil : state.pupils)
                pupil.total = 0;
        }
        if (c.dropSubjects)
            state.subjects.clear();
        const QString text =
            PdfProbe(ReportDocuments::generateClassSummaryPdf(state, ReportDocuments::summaryPageLayout())).flatText();
        expectInOrder(text, c.expected);
        EXPECT_FALSE(text.contains(QStringLiteral("Mks Grd Pos")));
        // Only the case with cleared totals demands that Amina is gone; the other passes this
        // check either way.
        EXPECT_FALSE(text.contains(QStringLiteral("Amina")) && c.clearTotals);
    }
}

// Every word of the document lies inside the printable area, and the words of a very
// long name stay inside the NAME column.
TEST_F(ClassSummaryPdf, LongNamesStayInsideTheirCell)
{
    const QString longName = QStringLiteral("Bartholomew-Alexandrina Wolfeschlegelsteinhausenbergerdorff");
    ReportState state = loaded();
    state.pupils[0].name = longName;
    state.pupils[0].surname = QStringLiteral("Featherstonehaugh Montgomery");
    // Three subjects fix the column widths that the sum below relies on.
    state.subjects.resize(3);
    const QByteArray bytes = ReportDocuments::generateClassSummaryPdf(state, ReportDocuments::summaryPageLayout());
    keep(bytes, QStringLiteral("summary-long-name.pdf"));
    PdfProbe pdf(bytes);
    const double width = pdf.pageWidth();
    const double height = pdf.pageHeight();
    // NAME column: weights 12 | 60 of a natural width 174 + 50 x 3, scaled to 822 points.
    const double scale = 822.0 / (174 + 50 * 3);
    // The scale is 822 / 324 = 2.537, so the NAME column runs from about 40.4 to 192.7 points. The
    // 822 is the page width of 842 less a margin of 10 on each side.
    const double nameLeft = 10 + 12 * scale;
    const double nameRight = nameLeft + 60 * scale;
    int nameWords = 0;
    for (const PdfProbe::Word& word : pdf.words()) {
        EXPECT_GE(word.xMin, 10 - 0.5) << word.text.toStdString();
        EXPECT_LE(word.xMax, width - 10 + 0.5) << word.text.toStdString();
        EXPECT_LE(word.yMax, height - 10 + 0.5) << word.text.toStdString();
        // The long name may be broken over lines, so its words are recognised by fragments, one
        // for each of its four parts.
        if (word.text.contains(QStringLiteral("Wolfe")) || word.text.contains(QStringLiteral("Bartholomew")) ||
            word.text.contains(QStringLiteral("Feather")) || word.text.contains(QStringLiteral("Montgomery"))) {
            ++nameWords;
            EXPECT_GE(word.xMin, nameLeft) << word.text.toStdString();
            EXPECT_LE(word.xMax, nameRight) << word.text.toStdString();
        }
    }
    // Without this count the test would pass even if the name were not printed at all, as no word
    // would reach the column checks.
    EXPECT_GE(nameWords, 4);
}

// A 120-pupil class continues over several pages: both heading rows start the table
// on every page, and every pupil is printed exactly once.
TEST(ClassSummaryPdfPages, ALargeClassContinuesWithHeadingRowsRepeated)
{
    TempDatabase database;
    TestSchool school;
    const qint64 classId = school.addClass(QStringLiteral("Standard IV"));
    const std::vector<qint64> subjects = school.addSubjects(classId, {"Maths", "English", "Science", "Kiswahili"});
    // The pupils, their marks and their positions are written in one transaction, which must be
    // committed before the state is loaded for the report.
    Transaction bulk(RecordsFile::connection());
    for (int i = 1; i <= 120; ++i) {
        // Numbers are padded to three digits, Pupil001 to Pupil120, so no name is part of another.
        // Unpadded, a search for Pupil1 would also find Pupil10, and the counts below would be
        // wrong.
        const qint64 id = *school
                               .addPupil(i, QStringLiteral("Pupil%1").arg(i, 3, 10, QLatin1Char('0')),
                                         QStringLiteral("Surname"), QStringLiteral("Standard IV"))
                               .id;
        // Marks repeat every 40 pupils and stay between 10 and 49; the first pupil gets 17, 12, 19
        // and 8.5.
        const double mark = 10 + (i * 7) % 40;
        school.giveMarks(id, subjects, {mark, mark - 5, mark + 2, mark / 2}, "C", "C");
    }
    school.rank(classId);
    bulk.commit();
    ReportState state;
    state.load();
    const QByteArray bytes = ReportDocuments::generateClassSummaryPdf(state, ReportDocuments::summaryPageLayout());
    keep(bytes, QStringLiteral("summary-120.pdf"));
    PdfProbe pdf(bytes);
    const QStringList pages = pdf.pageTexts();
    // At least three pages gives a first, a middle and a last one, so the heading check also
    // covers a page that neither opens nor ends the document.
    ASSERT_GE(pdf.pages(), 3);
    ASSERT_EQ(pages.size(), pdf.pages());
    const QString all = pdf.text();
    for (int i = 1; i <= 120; ++i) {
        const QString name = QStringLiteral("Pupil%1").arg(i, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(all.count(name), 1) << name.toStdString();
    }
    for (const QString& page : pages) {
        // Line breaks between cells become single spaces, so a heading row can be matched as one
        // string. "Pupil" after the headings means that even the last page must carry a pupil's
        // row.
        const QString flat = page.simplified();
        expectInOrder(flat, {"NO. NAME SEX STR Maths English Science Kiswahili TOTAL AVG GRD POS",
                             "Mks Grd Pos Mks Grd Pos Mks Grd Pos Mks Grd Pos", "Pupil"});
    }
    EXPECT_TRUE(pages.first().contains(QStringLiteral("REMARKS")));
    EXPECT_FALSE(pages.last().contains(QStringLiteral("REMARKS")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("SUMMARY OF GRADES FOR EACH SUBJECT")));
    // Pupils keep ascending order across the pages.
    qsizetype at = -1;
    // The search starts from -1 so that a name at the very start of the text would count. A name
    // that is not found also gives -1, which is never greater than the last place, so it fails
    // here too.
    for (int i = 1; i <= 120; ++i) {
        const qsizetype next = all.indexOf(QStringLiteral("Pupil%1").arg(i, 3, 10, QLatin1Char('0')));
        EXPECT_GT(next, at);
        at = next;
    }
    // Rows must break to the next page before the bottom margin of 10 points; the half point
    // allows for rounding.
    for (const PdfProbe::Word& word : pdf.words())
        EXPECT_LE(word.yMax, pdf.pageHeight() - 10 + 0.5) << word.text.toStdString();
}

}  // namespace
