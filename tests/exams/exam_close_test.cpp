/*
 * Closes class exams through ExamService and checks what the stores hold afterwards: the frozen
 * copy under the new exam's id, and the class emptied and moved on to its next exam. The tests on
 * the database read the live rows first, because closing clears marks, results, typed remarks and
 * dates. Refused and failed closes are checked by comparing a dump of the database from before
 * with one from after. The parameterized tests and the heading test call ExamTexts directly with
 * plain values, covering the sequence of titles, the term worked out from earlier exams and the
 * heading.
 */
#include "exam_school.h"
#include "qstring_printer.h"

#include "exams/exam_refusal.h"
#include "exams/exam_service.h"
#include "calendar/exam_texts.h"
#include "remarks/remark_service.h"
#include "store/exam_store.h"
#include "store/marks_store.h"
#include "models/database_error.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

using Exams = ExamSchool;

// What a pupil's results and marks read as, for comparing the live rows before a
// close with the frozen ones after it.
QStringList resultsText(const std::vector<StudentRecord>& pupils)
{
    QStringList lines;
    // The first arg fills %1, the five strings fill %2 to %6 together, and the later calls take
    // the lowest number left, so the order of the calls must follow the pattern. A pupil without
    // an id is written as 0.
    for (const StudentRecord& p : pupils)
        lines << QStringLiteral("%1 %2 %3|%4|%5|%6|%7 %8 %9 %10|%11")
                     .arg(p.no)
                     .arg(p.name, p.middle_name, p.surname, p.sex, p.stream)
                     .arg(p.total)
                     .arg(p.average)
                     .arg(p.overall_grade)
                     .arg(p.overall_position)
                     .arg(p.id.value_or(0));
    return lines;
}

// Writes each mark with its subject's name and maximum, such as "Maths/50", instead of the
// subject's id, so live and frozen marks compare equal even where the two subject lists use
// different ids. A mark whose subject is not in the list gets an empty subject, which makes the
// comparison fail.
QStringList marksText(const std::vector<StudentMark>& marks, const std::vector<SchoolSubject>& subjects)
{
    QStringList lines;
    for (const StudentMark& m : marks) {
        QString subject;
        for (const SchoolSubject& s : subjects)
            subject = s.id == m.subject_id ? s.name + QLatin1Char('/') + QString::number(s.max_marks) : subject;
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(m.student_id)
                     .arg(subject)
                     .arg(m.marks)
                     .arg(m.grade)
                     .arg(m.position);
    }
    return lines;
}

