// A term's and a year's result read from the records of a class worked by hand
// (term_class.h): the exams the term counts, each pupil's figures and places, what the
// cards print beside them, and the same figures once the term's last exam has closed.

#include "calendar/calendar_service.h"
#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "reports/term_report.h"
#include "store/structure_store.h"
#include "term_class.h"
#include "temp_database.h"
#include "terms/term_exams_reader.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

namespace {

// One row of a worked-out table: a pupil's whole result, then the mark in each of the two subjects
// and the place in Mathematics. A place for English is not part of the row, so expectFigures
// leaves it unchecked.
struct Figures {
    const char* name;
    double total;
    double average;
    const char* grade;
    qint64 position;
    double mathematics;
    qint64 mathematicsPosition;
    double english;
};

// Finds a pupil by name and returns a reference into the state, so the state must outlive the
// result. A name that is not there fails the test but still returns the first pupil, which needs a
// list with at least one in it; the checks that follow may then report that pupil's figures.
const StudentRecord& pupilNamed(const ReportState& state, const QString& name)
{
    for (const StudentRecord& pupil : state.pupils) {
        if (pupil.name == name)
            return pupil;
    }
    ADD_FAILURE() << "no pupil " << name.toStdString();
    return state.pupils.front();
}

// Compares the listed pupils only, so a table may leave out a pupil and the caller checks that one
// apart. The ASSERT lines return from this helper, not from the test that called it, which goes on
// with its own checks.
void expectFigures(const ReportState& state, const std::vector<Figures>& expected)
{
    // The marks below are looked up through subjects[0] and subjects[1], so the count must hold
    // before either is read, and the order gives the table's columns their meaning.
    ASSERT_EQ(state.subjects.size(), 2u);
    EXPECT_EQ(state.subjects[0].name, "Mathematics");
    EXPECT_EQ(state.subjects[1].name, "English");
    for (const Figures& want : expected) {
        // Adds the pupil's name to each failure in this round of the loop; without it a wrong
        // figure would not say whose it is.
        SCOPED_TRACE(want.name);
        const StudentRecord& pupil = pupilNamed(state, QString::fromUtf8(want.name));
        EXPECT_DOUBLE_EQ(pupil.total, want.total);
        EXPECT_DOUBLE_EQ(pupil.average, want.average);
        EXPECT_EQ(pupil.overall_grade, QString::fromUtf8(want.grade));
        EXPECT_EQ(pupil.overall_position, want.position);
        const StudentMark* mathematics = state.markFor(*pupil.id, *state.subjects[0].id);
        const StudentMark* english = state.markFor(*pupil.id, *state.subjects[1].id);
        // markFor gives null for a pupil without a mark in the subject, so both pointers are
        // checked before they are read. A null here also ends the check of the pupils further down
        // the table.
        ASSERT_NE(mathematics, nullptr);
        ASSERT_NE(english, nullptr);
        EXPECT_DOUBLE_EQ(mathematics->marks, want.mathematics);
        EXPECT_EQ(mathematics->position, want.mathematicsPosition);
        EXPECT_DOUBLE_EQ(english->marks, want.english);
    }
}

// Term 1 weighted 40 and 60. Asha's Mathematics is (30 x 40 + 40 x 60) / 100 = 36 and her English
// (40 x 40 + 45 x 60) / 100 = 43, total 79 and average 79 / 2 = 39.5. Baraka's English is his End
// of term 35 alone, as he missed the Mid-term paper. Asha and Rehema tie at 79 and share place 2,
// so Baraka is 4 and nobody is 3. Juma has no row because he has no result in the term.
const std::vector<Figures> kTermOne{{"Asha", 79.0, 39.5, "B", 2, 36.0, 3, 43.0},
                                    {"Baraka", 61.0, 30.5, "C", 4, 26.0, 4, 35.0},
                                    {"Neema", 85.0, 42.5, "A", 1, 45.0, 1, 40.0},
                                    {"Rehema", 79.0, 39.5, "B", 2, 37.0, 2, 42.0}};

class TermReportTest : public ::testing::Test {
protected:
    TempDatabase database;
    TestSchool school;
    // Members are built in the order they are declared, so the database and the school are there
    // before this initialiser adds the class. Moving it above them would use the school before it
    // is built.
    TermClass termClass = addTermClass(school);
};

TEST_F(TermReportTest, TheReaderGivesTheTermsClosedExamsThenTheCurrentOneWithTheirMarks)
{
    weighTermOne();
    const std::vector<CountedExam> exams = TermExamsReader::exams(termClass.classId, "2026", 1);
    ASSERT_EQ(exams.size(), 2u);
    EXPECT_EQ(exams[0].title, "MID-TERM EXAMINATION");
    // A closed exam carries an id; the exam still being marked has none, which is how the two are
    // told apart here.
    EXPECT_TRUE(exams[0].closedExamId.has_value());
    EXPECT_EQ(exams[0].weight, 40);
    EXPECT_EQ(exams[0].shortTitle, "Mid-term");
    EXPECT_FALSE(exams[0].yearResult);
    EXPECT_EQ(exams[1].title, "END OF TERM EXAMINATION");
    EXPECT_FALSE(exams[1].closedExamId.has_value());
    EXPECT_EQ(exams[1].weight, 60);
    EXPECT_EQ(exams[0].marks.size(), 6u);  // Asha, Baraka and Rehema in two subjects
    // Four pupils in two subjects: Neema joins the three of the Mid-term, and Juma has no marks
    // here either.
    EXPECT_EQ(exams[1].marks.size(), 8u);
    EXPECT_EQ(TermExamsReader::terms(termClass.classId, "2026"), std::vector<qint64>{1});
    EXPECT_TRUE(TermExamsReader::yearsAndTerms(termClass.classId).front().hasYearResult)
        << "a year made from its terms has a result as soon as a term has";
    // A term or a year without exams gives an empty list, not an error.
    EXPECT_TRUE(TermExamsReader::exams(termClass.classId, "2026", 2).empty());
    EXPECT_TRUE(TermExamsReader::exams(termClass.classId, "2025", 1).empty());
}

TEST_F(TermReportTest, WeightsAMissedPaperOverTheExamsSatAndLeavesOutAPupilWhoSatNone)
{
    weighTermOne();
    const std::optional<ReportState> state = TermReport::ofTerm(termClass.classId, "2026", 1);
    ASSERT_TRUE(state.has_value());
    expectFigures(*state, kTermOne);
    EXPECT_EQ(state->examHeader(), "TERM 1 RESULT - 2026");
    EXPECT_EQ(state->cardsFileName(), "Standard_IV_Term_1_Report_Cards_2026.pdf");
    EXPECT_EQ(state->summaryFileName(), "Standard_IV_Term_1_Results_2026.pdf");
    // Juma is listed but has no result: no card, no place, and the class counts four.
    ASSERT_EQ(state->pupils.size(), 5u);
    EXPECT_EQ(state->reportedPupils().size(), 4u);
    const StudentRecord& juma = pupilNamed(*state, "Juma");
    EXPECT_FALSE(juma.hasMarks());
    EXPECT_EQ(juma.overall_position, 0);
    // Subject 1 is Mathematics and 2 English in this class, as the marks looked up by these
    // numbers in the later tests show.
    EXPECT_EQ(state->markFor(*juma.id, 1), nullptr);

    const CombinedResult& combined = *state->combined;
    ASSERT_EQ(combined.columns.size(), 2u);
    EXPECT_EQ(combined.columns[0].shortTitle, "Mid-term");
    EXPECT_EQ(combined.columns[1].shortTitle, "End of term");
    // A share is the exam's weight over the sum of the weights: 40 / (40 + 60).
    EXPECT_EQ(combined.shareText(0), "40%");
    EXPECT_EQ(combined.shareText(1), "60%");
    const CombinedResult::PupilColumns* baraka = combined.of(termClass.pupils.at("Baraka"));
    ASSERT_NE(baraka, nullptr);
    // The outer index is the subject, in the order of the state's subjects, and the inner one the
    // exam column. So marks[1] is English: absent in the Mid-term, 35 in the End of term.
    EXPECT_EQ(baraka->marks[0], (std::vector<QString>{"20.0", "30.0"}));
    EXPECT_EQ(baraka->marks[1], (std::vector<QString>{"ABS", "35.0"}));
    // These totals belong to each exam and are not weighted. ABS adds nothing, so the Mid-term
    // gives 20, and the End of term 30 + 35 = 65.
    EXPECT_EQ(baraka->totals, (std::vector<QString>{"20.0", "65.0"}));
    EXPECT_EQ(baraka->missed, "English in Mid-term");
    const CombinedResult::PupilColumns* neema = combined.of(termClass.pupils.at("Neema"));
    ASSERT_NE(neema, nullptr);
    // A dash stands for an exam in which the pupil has no marks at all, while ABS marks one missed
    // paper of an exam the pupil did sit. Both are named in the missed note.
    EXPECT_EQ(neema->marks[0], (std::vector<QString>{"-", "45.0"}));
    EXPECT_EQ(neema->missed, "Mathematics and English in Mid-term");
    // The trend has a point only for an exam the pupil sat, so Neema's holds the End of term and
    // no zero for the Mid-term.
    EXPECT_EQ(neema->trend.size(), 1u);
    const CombinedResult::PupilColumns* asha = combined.of(termClass.pupils.at("Asha"));
    ASSERT_NE(asha, nullptr);
    EXPECT_TRUE(asha->missed.isEmpty());
    ASSERT_EQ(asha->trend.size(), 2u);
    // Plain averages of each exam, before any weighting: (30 + 40) / 2 = 35 and (40 + 45) / 2 =
    // 42.5.
    EXPECT_DOUBLE_EQ(asha->trend[0].average, 35.0);
    EXPECT_DOUBLE_EQ(asha->trend[1].average, 42.5);
    // A pupil without a result has no columns, so callers must be ready for null.
    EXPECT_EQ(combined.of(termClass.pupils.at("Juma")), nullptr);
    // The remarks and dates are the term's last exam's.
    EXPECT_EQ(state->closingDate, "2026-04-03");
    EXPECT_EQ(state->openingDate, "2026-04-27");
    EXPECT_NE(state->remarksOf(pupilNamed(*state, "Asha")), nullptr);
}

TEST_F(TermReportTest, WithoutWeightsTheTermsExamsWeighTheSame)
{
    const std::optional<ReportState> state = TermReport::ofTerm(termClass.classId, "2026", 1);
    ASSERT_TRUE(state.has_value());
    const StudentRecord& asha = pupilNamed(*state, "Asha");
    // Equal weights make the mark a plain mean: Mathematics (30 + 40) / 2 = 35, English (40 + 45)
    // / 2 = 42.5. The weighted result would be 36 and 43, so these figures tell the two cases
    // apart.
    EXPECT_DOUBLE_EQ(state->markFor(*asha.id, 1)->marks, 35.0);
    EXPECT_DOUBLE_EQ(state->markFor(*asha.id, 2)->marks, 42.5);
    EXPECT_DOUBLE_EQ(asha.total, 77.5);
    EXPECT_EQ(state->combined->shareText(0), "50%");
}

TEST_F(TermReportTest, TheTermShowsTheSameFiguresOnceItsLastExamHasClosed)
{
    closeTermOne(termClass);
    // The weights are set after the exams have closed and still count: without them Asha's
    // Mathematics would be 35 and not the 36 of kTermOne. They are therefore read when the result
    // is made, not kept from the closing.
    weighTermOne();
    const std::optional<ReportState> state = TermReport::ofTerm(termClass.classId, "2026", 1);
    ASSERT_TRUE(state.has_value());
    expectFigures(*state, kTermOne);
    // The pupils, dates and remarks are now those the closed exam froze.
    EXPECT_EQ(state->pupils.size(), 4u);  // Juma had no marks in it, so it kept him out
    EXPECT_EQ(state->closingDate, "2026-04-03");
    // Term 2 has its own exam now, and the term's result counts only that.
    EXPECT_EQ(TermExamsReader::terms(termClass.classId, "2026"), (std::vector<qint64>{1, 2}));
    const std::optional<ReportState> two = TermReport::ofTerm(termClass.classId, "2026", 2);
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->combined->columns.size(), 1u);
    // Juma is among the five here, since he has marks in Term 2 although he had none in Term 1.
    EXPECT_EQ(two->reportedPupils().size(), 5u);
}

