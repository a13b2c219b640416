/*
 * Checks report card PDFs by generating them from a small school in a temporary database and
 * reading the pages back. The fixture stores pupils, marks and ranks before each test. A test then
 * loads them into a ReportState, in places alters that copy to reach an edge case, has
 * ReportDocuments turn it into PDF bytes, and looks at text, word boxes, page sizes or fonts
 * through PdfProbe. Expected positions and totals follow from the fixture's marks, so changing one
 * mark there can shift expectations in several tests.
 */
#include "pdf_probe.h"
#include "pdf_text.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "store/records_file.h"
#include "test_school.h"
#include "store/transaction.h"
#include "temp_database.h"

#include <gtest/gtest.h>

namespace {

// Standard VII of 40 pupils, 36 of them with marks; pupils 3 and 4 tie on total. The
// school keeps no remarks and no dates (its default remarks emptied): the card is
// the one printed before remarks were kept. (Remarks and dates: tests/exams.)
class ReportCardsPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before any card is made: the tests expect the row "Class Teacher Head Teacher
        // Date", which belongs to cards without remarks.
        RecordsFile::connection().exec(
            QStringLiteral("UPDATE default_remarks SET class_teacher = '', head_teacher = ''"));
        const qint64 classId = m_school.addClass(QStringLiteral("Standard VII"));
        // The order matters: each list of marks below is matched to these ids by place, so pupil
        // 1's 37.5 is Maths and the closing 17.5 is Civics.
        m_subjects =
            m_school.addSubjects(classId, {"Maths", "English", "Kiswahili", "Science", "Social Studies", "Civics"});
        Transaction bulk(RecordsFile::connection());
        for (int no = 1; no <= 40; ++no) {
            const qint64 id =
                *m_school
                     .addPupil(no, QStringLiteral("Pupil%1").arg(no, 2, 10, QLatin1Char('0')), QStringLiteral("Mwema"),
                               QStringLiteral("Standard VII"), no % 3 ? "A" : "B", no % 2 ? "F" : "M")
                     .id;
            if (no % 10 == 0)
                continue;  // 4 pupils without marks
            if (no == 1) {
                m_school.giveMarks(id, m_subjects, {37.5, 40, 50, 50, 50, 17.5}, "B", "B");  // 245, second
            } else if (no == 2) {
                // Five marks of 30 make the 150 the card must total; the missing English mark is
                // what prints as dashes.
                m_school.giveMarks(id, m_subjects, {30, std::nullopt, 30, 30, 30, 30}, "C", "D");
            } else if (no == 5) {
                m_school.giveMarks(id, m_subjects, {48, 48, 48, 48, 48, 48}, "A", "A");  // 288, first
            } else if (no == 3 || no == 4) {
                m_school.giveMarks(id, m_subjects, {40, 40, 40, 40, 40, 40}, "B", "B");  // 240, tie at 3
            } else {
                // The filler marks run from 6 (pupil 31) to 34 (pupil 29), so no filler total
                // passes 6 × 34 = 204 and places 1 to 3 stay with pupils 5, 1, 3 and 4.
                const double mark = 5 + no % 30;
                m_school.giveMarks(id, m_subjects, {mark, mark, mark, mark, mark, mark}, "C", "C");
            }
        }
        // Ranks compare the whole class, so this has to follow the last mark; it sits inside the
        // transaction so that marks and ranks are committed together.
        m_school.rank(classId);
        bulk.commit();
    }

    // Reads the database anew and returns its own copy, so a test may change pupils, subjects or
    // profile without touching what is stored.
    ReportState loaded()
    {
        ReportState state;
        state.load();
        return state;
    }

    // Declared ahead of the school because members are built in this order and destroyed in
    // reverse: the database is there before the school and outlives it.
    TempDatabase m_database;
    TestSchool m_school;
    std::vector<qint64> m_subjects;
};