TEST_F(Exams, ClosingFreezesTheResultsAsTheyStandAndStartsTheNextExamEmpty)
{
    // The class has six pupils and one of them has no marks, so the closed exam is expected to
    // count five.
    const ExamService::Readiness ready = ExamService::readiness(m_seven);
    EXPECT_EQ(ready.pupils, 6);
    EXPECT_EQ(ready.withoutMarks, 1);

    std::vector<StudentRecord> before;
    for (const StudentRecord& p : PupilStore::inClass(QStringLiteral("Standard VII"))) {
        if (p.id != m_sevenPupils.back())  // the pupil without marks is not part of the exam
            before.push_back(p);
    }
    // Subjects and marks are turned to text now because the close empties the class's live marks.
    const std::vector<SchoolSubject> liveSubjects = StructureStore::subjects(m_seven);
    const QStringList liveMarks = marksText(MarksStore::classMarks(m_seven), liveSubjects);
    // Five pupils with a mark in each of three subjects.
    ASSERT_EQ(liveMarks.size(), 15);

    const qint64 examId = ExamService::closeExam(m_seven);

    const ClosedExam exam = *ExamStore::exam(examId);
    EXPECT_EQ(exam.class_id, m_seven);
    EXPECT_EQ(exam.class_name, "Standard VII");
    EXPECT_EQ(exam.title, "MID-TERM EXAMINATION");
    EXPECT_EQ(exam.year, "2026");
    EXPECT_EQ(exam.term, 2);
    EXPECT_EQ(exam.heading, "MID-TERM EXAMINATION - Term 2 - 2026");
    // The size counts the pupils with marks, not the six in the class.
    EXPECT_EQ(exam.class_size, 5);
    EXPECT_EQ(exam.school_name, ProfileStore::first()->school_name);
    EXPECT_FALSE(exam.closed_at.isEmpty());
    // The lines carry the pupils' ids and positions and are compared in list order, so a frozen
    // row out of place or tied to another pupil fails here.
    EXPECT_EQ(resultsText(ExamStore::results(examId)), resultsText(before));
    const std::vector<SchoolSubject> frozenSubjects = ExamStore::subjects(examId);
    ASSERT_EQ(frozenSubjects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(frozenSubjects[i].name, liveSubjects[i].name);
        // Frozen subjects are numbered from 1 in the order of the live list.
        EXPECT_EQ(frozenSubjects[i].order_index, qint64(i + 1));
    }
    EXPECT_EQ(marksText(ExamStore::marks(examId), frozenSubjects), liveMarks);

    // The next exam: no marks, no results, the next title in sequence; pupils,
    // streams and subjects stay, and the other classes are untouched.
    EXPECT_TRUE(MarksStore::classMarks(m_seven).empty());
    for (const StudentRecord& p : PupilStore::inClass(QStringLiteral("Standard VII"))) {
        EXPECT_EQ(p.total, 0);
        EXPECT_EQ(p.average, 0);
        EXPECT_EQ(p.overall_grade, "");
        EXPECT_EQ(p.overall_position, 0);
    }
    EXPECT_EQ(PupilStore::inClass(QStringLiteral("Standard VII")).size(), 6u);
    EXPECT_EQ(StructureStore::subjects(m_seven).size(), 3u);
    const SchoolClass seven = *StructureStore::classWithId(m_seven);
    // A mid-term exam is followed by the end of the same term, so the year and the term stay as
    // they were.
    EXPECT_EQ(seven.exam_title, "END OF TERM EXAMINATION");
    EXPECT_EQ(seven.exam_year, "2026");
    EXPECT_EQ(seven.exam_term, 2);
    // Standard VI still has its six marks, which shows that the close cleared by class.
    EXPECT_EQ(MarksStore::classMarks(m_six).size(), 6u);
    EXPECT_EQ(ExamService::closedExams(m_seven).size(), 1u);
    EXPECT_TRUE(ExamService::closedExams(m_six).empty());
}

// The remarks are frozen as the cards print them at closing (typed, or the default of
// the grade then), the dates go with the exam, and the next exam starts without
// either; editing the defaults later changes nothing of the closed exam.
TEST_F(Exams, ClosingFreezesTheRemarksAndDatesAsPrintedAndTheNextExamStartsWithout)
{
    SchoolClass seven = *StructureStore::classWithId(m_seven);
    seven.closing_date = QStringLiteral("2026-07-03");
    seven.opening_date = QStringLiteral("2026-07-27");
    StructureStore::updateClass(seven);
    // Read before the close, while the pupils still have the grades that select their default
    // remarks.
    const std::vector<StudentRecord> pupils = PupilStore::inClass(QStringLiteral("Standard VII"));
    const qint64 typedPupil = *pupils[0].id;
    const qint64 defaultPupil = *pupils[1].id;
    const qint64 withoutMarks = m_sevenPupils.back();
    const qint64 otherClassPupil = *PupilStore::inClass(QStringLiteral("Standard VI")).front().id;
    // Three cases: a pupil in the exam, a pupil of the class without marks, and a pupil of another
    // class. The second value, for the head teacher, is left unset, so the first pupil's card
    // mixes a typed remark with a default one.
    RemarkService::saveTyped({{typedPupil, QStringLiteral("Leads the class in reading."), std::nullopt},
                              {withoutMarks, QStringLiteral("Was away all term."), std::nullopt},
                              {otherClassPupil, QStringLiteral("Kind to others."), std::nullopt}});
    const std::vector<DefaultRemark> defaults = RemarkService::defaults();
    const DefaultRemark* typedGrade = RemarkService::defaultOf(defaults, pupils[0].overall_grade);
    const DefaultRemark* defaultGrade = RemarkService::defaultOf(defaults, pupils[1].overall_grade);
    // Both pointers are dereferenced below, so a grade without a default remark must stop the test
    // here.
    ASSERT_TRUE(typedGrade && defaultGrade);

    const qint64 examId = ExamService::closeExam(m_seven);
    // The edit works on a copy: typedGrade and defaultGrade point into defaults, which must keep
    // the wording that was in force at closing.
    std::vector<DefaultRemark> edited = defaults;
    for (DefaultRemark& remark : edited) {
        remark.class_teacher = QStringLiteral("Changed after closing.");
        remark.head_teacher = QString();
    }
    RemarkService::saveDefaults(edited);

    const std::map<qint64, PrintedRemarks> frozen = ExamStore::remarks(examId);
    ASSERT_EQ(frozen.count(typedPupil), 1u);
    EXPECT_EQ(frozen.at(typedPupil).class_teacher, "Leads the class in reading.");
    // Each of the two remarks falls back by itself: the class teacher's was typed, the head
    // teacher's comes from the default of the pupil's grade.
    EXPECT_EQ(frozen.at(typedPupil).head_teacher, typedGrade->head_teacher);
    ASSERT_EQ(frozen.count(defaultPupil), 1u);
    EXPECT_EQ(frozen.at(defaultPupil), (PrintedRemarks{defaultGrade->class_teacher, defaultGrade->head_teacher}));
    EXPECT_EQ(frozen.count(withoutMarks), 0u);  // not part of the exam
    // One entry for each of the five pupils with marks, whether a remark was typed or not.
    EXPECT_EQ(frozen.size(), 5u);
    const ClosedExam exam = *ExamStore::exam(examId);
    EXPECT_EQ(exam.closing_date, "2026-07-03");
    EXPECT_EQ(exam.opening_date, "2026-07-27");

    seven = *StructureStore::classWithId(m_seven);
    EXPECT_EQ(seven.closing_date, "");
    EXPECT_EQ(seven.opening_date, "");
    // The typed remark of the pupil without marks is cleared as well, although it was not frozen
    // with the exam.
    EXPECT_TRUE(RemarkService::typedOfClass(QStringLiteral("Standard VII")).empty());
    EXPECT_EQ(RemarkService::typedOfClass(QStringLiteral("Standard VI")).size(), 1u);
}