TEST_F(TermReportTest, TheYearRanksItsPupilsWithTiesFromTheTermsPrintedMarks)
{
    closeTermOne(termClass);
    weighTermOne();
    const std::optional<ReportState> year = TermReport::ofYear(termClass.classId, "2026");
    ASSERT_TRUE(year.has_value());
    // No term weights are set, so each subject is the mean of the two terms' marks. Asha's
    // Mathematics is (36 + 40) / 2 = 38. Baraka's English is (35 + 40) / 2 = 37.5, and his average
    // 65.5 / 2 = 32.75 shows as 32.8. Juma has only Term 2, so its 20 stands undivided. Asha and
    // Rehema tie at 82 and share place 1, which makes Neema 3.
    expectFigures(*year, {{"Asha", 82.0, 41.0, "A", 1, 38.0, 2, 44.0},
                          {"Baraka", 65.5, 32.8, "B", 4, 28.0, 4, 37.5},
                          {"Neema", 79.0, 39.5, "B", 3, 40.0, 1, 39.0},
                          {"Juma", 40.0, 20.0, "D", 5, 20.0, 5, 20.0},
                          {"Rehema", 82.0, 41.0, "A", 1, 38.0, 2, 44.0}});
    EXPECT_EQ(year->examHeader(), "YEAR RESULT - 2026");
    EXPECT_EQ(year->cardsFileName(), "Standard_IV_Year_Report_Cards_2026.pdf");
    const CombinedResult& combined = *year->combined;
    // The columns of a year made from its terms are the terms, not the exams inside them; the
    // trend below still goes exam by exam.
    ASSERT_EQ(combined.columns.size(), 2u);
    EXPECT_EQ(combined.columns[0].shortTitle, "Term 1");
    const CombinedResult::PupilColumns* juma = combined.of(termClass.pupils.at("Juma"));
    ASSERT_NE(juma, nullptr);
    EXPECT_EQ(juma->marks[0], (std::vector<QString>{"-", "20.0"}));
    EXPECT_EQ(juma->missed, "Mathematics and English in Term 1");
    // Every exam of the year is on the trend: Asha sat all three.
    EXPECT_EQ(combined.of(termClass.pupils.at("Asha"))->trend.size(), 3u);
}

