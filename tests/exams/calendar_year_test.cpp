// The school's calendar: what it may hold, and a whole year closed exam by exam as it
// plans, every class at once, until the next year's first exam is offered.
#include "exam_school.h"
#include "qstring_printer.h"

#include "backup/backup_service.h"
#include "calendar/calendar_refusal.h"
#include "calendar/calendar_service.h"
#include "exams/exam_service.h"
#include "store/calendar_store.h"
#include "store/exam_store.h"
#include "store/structure_store.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using Calendar = ExamSchool;

struct Problem {
    const char* name;
    std::function<void(SchoolCalendar&)> change;
    const char* refusal;
};

void PrintTo(const Problem& problem, std::ostream* out) { *out << problem.name; }

class CalendarProblems : public ExamSchool, public ::testing::WithParamInterface<Problem> {};

// Each calendar a school cannot run its year by is refused with the reason, and the
// calendar kept stays as it was.
TEST_P(CalendarProblems, AreRefusedWithTheReasonAndKeepNothing)
{
    const Problem& problem = GetParam();
    const SchoolCalendar before = CalendarService::calendar();
    SchoolCalendar calendar = SchoolCalendar::tanzanianYear();
    problem.change(calendar);
    EXPECT_EQ(CalendarService::problemOf(calendar), QString::fromUtf8(problem.refusal));
    try {
        CalendarService::save(calendar);
        ADD_FAILURE() << "saved";
    } catch (const CalendarRefusal& refusal) {
        EXPECT_EQ(refusal.message(), QString::fromUtf8(problem.refusal));
    }
    const SchoolCalendar after = CalendarService::calendar();
    ASSERT_EQ(after.terms.size(), before.terms.size());
    for (size_t t = 0; t < after.terms.size(); ++t) {
        ASSERT_EQ(after.terms[t].exams.size(), before.terms[t].exams.size());
        for (size_t e = 0; e < after.terms[t].exams.size(); ++e)
            EXPECT_EQ(after.terms[t].exams[e].title, before.terms[t].exams[e].title);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, CalendarProblems,
    ::testing::Values(
        Problem{"NoTerms", [](SchoolCalendar& c) { c.terms.clear(); },
                "The calendar has no terms: a school year needs at least one term."},
        Problem{"FourTerms",
                [](SchoolCalendar& c) {
                    const CalendarTerm term = c.terms.front();
                    for (int i = 0; i < 2; ++i)
                        c.terms.push_back(term);
                    for (size_t i = 0; i < c.terms.size(); ++i)
                        c.terms[i].name = QStringLiteral("T%1").arg(i);
                },
                "A school year has at most 3 terms; this calendar has 4."},
        Problem{"TermWithoutName", [](SchoolCalendar& c) { c.terms[1].name = QStringLiteral("  "); },
                "Term 2 has no name: give each term a name, such as \"Term 2\"."},
        Problem{"TwoTermsOfOneName", [](SchoolCalendar& c) { c.terms[1].name = QStringLiteral("term 1"); },
                "Two terms are named \"term 1\": each term needs a name of its own."},
        Problem{"TermWithoutExams", [](SchoolCalendar& c) { c.terms[0].exams.clear(); },
                "Term 1 plans no exam: each term needs at least one."},
        Problem{"ExamWithoutTitle", [](SchoolCalendar& c) { c.terms[0].exams[1].title = QString(); },
                "An exam of Term 1 has no title: give each exam the title its documents print."},
        Problem{"DuplicateTitleInATerm",
                [](SchoolCalendar& c) { c.terms[1].exams[1].title = QStringLiteral(" midterm   examination"); },
                "Term 2 plans \"midterm examination\" twice: each exam of a term needs a title of its own."},
        Problem{"NegativeWeight", [](SchoolCalendar& c) { c.terms[0].exams[0].weight = -40; },
                "The weight of \"MIDTERM EXAMINATION\" in Term 1 must be a number from 0 to 1000."},
        Problem{"WeightWithTwoDecimals", [](SchoolCalendar& c) { c.terms[0].exams[0].weight = 33.33; },
                "The weight of \"MIDTERM EXAMINATION\" in Term 1 may have at most one decimal place."},
        Problem{"EveryWeightOfATermZero",
                [](SchoolCalendar& c) {
                    c.terms[1].exams[0].weight = 0;
                    c.terms[1].exams[1].weight = 0;
                },
                "Every weight of the exams of Term 2 is 0: at least one must be above 0."},
        Problem{"EveryTermWeightZero",
                [](SchoolCalendar& c) {
                    c.terms[0].weight = 0;
                    c.terms[1].weight = 0;
                },
                "Every term's weight is 0: at least one must be above 0."},
        Problem{"TwoYearResults", [](SchoolCalendar& c) { c.terms[0].exams[1].year_result = true; },
                "Only one exam can make the year's result, and \"TERMINAL EXAMINATION\" of Term 1 and \"ANNUAL "
                "EXAMINATION\" of Term 2 are both marked so."},
        Problem{"LongShortTitle", [](SchoolCalendar& c) { c.terms[0].exams[0].short_title = "Midterm test 1"; },
                "The short title \"Midterm test 1\" of \"MIDTERM EXAMINATION\" is longer than 12 characters: "
                "charts print it under their points."},
        Problem{"OpensBeforeItCloses",
                [](SchoolCalendar& c) {
                    c.terms[0].closing_date = QStringLiteral("2026-06-05");
                    c.terms[0].opening_date = QStringLiteral("2026-06-01");
                },
                "Term 1: The next term cannot open before this term closes: the opening date 01/06/2026 is before "
                "the closing date 05/06/2026."}),
    [](const ::testing::TestParamInfo<Problem>& info) { return std::string(info.param.name); });

// A calendar the school sets is kept as set: its terms numbered in order, an empty
// short title made from the title, weights not set kept as not set.
TEST_F(Calendar, ASetCalendarIsKeptAsSet)
{
    SchoolCalendar calendar = SchoolCalendar::tanzanianYear();
    calendar.terms[0].closing_date = QStringLiteral("2026-06-05");
    calendar.terms[0].opening_date = QStringLiteral("2026-07-06");
    calendar.terms[0].weight = 40;
    calendar.terms[1].exams[0].short_title = QString();
    calendar.terms[1].exams[0].weight = std::nullopt;
    calendar.terms[1].term = 7;
    CalendarService::save(calendar);

    const SchoolCalendar kept = CalendarService::calendar();
    ASSERT_EQ(kept.terms.size(), 2u);
    EXPECT_EQ(kept.terms[1].term, 2);
    EXPECT_EQ(kept.terms[0].closing_date, "2026-06-05");
    EXPECT_EQ(kept.terms[0].opening_date, "2026-07-06");
    EXPECT_EQ(kept.terms[0].weight, std::optional<double>(40));
    EXPECT_EQ(kept.terms[1].weight, std::nullopt);
    EXPECT_EQ(kept.terms[1].exams[0].short_title, "Mid-term");
    EXPECT_EQ(kept.terms[1].exams[0].weight, std::nullopt);
    EXPECT_EQ(kept.terms[1].exams[1].weight, std::optional<double>(60));
    EXPECT_EQ(kept.yearResultExam(), std::optional<QString>("ANNUAL EXAMINATION"));
    EXPECT_EQ(CalendarService::shortTitle(kept, QStringLiteral("terminal examination"), 1), "Terminal T1");
    EXPECT_EQ(CalendarService::shortTitle(kept, QStringLiteral("MOCK EXAMINATION"), 2), "MOCK T2");
}

struct Year {
    const char* key;
    std::vector<std::pair<const char*, qint64>> exams;  // title, term, in the order sat
};

void PrintTo(const Year& year, std::ostream* out) { *out << year.key; }

class WholeYear : public ExamSchool, public ::testing::WithParamInterface<Year> {};

// Each starting calendar runs a whole year: the school starts at the first planned
// exam, closes every class's exam in order, and each close opens the exam the
// calendar plans next, for the classes and for the school; after the year's last exam
// the next year's first is opened. Every close is one sitting of the school.
TEST_P(WholeYear, EveryExamClosedInOrderThenTheNextYearsFirst)
{
    const Year& year = GetParam();
    CalendarService::save(*CalendarService::starting(QLatin1String(year.key)));
    for (const qint64 classId : {m_seven, m_six}) {
        SchoolClass schoolClass = *StructureStore::classWithId(classId);
        schoolClass.exam_title = QLatin1String(year.exams.front().first);
        schoolClass.exam_year = QStringLiteral("2026");
        schoolClass.exam_term = year.exams.front().second;
        StructureStore::updateClass(schoolClass);
    }
    for (size_t i = 0; i < year.exams.size(); ++i) {
        SCOPED_TRACE(year.exams[i].first);
        const bool last = i + 1 == year.exams.size();
        const QString nextTitle = QLatin1String(year.exams[last ? 0 : i + 1].first);
        const qint64 nextTerm = year.exams[last ? 0 : i + 1].second;
        const QString nextYear = last ? QStringLiteral("2027") : QStringLiteral("2026");

        const ExamTexts::Next offered = ExamService::suggestedNext(*StructureStore::classWithId(m_seven));
        EXPECT_EQ(offered.title, nextTitle);
        EXPECT_EQ(offered.term, nextTerm);
        EXPECT_EQ(offered.year, nextYear);

        if (i > 0) {
            TestSchool::saveMarksInOrder(m_seven, {{"40", "30", "20"}, {"10", "20", "30"}});
            TestSchool::saveMarksInOrder(m_six, {{"40", "41"}});
        }
        const ExamService::Outcome outcome = ExamService::closeAll();
        ASSERT_EQ(outcome.closed.size(), 2u);
        const ClosedExam closed = *ExamStore::exam(outcome.closed.front().examId);
        EXPECT_EQ(closed.title, QLatin1String(year.exams[i].first));
        EXPECT_EQ(closed.term, year.exams[i].second);
        for (const qint64 classId : {m_seven, m_six}) {
            const SchoolClass now = *StructureStore::classWithId(classId);
            EXPECT_EQ(now.exam_title, nextTitle);
            EXPECT_EQ(now.exam_term, nextTerm);
            EXPECT_EQ(now.exam_year, nextYear);
        }
        // The school's exam closed as that sitting; the next is open.
        const std::optional<SchoolExam> sat = CalendarStore::ofSitting(closed.sitting);
        ASSERT_TRUE(sat.has_value());
        EXPECT_EQ(sat->title, QLatin1String(year.exams[i].first));
        EXPECT_EQ(sat->term, year.exams[i].second);
        EXPECT_FALSE(sat->closed_at.isEmpty());
        const std::optional<SchoolExam> open = CalendarStore::openExam();
        ASSERT_TRUE(open.has_value());
        EXPECT_EQ(open->title, nextTitle);
        EXPECT_EQ(open->term, nextTerm);
        EXPECT_EQ(open->year, nextYear);
    }
    // The file's first open exam (the school's title before the calendar was used)
    // and one per exam of the year, all closed but the next year's first.
    const std::vector<SchoolExam> all = ExamService::schoolExams();
    ASSERT_EQ(all.size(), year.exams.size() + 1);
    for (size_t i = 0; i + 1 < all.size(); ++i)
        EXPECT_TRUE(all[i].closed()) << i;
    EXPECT_FALSE(all.back().closed());
}

INSTANTIATE_TEST_SUITE_P(Calendar, WholeYear,
                         ::testing::Values(Year{"tanzania",
                                                {{"MIDTERM EXAMINATION", 1},
                                                 {"TERMINAL EXAMINATION", 1},
                                                 {"MIDTERM EXAMINATION", 2},
                                                 {"ANNUAL EXAMINATION", 2}}},
                                           Year{"kenya",
                                                {{"OPENER EXAMINATION", 1},
                                                 {"MID-TERM EXAMINATION", 1},
                                                 {"END OF TERM EXAMINATION", 1},
                                                 {"OPENER EXAMINATION", 2},
                                                 {"MID-TERM EXAMINATION", 2},
                                                 {"END OF TERM EXAMINATION", 2},
                                                 {"OPENER EXAMINATION", 3},
                                                 {"MID-TERM EXAMINATION", 3},
                                                 {"END OF TERM EXAMINATION", 3}}}),
                         [](const ::testing::TestParamInfo<Year>& info) { return std::string(info.param.key); });

// Reopening every class of a sitting opens the school's exam again and sets aside the
// one its close opened; reopening one class leaves the sitting closed for the others,
// under the name of the first exam still closed in it.
TEST_F(Calendar, ReopeningASittingOpensTheSchoolsExamAgain)
{
    CalendarService::save(SchoolCalendar::tanzanianYear());
    const std::vector<SchoolExam> before = ExamService::schoolExams();
    ASSERT_EQ(before.size(), 1u);
    const ExamService::Outcome outcome = ExamService::closeAll();
    ASSERT_EQ(outcome.closed.size(), 2u);
    const qint64 first = outcome.closed[0].examId;
    const qint64 second = outcome.closed[1].examId;
    ASSERT_EQ(ExamService::schoolExams().size(), 2u);

    ExamService::reopenExam(first);  // Standard VII alone
    std::optional<SchoolExam> sat = CalendarStore::schoolExam(before.front().id);
    ASSERT_TRUE(sat.has_value());
    EXPECT_EQ(sat->sitting, second);
    EXPECT_EQ(ExamService::schoolExams().size(), 2u);
    // What the program wrote passes the restore check.
    const BackupService::FileCheck check = BackupService::checkBackupFile(BackupService::createBackupFile());
    EXPECT_TRUE(check.ok) << check.reason.toStdString();

    ExamService::reopenExam(second);  // the last class of the sitting
    const std::vector<SchoolExam> after = ExamService::schoolExams();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front().id, before.front().id);
    EXPECT_FALSE(after.front().closed());
    EXPECT_TRUE(after.front().closed_at.isEmpty());
}

