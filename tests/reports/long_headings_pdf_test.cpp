#include "pdf_probe.h"
#include "pdf_text.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "store/records_file.h"
#include "test_school.h"
#include "store/transaction.h"
#include "temp_database.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// Headings of any length and classes of any size still give documents a school can
// use: every heading keeps to two lines, so each card keeps its table, and every page
// of a long class summary says whose it is and which page of how many it is.
namespace {

// A text of `length` characters made of words, as a pasted paragraph would be.
QString longText(const QString& word, int length)
{
    QString text;
    while (text.size() < length)
        text += word + QLatin1Char(' ');
    return text.left(length);
}

// The distinct lines (by their top, to a point) on which the words starting with
// `marker` stand on one page (counted from 0).
int linesHolding(const std::vector<PdfProbe::Word>& words, int page, const QString& marker)
{
    QSet<int> tops;
    for (const PdfProbe::Word& word : words) {
        if (word.page == page && word.text.startsWith(marker))
            tops.insert(int(word.yMin + 0.5));
    }
    return int(tops.size());
}

TEST(LongHeadings, AThreeHundredCharacterTitleLeavesEveryCardItsTable)
{
    TempDatabase database;
    TestSchool school;
    const qint64 classId = school.addClass(QStringLiteral("Standard V"));
    const std::vector<qint64> subjects = school.addSubjects(classId, {"Maths", "English", "Science"});
    for (int no = 1; no <= 3; ++no) {
        const qint64 id =
            *school
                 .addPupil(no, QStringLiteral("Pupil%1").arg(no), QStringLiteral("Mwema"), QStringLiteral("Standard V"))
                 .id;
        school.giveMarks(id, subjects, {40.0 + no, 30, 20}, "B", "C");
    }
    school.rank(classId);

    ReportState state;
    state.load();
    // Every heading line of the card at once: school name, address, examination title.
    state.profile->school_name = longText(QStringLiteral("Schoolname"), 300);
    state.profile->address = longText(QStringLiteral("Addressline"), 300);
    for (SchoolClass& schoolClass : state.classes)
        schoolClass.exam_title = longText(QStringLiteral("Titleword"), 300);

    const QByteArray bytes = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
    keep(bytes, QStringLiteral("cards-long-title.pdf"));
    PdfProbe pdf(bytes);
    ASSERT_EQ(pdf.pages(), 3);  // one page per pupil: no card spills over
    const QStringList pages = pdf.pageTexts();
    const std::vector<PdfProbe::Word> words = pdf.words();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page + 1);
        expectInOrder(pages[page].simplified(),
                      {"STUDENT PROGRESS REPORT", QStringLiteral("Student: Pupil%1 Mwema").arg(page + 1),
                       "SUBJECT MARKS GRADE RANK", "Maths", "English", "Science", "TOTAL", "AVERAGE",
                       "Overall Position:", "Class Teacher"});
        for (const QString& marker :
             {QStringLiteral("Schoolname"), QStringLiteral("Addressline"), QStringLiteral("Titleword")}) {
            const int lines = linesHolding(words, page, marker);
            EXPECT_GE(lines, 1) << marker.toStdString();
            EXPECT_LE(lines, 2) << marker.toStdString();
        }
        // What did not fit is cut off with an ellipsis, not dropped silently.
        EXPECT_TRUE(pages[page].contains(QChar(0x2026)));
    }
}