TEST_F(TermReportTest, NoResultForATermWithoutExamsOrAClassThatIsGone)
{
    // Each way to have nothing to report gives an empty optional: a term with no exams, a year
    // with no records and, after the delete, a class that no longer exists.
    EXPECT_FALSE(TermReport::ofTerm(termClass.classId, "2026", 3).has_value());
    EXPECT_FALSE(TermReport::ofYear(termClass.classId, "2025").has_value());
    StructureStore::deleteClass(termClass.classId);
    EXPECT_FALSE(TermReport::ofTerm(termClass.classId, "2026", 1).has_value());
}

TEST_F(TermReportTest, AnExamTheCalendarDoesNotPlanCountsLikeTheTermsOthers)
{
    weighTermOne();
    // The class sits a test of its own after the End of term, in term 1: only Asha sat it.
    ExamCloseChoice next;
    next.title = QStringLiteral("DICTATION");
    next.term = 1;
    // Closes the End of term and makes the test described in next the class's current exam. The
    // order matters: the marks saved on the next line go to the current exam, so saving them first
    // would change Asha's End of term marks.
    ExamService::closeExam(termClass.classId, next);
    MarksService::saveClassMarks(termClass.classId, {{termClass.pupils.at("Asha"), {"25", "30"}}});

    const std::vector<CountedExam> exams = TermExamsReader::exams(termClass.classId, "2026", 1);
    ASSERT_EQ(exams.size(), 3u);
    EXPECT_EQ(exams[2].title, "DICTATION");
    EXPECT_FALSE(exams[2].weight.has_value()) << "the calendar plans no such exam";
    // Without a plan in the calendar there is no shorter name to take, so the full title serves as
    // the column heading.
    EXPECT_EQ(exams[2].shortTitle, "DICTATION");

    // Weighted 40, 60 and (the mean of those set) 50: Asha's Mathematics is
    // (30 x 40 + 40 x 60 + 25 x 50) / 150 = 32.3 and English (40 x 40 + 45 x 60 + 30 x 50) / 150 = 38.7.
    const std::optional<ReportState> state = TermReport::ofTerm(termClass.classId, "2026", 1);
    ASSERT_TRUE(state.has_value());
    const CombinedResult& combined = *state->combined;
    ASSERT_EQ(combined.columns.size(), 3u);
    // The shares are taken of 150: 40 / 150 = 26.7%, 60 / 150 = 40% and 50 / 150 = 33.3%.
    EXPECT_EQ(combined.shareText(0), "26.7%");
    EXPECT_EQ(combined.shareText(1), "40%");
    EXPECT_EQ(combined.shareText(2), "33.3%");
    const StudentRecord& asha = pupilNamed(*state, "Asha");
    EXPECT_DOUBLE_EQ(state->markFor(*asha.id, 1)->marks, 32.3);
    EXPECT_DOUBLE_EQ(state->markFor(*asha.id, 2)->marks, 38.7);
    // The sum of the two marks as printed, 32.3 + 38.7.
    EXPECT_DOUBLE_EQ(asha.total, 71.0);
    // Baraka did not sit it: his mark is weighted over the two he sat, 40 and 60, as before.
    const StudentRecord& baraka = pupilNamed(*state, "Baraka");
    // (20 x 40 + 30 x 60) / 100 = 26; the 50 of the exam he did not sit is left out of the divisor
    // too.
    EXPECT_DOUBLE_EQ(state->markFor(*baraka.id, 1)->marks, 26.0);
    // Each subject lists its own missed exams, with a semicolon between subjects whose lists
    // differ. Neema, who missed both papers of the same exam, gets one joined phrase in the term's
    // test above.
    EXPECT_EQ(combined.of(*baraka.id)->missed, "Mathematics in DICTATION; English in Mid-term and DICTATION");
}