// A class closed on its own is a sitting of its own, not the school's: the school's
// exam stays open.
TEST_F(Calendar, OneClassClosedAloneLeavesTheSchoolsExamOpen)
{
    const qint64 examId = ExamService::closeExam(m_seven);
    EXPECT_FALSE(CalendarStore::ofSitting(ExamStore::exam(examId)->sitting).has_value());
    const std::vector<SchoolExam> all = ExamService::schoolExams();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FALSE(all.front().closed());
}

// A title the calendar does not plan (a class's exam of its own) is offered as before:
// the same title in the next term.
TEST_F(Calendar, AnExamTheCalendarDoesNotPlanIsOfferedAsBefore)
{
    CalendarService::save(SchoolCalendar::tanzanianYear());
    const SchoolCalendar calendar = CalendarService::calendar();
    const ExamTexts::Next mock =
        CalendarService::nextAfter(calendar, QStringLiteral("MOCK EXAMINATION"), QStringLiteral("2026"), 1);
    EXPECT_EQ(mock.title, "MOCK EXAMINATION");
    EXPECT_EQ(mock.term, 2);
    // Without a term, a planned exam's term is found from the class's closed exams.
    std::vector<ClosedExam> earlier(2);
    earlier[0].title = QStringLiteral("MIDTERM EXAMINATION");
    earlier[1].title = QStringLiteral("TERMINAL EXAMINATION");
    for (ClosedExam& exam : earlier)
        exam.year = QStringLiteral("2026");
    EXPECT_EQ(CalendarService::termInYear(calendar, QStringLiteral("MIDTERM EXAMINATION"), QStringLiteral("2026"), 0,
                                          earlier),
              2);
    EXPECT_EQ(CalendarService::termInYear(calendar, QStringLiteral("MIDTERM EXAMINATION"), QStringLiteral("2027"), 0,
                                          earlier),
              1);
}

}  // namespace