TEST_F(Exams, TheNextExamCanBeChosenAndEachCloseIsANewerExam)
{
    // The choice gives the next exam's title, year and term. The title is stored without its outer
    // spaces, and 0 sets no term instead of asking for a suggested one.
    const qint64 first = ExamService::closeExam(m_seven, {QStringLiteral(" ANNUAL "), QStringLiteral("2027"), 0});
    SchoolClass seven = *StructureStore::classWithId(m_seven);
    EXPECT_EQ(seven.exam_title, "ANNUAL");
    EXPECT_EQ(seven.exam_year, "2027");
    EXPECT_EQ(seven.exam_term, 0);
    // The first close removed the marks, and a class without marks is refused, so the second close
    // needs a new one. One row marks one pupil, hence the class size of 1 below.
    TestSchool::saveMarksInOrder(m_seven, {{"10", "10", "10"}});
    // Only the term is chosen. The title left open follows the usual rule, and ANNUAL, which is
    // outside the opener, mid-term and end-of-term sequence, is followed by itself.
    const qint64 second = ExamService::closeExam(m_seven, {std::nullopt, std::nullopt, 3});
    EXPECT_GT(second, first);
    seven = *StructureStore::classWithId(m_seven);
    EXPECT_EQ(seven.exam_title, "ANNUAL");
    EXPECT_EQ(seven.exam_term, 3);
    const std::vector<ClosedExam> exams = ExamService::closedExams(m_seven);
    ASSERT_EQ(exams.size(), 2u);
    EXPECT_EQ(exams[0].id, second);  // newest first
    // The heading is that of the exam being closed, which had no term; the term 3 chosen in the
    // same call belongs to the exam after it.
    EXPECT_EQ(exams[0].heading, "ANNUAL - 2027");
    EXPECT_EQ(exams[0].class_size, 1);
    EXPECT_EQ(ExamStore::results(second).size(), 1u);
    EXPECT_THROW(ExamService::closeExam(m_seven, {std::nullopt, std::nullopt, 4}), ExamRefusal);
}

TEST_F(Exams, AClassWithoutMarksIsRefusedWithTheReasonAndNothingChanges)
{
    const QStringList before = dump();
    // Caught by hand because the message is compared too; EXPECT_THROW would check only the type.
    try {
        ExamService::closeExam(m_five);
        ADD_FAILURE() << "closed a class without marks";
    } catch (const ExamRefusal& refusal) {
        EXPECT_EQ(refusal.message(),
                  "Standard V has no marks to close: no pupil of the class has a mark in this exam yet.");
    }
    EXPECT_EQ(dump(), before);
}