TEST_F(TermReportTest, AnEditOfTheCalendarsWeightsChangesTheNextResult)
{
    weighTermOne();
    const std::optional<ReportState> before = TermReport::ofTerm(termClass.classId, "2026", 1);
    ASSERT_TRUE(before.has_value());
    expectFigures(*before, kTermOne);
    // The school sets 1 and 3 instead; Asha's Mathematics is (30 + 3 x 40) / 4 = 37.5.
    weighExams(1, {{QStringLiteral("MID-TERM EXAMINATION"), 1}, {QStringLiteral("END OF TERM EXAMINATION"), 3}});
    // No exam is closed and no mark is saved between the two results, so the change can come only
    // from the calendar's weights.
    const std::optional<ReportState> after = TermReport::ofTerm(termClass.classId, "2026", 1);
    ASSERT_TRUE(after.has_value());
    const StudentRecord& asha = pupilNamed(*after, "Asha");
    EXPECT_DOUBLE_EQ(after->markFor(*asha.id, 1)->marks, 37.5);
    EXPECT_DOUBLE_EQ(after->markFor(*asha.id, 2)->marks, 43.8);  // (40 + 135) / 4 = 43.75
    // Weights need not add up to 100; only their ratio counts, here 1 / (1 + 3).
    EXPECT_EQ(after->combined->shareText(0), "25%");
    // Every weight unset again: equal weights.
    weighExams(1, {{QStringLiteral("MID-TERM EXAMINATION"), std::nullopt},
                   {QStringLiteral("END OF TERM EXAMINATION"), std::nullopt}});
    const std::optional<ReportState> equal = TermReport::ofTerm(termClass.classId, "2026", 1);
    ASSERT_TRUE(equal.has_value());
    // An unset weight is not a weight of zero: with both unset the mark is again (30 + 40) / 2 =
    // 35.
    EXPECT_DOUBLE_EQ(equal->markFor(*pupilNamed(*equal, "Asha").id, 1)->marks, 35.0);
}