TEST_F(ReportCardsPdf, OneCardPerReportedPupilInNumberOrder)
{
    const QByteArray bytes = ReportDocuments::generateReportCardsPdf(loaded(), ReportDocuments::cardsPageLayout());
    keep(bytes, QStringLiteral("cards.pdf"));
    PdfProbe pdf(bytes);
    ASSERT_EQ(pdf.pages(), 36);
    // A4 portrait; the PDF writer gives the page box in whole points.
    EXPECT_NEAR(pdf.pageWidth(), 595.28, 0.5);
    // The tolerance covers the rounding to whole points, for example 842 against 841.89.
    EXPECT_NEAR(pdf.pageHeight(), 841.89, 0.5);
    const QStringList pages = pdf.pageTexts();
    ASSERT_EQ(pages.size(), 36);
    int page = 0;
    for (int no = 1; no <= 40; ++no) {
        if (no % 10 == 0)
            continue;
        // The page index moves on only for pupils with marks, so it falls behind the number: pupil
        // 9 is on pages[8], pupil 10 is skipped and pupil 11 is on pages[9].
        const QString text = pages[page++].simplified();
        SCOPED_TRACE(no);
        expectInOrder(
            text, {"STUDENT PROGRESS REPORT", QStringLiteral("Student: Pupil%1 Mwema").arg(no, 2, 10, QLatin1Char('0')),
                   QStringLiteral("Roll No: %1").arg(no), "SUBJECT MARKS GRADE RANK", "TOTAL", "AVERAGE", " out of 36",
                   "Class Teacher Head Teacher Date"});
    }
    EXPECT_FALSE(pdf.text().contains(QStringLiteral("Pupil10")));
}

// Pupils 1 to 4 come before the first pupil without marks, so here pupil n is simply pages[n - 1].
// Pupil 1's figures are 245 over six subjects, 245 / 6 = 40.83, printed as 40.8.
TEST_F(ReportCardsPdf, ACardPrintsTheHeadingTableAndPositionAsStored)
{
    const QStringList pages =
        PdfProbe(ReportDocuments::generateReportCardsPdf(loaded(), ReportDocuments::cardsPageLayout())).pageTexts();
    ASSERT_EQ(pages.size(), 36);
    expectInOrder(
        pages[0].simplified(),
        {"ST.KELWIN NURSERY AND PRIMARY SCHOOL", "HILLVIEW DAR-ES-SALAAM | P.O. BOX 61937, Tel 0700 555123, 0700555987",
         "Tel: 0700 555123 / 0700555987", "STUDENT PROGRESS REPORT", "TERMINAL EXAMINATION RESULTS - 2026",
         "Class: Standard VII Stream: A", "Student: Pupil01 Mwema Sex: F Roll No: 1", "SUBJECT MARKS GRADE RANK",
         "Maths 37.5 B", "English 40 B", "Kiswahili 50 B", "Civics 17.5 B", "TOTAL 245.0", "AVERAGE 40.8 B",
         "Overall Position: 2 out of 36", "____________________ ____________________ ____________________",
         "Class Teacher Head Teacher Date"});
    // Pupil 2 has no English row: "-" in its marks, grade and rank cells.
    expectInOrder(pages[1].simplified(), {"Maths 30 C", "English - - -", "Kiswahili 30 C", "TOTAL 150.0"});
    // Pupils 3 and 4 tie on 240.
    EXPECT_TRUE(pages[2].simplified().contains(QStringLiteral("Overall Position: 3 out of 36")));
    // Both tied pupils show 3: the tie shares the better place instead of giving the second pupil
    // a 4.
    EXPECT_TRUE(pages[3].simplified().contains(QStringLiteral("Overall Position: 3 out of 36")));
    EXPECT_TRUE(pages[2].simplified().contains(QStringLiteral("TOTAL 240.0")));
    EXPECT_TRUE(pages[2].simplified().contains(QStringLiteral("AVERAGE 40.0 B")));
}

TEST_F(ReportCardsPdf, EmbedsBothNunitoFaces)
{
    const QStringList fonts =
        PdfProbe(ReportDocuments::generateReportCardsPdf(loaded(), ReportDocuments::cardsPageLayout())).embeddedFonts();
    // The list is searched for whole entries, so a face embedded under a longer or shorter name
    // does not count.
    EXPECT_TRUE(fonts.contains(QStringLiteral("Nunito-Regular"))) << fonts.join(',').toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("Nunito-Bold"))) << fonts.join(',').toStdString();
}