TEST_F(Exams, ClosingEveryClassClosesThoseWithMarksAndNamesTheOthers)
{
    // One call handles all three classes: a class without marks is reported in skipped instead of
    // throwing, as closeExam does for a single class.
    const ExamService::Outcome outcome = ExamService::closeAll();
    ASSERT_EQ(outcome.closed.size(), 2u);
    EXPECT_EQ(outcome.closed[0].className, "Standard VII");
    EXPECT_EQ(outcome.closed[0].pupils, 5);
    EXPECT_EQ(outcome.closed[1].className, "Standard VI");
    EXPECT_EQ(outcome.skipped, QStringList{"Standard V"});
    EXPECT_TRUE(MarksStore::classMarks(m_seven).empty());
    EXPECT_TRUE(MarksStore::classMarks(m_six).empty());
    // Standard VI had no title of its own: its exam keeps the school's, as printed.
    const ClosedExam six = ExamService::closedExams(m_six).front();
    // The class's own title is empty, so the title is resolved from the school's profile at
    // closing and stored with the exam.
    EXPECT_EQ(six.title, ProfileStore::first()->exam_title);
    EXPECT_EQ(six.heading, ProfileStore::first()->exam_title + " - " + ProfileStore::first()->exam_year);
    EXPECT_TRUE(ExamService::closedExams(m_five).empty());
}