TEST_F(TermReportTest, TheYearFromTheTermsTakesTheCalendarsTermWeights)
{
    weighTermOne();
    weighTerms({1, 3});
    closeTermOne(termClass);
    const std::optional<ReportState> year = TermReport::ofYear(termClass.classId, "2026");
    ASSERT_TRUE(year.has_value());
    // Term 2 counts three times. Asha's Mathematics is (36 + 3 x 40) / 4 = 39 and Baraka's English
    // (35 + 3 x 40) / 4 = 38.75, shown as 38.8. Asha and Rehema reach 83.5 by different marks, 39
    // + 44.5 and 38.5 + 45, so they share the overall place but not the one in Mathematics.
    expectFigures(*year, {{"Asha", 83.5, 41.8, "A", 1, 39.0, 1, 44.5},
                          {"Baraka", 67.8, 33.9, "B", 4, 29.0, 4, 38.8},
                          {"Neema", 76.0, 38.0, "B", 3, 37.5, 3, 38.5},
                          {"Juma", 40.0, 20.0, "D", 5, 20.0, 5, 20.0},
                          {"Rehema", 83.5, 41.8, "A", 1, 38.5, 2, 45.0}});
    EXPECT_EQ(year->combined->shareText(0), "25%");
    EXPECT_EQ(year->combined->shareText(1), "75%");
    EXPECT_EQ(year->combined->basis, "The year's result weighs its terms: Term 1 25%, Term 2 75%.");
}