TEST_F(ReportCardsPdf, HeadingFallsBackWithoutProfileOrTelephone)
{
    struct Case {
        const char* label;
        bool removeProfile;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"empty telephone", false, {"ST.KELWIN NURSERY AND PRIMARY SCHOOL", "STUDENT PROGRESS REPORT"}},
        {"no profile", true, {"SCHOOL NAME", "STUDENT PROGRESS REPORT", "EXAMINATION RESULTS - 2026"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Loaded again for each case, so the profile removed or the telephone cleared in one does
        // not carry over to the next.
        ReportState state = loaded();
        if (c.removeProfile)
            state.profile.reset();
        else
            state.profile->phone.clear();
        state.pupils.resize(1);
        // With an empty stream the label still prints, directly followed by the next one, which is
        // the "Stream: Student:" looked for below.
        state.pupils[0].stream.clear();
        const QString text =
            PdfProbe(ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout())).flatText();
        expectInOrder(text, c.expected);
        // The colon matters: the address line of the full heading has "Tel 0700 555123" without
        // one, so this looks only for the separate telephone line.
        EXPECT_FALSE(text.contains(QStringLiteral("Tel:")));
        EXPECT_TRUE(text.contains(QStringLiteral("Class: Standard VII Stream: Student:")));
        // The position is the one stored for the class of 40, while the count is taken from the
        // pupils left in the state, hence 2 out of 1.
        EXPECT_TRUE(text.contains(QStringLiteral("Overall Position: 2 out of 1")));
    }
}

TEST_F(ReportCardsPdf, NoReportedPupilGivesNoDocument)
{
    // A total of 0 marks a pupil as not reported. With none left the result is an empty byte
    // array, not a PDF without pages.
    ReportState state = loaded();
    for (StudentRecord& pupil : state.pupils)
        pupil.total = 0;
    EXPECT_TRUE(ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout()).isEmpty());
}

// A card whose table is taller than the page continues on a second page of the same
// pupil, with the heading and pupil line again; nothing is cut or drawn off the page.
TEST_F(ReportCardsPdf, ATallTableContinuesOnASecondPage)
{
    ReportState state = loaded();
    // Only pupil 1 stays, so a second page can only be the same card carried on. The pupil's
    // stored total is untouched, which keeps the card reported.
    state.pupils.resize(1);
    state.subjects.clear();
    for (int i = 1; i <= 40; ++i) {
        SchoolSubject subject;
        subject.id = 1000 + i;
        subject.name = QStringLiteral("Subject%1").arg(i, 2, 10, QLatin1Char('0'));
        if (i == 7)
            subject.name = QStringLiteral("Information and Communication Technology with Practical Entrepreneurship");
        state.subjects.push_back(subject);
    }
    const QByteArray bytes = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
    keep(bytes, QStringLiteral("card-tall.pdf"));
    PdfProbe pdf(bytes);
    ASSERT_EQ(pdf.pages(), 2);
    const QStringList pages = pdf.pageTexts();
    for (const QString& page : pages) {
        expectInOrder(page.simplified(),
                      {"STUDENT PROGRESS REPORT", "Student: Pupil01 Mwema", "SUBJECT MARKS GRADE RANK", "Subject"});
    }
    // The position belongs under the end of the table, so it must wait for the last page.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Overall Position")));
    EXPECT_TRUE(pages[1].simplified().contains(QStringLiteral("Overall Position: 2 out of 1")));
    const QString all = pdf.text();
    for (int i = 1; i <= 40; ++i) {
        if (i != 7) {
            // Exactly one hit means the page break neither lost nor repeated a row. The two-digit
            // numbers keep Subject01 from also matching inside Subject10.
            EXPECT_EQ(all.count(QStringLiteral("Subject%1").arg(i, 2, 10, QLatin1Char('0'))), 1) << i;
        }
    }
    // The long subject name wraps inside the SUBJECT column (160 of 340 parts of 565.28 points).
    const double subjectRight = 15 + 565.28 * 160 / 340;
    int longWords = 0;
    for (const PdfProbe::Word& word : pdf.words()) {
        EXPECT_LE(word.yMax, pdf.pageHeight() - 15 + 0.5) << word.text.toStdString();
        EXPECT_LE(word.xMax, pdf.pageWidth() - 15 + 0.5) << word.text.toStdString();
        if (word.text == QLatin1String("Entrepreneurship") || word.text == QLatin1String("Communication")) {
            ++longWords;
            EXPECT_LE(word.xMax, subjectRight) << word.text.toStdString();
        }
    }
    // Shows that the column check above really ran: each of the two words must be found once,
    // unbroken.
    EXPECT_EQ(longWords, 2);
}

}  // namespace