// A failure anywhere in closing every class (here: while the second class's marks are
// copied) leaves every class's current exam and every table as it was.
TEST_F(Exams, AFailedCloseOfEveryClassChangesNothing)
{
    const QStringList before = dump();
    // No exam is closed yet, so Standard VII becomes exam 1 and passes the trigger, while the
    // first mark copied for exam 2 aborts. SQLite's ABORT undoes only the failing statement, so
    // the finished work on the first class disappears only if the whole run is rolled back.
    RecordsFile::connection().exec(
        QStringLiteral("CREATE TEMP TRIGGER fail_close BEFORE INSERT ON exam_marks WHEN NEW.exam_id > 1"
                       " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(ExamService::closeAll(), DatabaseError);
    // Removed so that later inserts on this connection are not stopped by it.
    RecordsFile::connection().exec(QStringLiteral("DROP TRIGGER fail_close"));
    EXPECT_EQ(dump(), before);
}

// An exam's title, year and term, followed by the title, year and term that must come next. A term
// of 0 means that none is set.
struct NextCase {
    const char* title;
    const char* year;
    qint64 term;
    const char* nextTitle;
    const char* nextYear;
    qint64 nextTerm;
};

class NextExam : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextExam, FollowsTheSequenceOfTheTermsAndTheYear)
{
    const NextCase& c = GetParam();
    const ExamTexts::Next next = ExamTexts::nextAfter(QLatin1String(c.title), QLatin1String(c.year), c.term);
    EXPECT_EQ(next.title, QLatin1String(c.nextTitle));
    EXPECT_EQ(next.year, QLatin1String(c.nextYear));
    EXPECT_EQ(next.term, c.nextTerm);
}

// Titles run from opener to mid-term to end of term and back, in any of the spellings here, and
// words after the title are carried over: "Mid Term Exam" gives "END OF TERM Exam". An end of term
// raises the term, 1 to 2, and after term 3 the year goes from 2026 to 2027 with term 1. "2025/26"
// is kept as it is while the term still returns to 1. Without a term neither number moves. A title
// outside the sequence repeats itself, but its term and year still advance after term 3.
INSTANTIATE_TEST_SUITE_P(
    Exams, NextExam,
    ::testing::Values(NextCase{"OPENER EXAMINATION", "2026", 1, "MID-TERM EXAMINATION", "2026", 1},
                      NextCase{"Mid Term Exam", "2026", 2, "END OF TERM Exam", "2026", 2},
                      NextCase{"MIDTERM", "2026", 1, "END OF TERM", "2026", 1},
                      NextCase{"END OF TERM EXAMINATION", "2026", 1, "OPENER EXAMINATION", "2026", 2},
                      NextCase{"END OF TERM EXAMINATION", "2026", 3, "OPENER EXAMINATION", "2027", 1},
                      NextCase{"END OF TERM", "2025/26", 3, "OPENER", "2025/26", 1},
                      NextCase{"END OF TERM", "2026", 0, "OPENER", "2026", 0},
                      NextCase{"TERMINAL EXAMINATION", "2026", 3, "TERMINAL EXAMINATION", "2027", 1},
                      NextCase{"TERMINAL EXAMINATION", "2026", 0, "TERMINAL EXAMINATION", "2026", 0}));

// An exam set with no term is placed in the school's year by the class's exams
// closed before it: each END OF TERM ends one of the year's three terms.
struct TermCase {
    // Printed when the case fails, since the values alone do not tell which rule broke.
    const char* what;
    std::vector<std::tuple<const char*, const char*, qint64>> earlier;  // title, year, term; oldest first
    const char* title;
    // The term set on the exam being placed, 0 for none.
    qint64 term;
    // The expected term, 0 where the title tells none.
    qint64 inferred;
};

class TermInYear : public ::testing::TestWithParam<TermCase> {};

TEST_P(TermInYear, CountsTheTermsTheClassEndedThatYear)
{
    const TermCase& c = GetParam();
    std::vector<ClosedExam> earlier;
    for (const auto& [title, year, term] : c.earlier) {
        // Only the title, year and term are filled in, being what the term is worked out from.
        ClosedExam exam;
        exam.title = QLatin1String(title);
        exam.year = QLatin1String(year);
        exam.term = term;
        earlier.push_back(exam);
    }
    // The exam being placed is always in 2026, so the earlier exams of a case count only if they
    // carry that year.
    EXPECT_EQ(ExamTexts::termInYear(QLatin1String(c.title), QStringLiteral("2026"), c.term, earlier), c.inferred)
        << c.what;
}

// Two full terms and the first two exams of the third, all without a term. The end of the third
// term is left out because it is the exam that the tests place or close next.
const std::vector<std::tuple<const char*, const char*, qint64>> kTermlessYear2026{
    {"OPENER EXAMINATION", "2026", 0}, {"MID-TERM EXAMINATION", "2026", 0}, {"END OF TERM EXAMINATION", "2026", 0},
    {"OPENER EXAMINATION", "2026", 0}, {"MID-TERM EXAMINATION", "2026", 0}, {"END OF TERM EXAMINATION", "2026", 0},
    {"OPENER EXAMINATION", "2026", 0}, {"MID-TERM EXAMINATION", "2026", 0}};

// The term is one more than the number of terms ended. Two END OF TERM exams in the full list give
// 3, and the first five entries hold one, which gives 2. An earlier exam's set term replaces the
// count: an ended term 2 gives 3, while an opener in term 2 leaves the class in 2. Three ended
// terms would give 4 and are held at 3. A term set on the exam itself wins over the count, and a
// title outside the sequence gives 0.
INSTANTIATE_TEST_SUITE_P(
    Exams, TermInYear,
    ::testing::Values(
        TermCase{"the year's last exam after two terms ended", kTermlessYear2026, "END OF TERM EXAMINATION", 0, 3},
        TermCase{"the first exam the class closes", {}, "OPENER EXAMINATION", 0, 1},
        TermCase{"the second term's end",
                 {kTermlessYear2026.begin(), kTermlessYear2026.begin() + 5},
                 "END OF TERM EXAMINATION",
                 0,
                 2},
        TermCase{"a term set on an earlier exam counts from there",
                 {{"END OF TERM EXAMINATION", "2026", 2}},
                 "OPENER EXAMINATION",
                 0,
                 3},
        TermCase{"a set term of an exam not ended continues", {{"OPENER", "2026", 2}}, "MID-TERM", 0, 2},
        TermCase{"last year's exams do not count",
                 {{"END OF TERM", "2025", 0}, {"END OF TERM", "2025", 0}, {"END OF TERM", "2025", 0}},
                 "OPENER",
                 0,
                 1},
        TermCase{"never past the third term",
                 {{"END OF TERM", "2026", 0}, {"END OF TERM", "2026", 0}, {"END OF TERM", "2026", 0}},
                 "OPENER",
                 0,
                 3},
        TermCase{"a term set on the exam itself stands", kTermlessYear2026, "END OF TERM EXAMINATION", 1, 1},
        TermCase{"a title outside the sequence tells no term", kTermlessYear2026, "TERMINAL EXAMINATION", 0, 0}));

// The reported year: every exam closed with no term. At the end of the third term
// the next exam offered is the next year's first, in term 1, and closing without a
// choice (as kalvo-admin close-exam does) makes it so.
TEST_F(Exams, TheYearsLastExamWithoutTermsOffersTheNextYearsFirst)
{
    // Only the title and term are reset; the year stays the fixture's 2026, matching the list.
    SchoolClass seven = *StructureStore::classWithId(m_seven);
    seven.exam_title = QStringLiteral("OPENER EXAMINATION");
    seven.exam_term = 0;
    StructureStore::updateClass(seven);
    // Each close names the next exam of the list with no term, as the dialog offered them.
    for (size_t i = 0; i < kTermlessYear2026.size(); ++i) {
        // Pass i closes entry i of the list and names entry i + 1. The last pass has no entry left
        // and names the ninth exam, the end of the third term.
        const char* next =
            i + 1 < kTermlessYear2026.size() ? std::get<0>(kTermlessYear2026[i + 1]) : "END OF TERM EXAMINATION";
        ExamService::closeExam(m_seven, {QLatin1String(next), QStringLiteral("2026"), 0});
        // Marks go in after the close because they belong to the exam just begun, which the next
        // pass has to be able to close. The first pass closes the fixture's marks, and the marks
        // of the last pass serve the close without a choice below.
        TestSchool::saveMarksInOrder(m_seven, {{"30", "30", "30"}});
    }
    ASSERT_EQ(ExamService::closedExams(m_seven).size(), 8u);
    ASSERT_EQ(StructureStore::classWithId(m_seven)->exam_title, "END OF TERM EXAMINATION");

    // The current exam has no term of its own. The two END OF TERM exams among the eight closed
    // ones place it in term 3, so the suggestion moves to 2027 and term 1; taken by itself, an end
    // of term with term 0 would give 2026 and term 0.
    const ExamTexts::Next offered = ExamService::suggestedNext(*StructureStore::classWithId(m_seven));
    EXPECT_EQ(offered.title, "OPENER EXAMINATION");
    EXPECT_EQ(offered.year, "2027");
    EXPECT_EQ(offered.term, 1);

    ExamService::closeExam(m_seven);
    seven = *StructureStore::classWithId(m_seven);
    EXPECT_EQ(seven.exam_title, "OPENER EXAMINATION");
    EXPECT_EQ(seven.exam_year, "2027");
    EXPECT_EQ(seven.exam_term, 1);
    // The closed exam keeps the term it printed: none.
    EXPECT_EQ(ExamService::closedExams(m_seven).front().term, 0);
}

// The heading joins title, term and year with " - " and leaves out whichever is empty or 0.
TEST(ExamHeading, TheTermStandsBetweenTitleAndYearWhereverTheHeadingIsMade)
{
    // The profile stands in only when the class has neither title nor year: an empty title beside
    // "2026" gives "Term 3 - 2026" without TERMINAL, and a title without a year does not borrow
    // 2025. The term comes from the class in either case, as in "TERMINAL - Term 2 - 2025".
    SchoolProfile profile;
    profile.exam_title = QStringLiteral("TERMINAL");
    profile.exam_year = QStringLiteral("2025");
    const struct {
        const char* title;
        const char* year;
        qint64 term;
        const char* heading;
    } cases[] = {
        {"MID-TERM EXAMINATION", "2026", 2, "MID-TERM EXAMINATION - Term 2 - 2026"},
        {"MID-TERM EXAMINATION", "2026", 0, "MID-TERM EXAMINATION - 2026"},
        {"MID-TERM EXAMINATION", "", 1, "MID-TERM EXAMINATION - Term 1"},
        {"MID-TERM EXAMINATION", "", 0, "MID-TERM EXAMINATION"},
        {"", "2026", 3, "Term 3 - 2026"},
        {"", "", 0, "TERMINAL - 2025"},
        {"", "", 2, "TERMINAL - Term 2 - 2025"},
    };
    for (const auto& c : cases) {
        SchoolClass schoolClass;
        schoolClass.exam_title = QLatin1String(c.title);
        schoolClass.exam_year = QLatin1String(c.year);
        schoolClass.exam_term = c.term;
        EXPECT_EQ(ExamTexts::heading(&schoolClass, profile), QLatin1String(c.heading));
    }
}

}  // namespace
