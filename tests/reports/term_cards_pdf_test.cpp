// The term's and the year's report cards of the class worked by hand (term_class.h),
// read back from the PDF as a parent reads them.

#include "calendar/calendar_service.h"
#include "pdf_probe.h"
#include "pdf_text.h"
#include "reports/report_documents.h"
#include "reports/term_report.h"
#include "term_class.h"
#include "temp_database.h"

#include <gtest/gtest.h>

namespace {

// Holds what the card tests share: a database, a school in it and a class whose marks are known.
// The derived fixtures fill termClass in SetUp(), because the calendar has to be settled before
// the class is added. A test then sets weights or closes terms, asks TermReport for a state and
// passes it to cardsOf(), which prints it to PDF and returns each pupil's text for checking line
// by line.
class CardsPdf : public ::testing::Test {
protected:
    // Declared first, so it exists before the school and is destroyed after it.
    TempDatabase database;
    TestSchool school;
    TermClass termClass;

    // The cards' pages, one per pupil with a result, by the pupil's first name.
    std::map<QString, QString> cardsOf(const ReportState& state, const QString& keptAs)
    {
        const QByteArray bytes = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
        keep(bytes, keptAs);
        PdfProbe pdf(bytes);
        std::map<QString, QString> cards;
        for (const QString& page : pdf.pageTexts()) {
            for (const char* name : {"Asha", "Baraka", "Neema", "Juma", "Rehema"}) {
                // Line breaks and runs of spaces become single spaces, so a table row can be
                // expected as one string such as "Mathematics 20.0 30.0 26.0 C 4". A second page
                // for the same pupil would replace the first in the map.
                if (page.contains(QStringLiteral("Student: ") + QLatin1String(name)))
                    cards[QLatin1String(name)] = page.simplified();
            }
        }
        // Both a card running over to a second page and a page with none of the five names make
        // the page count exceed the number of cards.
        EXPECT_EQ(pdf.pages(), int(cards.size())) << "a card of one page each";
        return cards;
    }
};

// Under the Kenyan year a new records file keeps.
class TermCardsPdf : public CardsPdf {
protected:
    void SetUp() override { termClass = addTermClass(school); }
};

// A mark is weighted over the exams sat. Baraka's Mathematics is 20 * 0.4 + 30 * 0.6 = 26.0, while
// his English, missed in the Mid-term, is the End mark of 35.0 alone. The average of a single exam
// still divides by both subjects, so his Mid-term shows 20 / 2 = 10.0.
TEST_F(TermCardsPdf, TheTermsCardShowsEachExamBesideTheWeightedMarkAndSaysWhatWasMissed)
{
    weighTermOne();
    const std::optional<ReportState> state = TermReport::ofTerm(termClass.classId, "2026", 1);
    ASSERT_TRUE(state.has_value());
    const std::map<QString, QString> cards = cardsOf(*state, QStringLiteral("term-cards.pdf"));
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_FALSE(cards.count("Juma")) << "a pupil who sat none of the term's exams has no card";

    // Subject, Mid-term, End, the term's mark, grade and rank; totals and averages likewise.
    expectInOrder(cards.at("Baraka"),
                  {"STUDENT PROGRESS REPORT",
                   "TERM 1 RESULT - 2026",
                   "Class: Standard IV",
                   "Student: Baraka Mollel",
                   "End of term",  // the calendar's short title, on two lines of its column's heading
                   "SUBJECT",
                   "Mid-term 40%",
                   "TERM",
                   "GRADE",
                   "RANK",
                   "60%",
                   "Mathematics 20.0 30.0 26.0 C 4",
                   "English ABS 35.0 35.0 B 4",
                   "TOTAL 20.0 65.0 61.0",
                   "AVERAGE 10.0 32.5 30.5 C",
                   "Overall Position: 4 out of 4",
                   "Missed: English in Mid-term. Each mark is weighted over the exams the paper was sat in.",
                   "GRADE KEY",
                   "Averages across 2026",
                   "Term Closes: 03/04/2026",
                   "Next Term Opens: 27/04/2026"});
    // Asha's 36.0 + 43.0 = 79.0 shares second place with Rehema. The place after a tie is skipped,
    // which puts Baraka fourth.
    expectInOrder(cards.at("Asha"),
                  {"Mathematics 30.0 40.0 36.0 B 3", "English 40.0 45.0 43.0 A 1", "TOTAL 70.0 85.0 79.0",
                   "AVERAGE 35.0 42.5 39.5 B", "Overall Position: 2 out of 4"});
    expectInOrder(cards.at("Rehema"), {"Mathematics 40.0 35.0 37.0 B 2", "Overall Position: 2 out of 4"});
    // Neema has a dash, not ABS, for an exam she sat no paper of, and the exam's total is a dash
    // as well. Her term total is then the End exam's 85.0 unreduced.
    expectInOrder(cards.at("Neema"), {"Mathematics - 45.0 45.0 A 1", "English - 40.0 40.0 B 3", "TOTAL - 85.0 85.0",
                                      "Overall Position: 1 out of 4", "Missed: Mathematics and English in Mid-term."});
    EXPECT_FALSE(cards.at("Asha").contains("Missed:")) << "nothing missed, nothing said";
    // One exam sat is no trend: Neema's card has no chart.
    EXPECT_FALSE(cards.at("Neema").contains("Averages across"));
    // The remarks are the term's last exam's: the default remark of each pupil's grade.
    EXPECT_TRUE(cards.at("Asha").contains("Class Teacher's Remark:"));
}

// The terms count equally here: Asha's Mathematics is (36 + 40) / 2 = 38.0. Juma now has a card,
// because his Term 2 marks are enough for a year's result and the term he missed is left out of
// the weighting.
TEST_F(TermCardsPdf, TheYearsCardShowsTheTermsAndTheYearsPlacesWithTies)
{
    // The weights are set after the term is closed here and before it in the next test. Asha's
    // Term 1 mark is 36.0 in both.
    closeTermOne(termClass);
    weighTermOne();
    const std::optional<ReportState> state = TermReport::ofYear(termClass.classId, "2026");
    ASSERT_TRUE(state.has_value());
    const std::map<QString, QString> cards = cardsOf(*state, QStringLiteral("year-cards.pdf"));
    ASSERT_EQ(cards.size(), 5u);
    expectInOrder(cards.at("Asha"),
                  {"YEAR RESULT - 2026", "The year's result weighs its terms: Term 1 50%, Term 2 50%.", "Term 1 50%",
                   "Term 2 50%", "YEAR", "Mathematics 36.0 40.0 38.0 B 2", "English 43.0 45.0 44.0 A 1",
                   "AVERAGE 39.5 42.5 41.0 A", "Overall Position: 1 out of 5"});
    // Asha and Rehema tie twice, at 38.0 in Mathematics and for first place overall, so Neema
    // follows in third.
    expectInOrder(cards.at("Rehema"), {"Mathematics 37.0 39.0 38.0 B 2", "Overall Position: 1 out of 5"});
    expectInOrder(cards.at("Neema"), {"Overall Position: 3 out of 5"});
    expectInOrder(cards.at("Juma"), {"Mathematics - 20.0 20.0 D 5", "Overall Position: 5 out of 5",
                                     "Missed: Mathematics and English in Term 1. Each mark is weighted over "
                                     "the terms the paper was sat in."});
}

TEST_F(TermCardsPdf, TheYearsCardUnderTermWeightsSaysSoAndWeighsTheTerms)
{
    weighTermOne();
    // Weights are relative and need not add up to 100: 1 and 3 are printed as 25% and 75%.
    weighTerms({1, 3});
    closeTermOne(termClass);
    const std::optional<ReportState> state = TermReport::ofYear(termClass.classId, "2026");
    ASSERT_TRUE(state.has_value());
    const std::map<QString, QString> cards = cardsOf(*state, QStringLiteral("year-weighted-cards.pdf"));
    ASSERT_EQ(cards.size(), 5u);
    // Rounding to one decimal is for display: English is 35 * 0.25 + 40 * 0.75 = 38.75, shown as
    // 38.8, the total is 67.75, shown as 67.8, and the average of 33.875 is shown as 33.9.
    expectInOrder(cards.at("Baraka"),
                  {"YEAR RESULT - 2026", "The year's result weighs its terms: Term 1 25%, Term 2 75%.", "Term 1 25%",
                   "Term 2 75%", "YEAR", "Mathematics 26.0 30.0 29.0 C 4", "English 35.0 40.0 38.8 B 3",
                   "TOTAL 61.0 70.0 67.8", "AVERAGE 30.5 35.0 33.9 B", "Overall Position: 4 out of 5"});
    expectInOrder(cards.at("Asha"), {"Mathematics 36.0 40.0 39.0 B 1", "English 43.0 45.0 44.5 A 2",
                                     "AVERAGE 39.5 42.5 41.8 A", "Overall Position: 1 out of 5"});
}

// The class worked by hand under the Tanzanian year: term 1's Midterm 40 and Terminal
// 60, and the year from the Annual examination alone.
class TanzanianCardsPdf : public CardsPdf {
protected:
    void SetUp() override
    {
        // The calendar is saved before the class is added, so that its exams fall under the
        // Tanzanian year.
        CalendarService::save(SchoolCalendar::tanzanianYear());
        termClass = addTermClass(school, QStringLiteral("MIDTERM EXAMINATION"));
    }
};

// No weights are set by the test, so the 40 and 60 come from the calendar. The marks match those
// of the Kenyan class, which gives the same results under different exam names.
TEST_F(TanzanianCardsPdf, TheTermsCardWeighsTheMidtermAndTheTerminalAsTheCalendarSets)
{
    const std::optional<ReportState> state = TermReport::ofTerm(termClass.classId, "2026", 1);
    ASSERT_TRUE(state.has_value());
    const std::map<QString, QString> cards = cardsOf(*state, QStringLiteral("tanzanian-term-cards.pdf"));
    ASSERT_EQ(cards.size(), 4u);
    expectInOrder(cards.at("Baraka"),
                  {"TERM 1 RESULT - 2026", "Student: Baraka Mollel", "Midterm 40%", "Terminal 60%", "TERM",
                   "Mathematics 20.0 30.0 26.0 C 4", "English ABS 35.0 35.0 B 4", "TOTAL 20.0 65.0 61.0",
                   "Overall Position: 4 out of 4",
                   "Missed: English in Midterm. Each mark is weighted over the exams the paper was sat in."});
    expectInOrder(cards.at("Asha"), {"Mathematics 30.0 40.0 36.0 B 3", "English 40.0 45.0 43.0 A 1",
                                     "AVERAGE 35.0 42.5 39.5 B", "Overall Position: 2 out of 4"});
    EXPECT_FALSE(cards.at("Asha").contains("The year's result")) << "a term's card says nothing of the year";

    // The school changes its weights to 50 and 50 in Setup: the next cards are worked
    // with them (Asha's Mathematics (30 + 40) / 2 = 35.0, English 42.5; now third).
    weighExams(1, {{QStringLiteral("MIDTERM EXAMINATION"), 50}, {QStringLiteral("TERMINAL EXAMINATION"), 50}});
    const std::optional<ReportState> again = TermReport::ofTerm(termClass.classId, "2026", 1);
    ASSERT_TRUE(again.has_value());
    const std::map<QString, QString> edited = cardsOf(*again, QStringLiteral("tanzanian-term-cards-edited.pdf"));
    // The new average is (35.0 + 42.5) / 2 = 38.75, shown as 38.8. The total of 77.5 no longer
    // ties with Rehema's, so Asha drops from second to third.
    expectInOrder(edited.at("Asha"),
                  {"Midterm 50%", "Terminal 50%", "Mathematics 30.0 40.0 35.0 B 3", "English 40.0 45.0 42.5 A 1",
                   "AVERAGE 35.0 42.5 38.8 B", "Overall Position: 3 out of 4"});
}

// With the year resting on one exam, its column and the YEAR column show the same marks, and only
// pupils who sat a paper of it get a card and are counted in "out of 4".
TEST_F(TanzanianCardsPdf, TheYearsCardIsTheAnnualExaminationsAndSaysSo)
{
    closeTermOne(termClass);
    closeToAnnual(termClass);
    const std::optional<ReportState> state = TermReport::ofYear(termClass.classId, "2026");
    ASSERT_TRUE(state.has_value());
    const std::map<QString, QString> cards = cardsOf(*state, QStringLiteral("tanzanian-year-cards.pdf"));
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_FALSE(cards.count("Juma")) << "he sat no paper of the Annual examination";
    expectInOrder(cards.at("Asha"), {"YEAR RESULT - 2026", "The year's result is the ANNUAL EXAMINATION's (Term 2).",
                                     "Annual 100%", "YEAR", "Mathematics 44.0 44.0 A 1", "English 48.0 48.0 A 1",
                                     "TOTAL 92.0 92.0", "AVERAGE 46.0 46.0 A", "Overall Position: 1 out of 4"});
    // There is no other exam to carry the missed paper, so English is ABS in the exam, year and
    // grade columns and has no rank. The average still divides by two subjects, 30 / 2 = 15.0, and
    // its grade is INC., yet Baraka keeps a place.
    expectInOrder(cards.at("Baraka"),
                  {"English ABS ABS ABS -", "AVERAGE 15.0 15.0 INC.", "Overall Position: 4 out of 4"});
    EXPECT_FALSE(cards.at("Baraka").contains("Missed:")) << "one exam weighs nothing over others";
    // Neema and Rehema share second place, which is why Baraka above is fourth and nobody is
    // third.
    expectInOrder(cards.at("Neema"), {"Overall Position: 2 out of 4"});
    expectInOrder(cards.at("Rehema"), {"Mathematics 38.0 38.0 B 3", "Overall Position: 2 out of 4"});
}

}  // namespace