TEST(LongHeadings, ATenThousandCharacterTitleStillGivesOnePageACard)
{
    TempDatabase database;
    TestSchool school;
    const qint64 classId =
        school.addClassWithExam(QStringLiteral("Standard V"), longText(QStringLiteral("Mid"), 10000));
    const std::vector<qint64> subjects = school.addSubjects(classId, {"Maths"});
    const qint64 id =
        *school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Bakari"), QStringLiteral("Standard V")).id;
    school.giveMarks(id, subjects, {45}, "A", "A");
    school.rank(classId);
    ReportState state;
    state.load();

    PdfProbe cards(ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout()));
    EXPECT_EQ(cards.pages(), 1);
    expectInOrder(cards.flatText(), {"SUBJECT MARKS GRADE RANK", "Maths 45 A 1", "TOTAL 45.0", "AVERAGE 45.0 A"});
    PdfProbe summary(ReportDocuments::generateClassSummaryPdf(state, ReportDocuments::summaryPageLayout()));
    EXPECT_EQ(summary.pages(), 1);
    expectInOrder(summary.flatText(), {"NO. NAME SEX STR Maths", "1 Asha Bakari F A 45 A 1 45.0 45.0 A 1",
                                       "SUMMARY OF GRADES FOR EACH SUBJECT", "Page 1 of 1"});
}

// 200 pupils make several landscape pages: each continued page starts with one line
// naming school, class and examination, every page ends with "Page k of n", and
// the subject summary's title never stands alone at the foot of a page.
TEST(LongSummary, EveryPageSaysWhoseItIsAndWhichPageOfHowMany)
{
    TempDatabase database;
    TestSchool school;
    const qint64 classId = school.addClassWithExam(QStringLiteral("Standard III"), QStringLiteral("ANNUAL EXAMINATION"),
                                                   QStringLiteral("2026"));
    const std::vector<qint64> subjects = school.addSubjects(classId, {"Maths", "English", "Science"});
    Transaction bulk(RecordsFile::connection());
    for (int i = 1; i <= 200; ++i) {
        const qint64 id = *school
                               .addPupil(i, QStringLiteral("Pupil%1").arg(i, 3, 10, QLatin1Char('0')),
                                         QStringLiteral("Mwema"), QStringLiteral("Standard III"))
                               .id;
        const double mark = 10 + (i * 7) % 40;
        school.giveMarks(id, subjects, {mark, mark - 5, mark + 2}, "C", "C");
    }
    school.rank(classId);
    bulk.commit();
    ReportState state;
    state.load();
    const QString schoolName = state.profile->school_name;

    const QByteArray bytes = ReportDocuments::generateClassSummaryPdf(state, ReportDocuments::summaryPageLayout());
    keep(bytes, QStringLiteral("summary-200.pdf"));
    PdfProbe pdf(bytes);
    const QStringList pages = pdf.pageTexts();
    const int count = pdf.pages();
    ASSERT_GE(count, 4);
    ASSERT_EQ(pages.size(), count);
    const QString runningHead = schoolName + QStringLiteral(" | Standard III | ANNUAL EXAMINATION - 2026");
    for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE(k);
        const QString flat = pages[k - 1].simplified();
        // The page number is the last thing on its page.
        EXPECT_TRUE(flat.endsWith(QStringLiteral("Page %1 of %2").arg(k).arg(count))) << flat.right(60).toStdString();
        if (k == 1) {
            EXPECT_TRUE(flat.startsWith(schoolName));
            EXPECT_TRUE(flat.contains(QStringLiteral("Standard III EXAMINATION RECORDS")));
        } else {
            EXPECT_TRUE(flat.startsWith(runningHead)) << flat.left(120).toStdString();
        }
    }
    // The subject summary's title stands on the same page as its first line.
    for (const QString& page : pages) {
        if (page.contains(QStringLiteral("SUMMARY OF GRADES FOR EACH SUBJECT"))) {
            expectInOrder(page.simplified(), {"SUMMARY OF GRADES FOR EACH SUBJECT", "Maths: A=>"});
        }
    }
    EXPECT_EQ(pdf.text().count(QStringLiteral("SUMMARY OF GRADES FOR EACH SUBJECT")), 1);
    for (const PdfProbe::Word& word : pdf.words())
        EXPECT_LE(word.yMax, pdf.pageHeight() - 10 + 0.5) << word.text.toStdString();
}

}  // namespace