// The same class under the Tanzanian calendar. The calendar has to be saved before the class is
// added, so the class is made in SetUp and not by a member initialiser, which would run before it.
class TanzanianTermReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        CalendarService::save(SchoolCalendar::tanzanianYear());
        termClass = addTermClass(school, QStringLiteral("MIDTERM EXAMINATION"));
    }

    TempDatabase database;
    TestSchool school;
    TermClass termClass;
};

TEST_F(TanzanianTermReport, TheTermWeighsItsMidtermFortyAndItsTerminalSixty)
{
    const std::optional<ReportState> state = TermReport::ofTerm(termClass.classId, "2026", 1);
    ASSERT_TRUE(state.has_value());
    // No test of this fixture sets weights: the 40 and 60 come with the saved calendar, and the
    // same marks then give the same table as the other fixture's term.
    expectFigures(*state, kTermOne);
    const CombinedResult& combined = *state->combined;
    ASSERT_EQ(combined.columns.size(), 2u);
    EXPECT_EQ(combined.columns[0].title, "MIDTERM EXAMINATION");
    EXPECT_EQ(combined.columns[1].title, "TERMINAL EXAMINATION");
    EXPECT_EQ(combined.columns[0].shortTitle, "Midterm");
    EXPECT_EQ(combined.shareText(0), "40%");
    EXPECT_EQ(combined.shareText(1), "60%");
    EXPECT_TRUE(combined.basis.isEmpty());
}

TEST_F(TanzanianTermReport, TheYearIsTheAnnualExaminationsAloneOnceTheClassHasSatIt)
{
    // Only Term 1 is closed, which leaves the class in Term 2 but short of the exam that decides
    // the year. Both terms are listed, yet there is no year result to offer, unlike in the
    // calendar that makes the year from its terms.
    closeTermOne(termClass);
    // Term 2's Midterm is being marked: the Annual examination, the year's result, is not sat yet.
    EXPECT_FALSE(TermReport::ofYear(termClass.classId, "2026").has_value());
    std::vector<TermExamsReader::YearTerms> years = TermExamsReader::yearsAndTerms(termClass.classId);
    ASSERT_EQ(years.size(), 1u);
    EXPECT_EQ(years[0].terms, (std::vector<qint64>{1, 2}));
    EXPECT_FALSE(years[0].hasYearResult) << "the Report and Analysis sections offer no year result yet";
    closeToAnnual(termClass);
    years = TermExamsReader::yearsAndTerms(termClass.classId);
    ASSERT_EQ(years.size(), 1u);
    EXPECT_TRUE(years[0].hasYearResult);
    const std::optional<ReportState> year = TermReport::ofYear(termClass.classId, "2026");
    ASSERT_TRUE(year.has_value());
    // These are the marks of the Annual examination itself, with nothing averaged in from Term 1.
    // Neema and Rehema tie at 80 and share place 2, so the next place is 4.
    expectFigures(*year, {{"Asha", 92.0, 46.0, "A", 1, 44.0, 1, 48.0},
                          {"Neema", 80.0, 40.0, "B", 2, 41.0, 2, 39.0},
                          {"Rehema", 80.0, 40.0, "B", 2, 38.0, 3, 42.0}});
    const StudentRecord& baraka = pupilNamed(*year, "Baraka");
    EXPECT_DOUBLE_EQ(baraka.total, 30.0);
    // One missed paper makes the grade incomplete, but Baraka keeps his total from the paper he
    // sat and is still given a place after the others.
    EXPECT_EQ(baraka.overall_grade, "INC.");
    EXPECT_EQ(baraka.overall_position, 4);
    EXPECT_EQ(year->reportedPupils().size(), 4u) << "Juma sat no paper of the Annual examination";
    const CombinedResult& combined = *year->combined;
    ASSERT_EQ(combined.columns.size(), 1u);
    EXPECT_EQ(combined.columns[0].shortTitle, "Annual");
    EXPECT_EQ(combined.basis, "The year's result is the ANNUAL EXAMINATION's (Term 2).");
    // The card prints the exam's mark beside the year's, and nothing is weighted over
    // other exams, so a missed paper is the exam's ABS with no note.
    EXPECT_EQ(combined.of(*baraka.id)->marks[1], std::vector<QString>{"ABS"});
    EXPECT_TRUE(combined.of(*baraka.id)->missed.isEmpty());
    EXPECT_EQ(year->examHeader(), "YEAR RESULT - 2026");
}

}  // namespace
