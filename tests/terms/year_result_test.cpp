// The year's result: the same arithmetic one level up, from the terms' results with
// the terms' weights, or one exam's result alone, which must be that exam's own
// figures as the marks save stores them.

#include "mark_sheet.h"
#include "marks/grading.h"
#include "marks/marks_service.h"
#include "store/marks_store.h"
#include "temp_database.h"
#include "terms/term_results.h"
#include "test_school.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

namespace {

const std::vector<MarkSheet::Subject> kYearSubjects{{QStringLiteral("Kiswahili"), 50},
                                                    {QStringLiteral("Mathematics"), 50}};

// Two terms of two exams each (40 and 60), worked by hand. Pupils: 1 Asha, 2 Bakari,
// 3 Chiku (joins the class after the second term's midterm), 4 Dotto (sits nothing).
//
// Term 1, midterm / terminal:
//   Asha    Kiswahili 30 / 40: 12 + 24 = 36.0    Mathematics 45 / 35: 18 + 21 = 39.0
//   Bakari  Kiswahili 20 / 30:  8 + 18 = 26.0    Mathematics ABS / ABS: ABS (missed in both)
// Term 2, midterm / annual:
//   Asha    Kiswahili 33 / 35.5: 13.2 + 21.3 = 34.5   Mathematics 40 / 41: 16 + 24.6 = 40.6
//   Bakari  Kiswahili 25 / 28:   10 + 16.8 = 26.8     Mathematics 30 / 33: 12 + 19.8 = 31.8
//   Chiku   Kiswahili - / 37:    37.0 (midterm missed) Mathematics - / 42.5: 42.5
std::vector<CountedTerm> twoTerms(const std::vector<qint64>& pupils)
{
    MarkSheet midterm1{QStringLiteral("MIDTERM"), 40, kYearSubjects, {{1, {"30", "45"}}, {2, {"20", "ABS"}}}};
    MarkSheet terminal{QStringLiteral("TERMINAL"), 60, kYearSubjects, {{1, {"40", "35"}}, {2, {"30", "ABS"}}}};
    MarkSheet midterm2{QStringLiteral("MIDTERM"), 40, kYearSubjects, {{1, {"33", "40"}}, {2, {"25", "30"}}}};
    MarkSheet annual{
        QStringLiteral("ANNUAL"), 60, kYearSubjects, {{1, {"35.5", "41"}}, {2, {"28", "33"}}, {3, {"37", "42.5"}}}};
    // The annual counts double in the year: weights 1 and 2.
    return {{QStringLiteral("Term 1"), 1, TermResults::ofTerm({midterm1.counted(1), terminal.counted(11)}, pupils)},
            {QStringLiteral("Term 2"), 2, TermResults::ofTerm({midterm2.counted(21), annual.counted(31)}, pupils)}};
}

TEST(YearResult, FromTwoTermsAsWorkedByHand)
{
    const std::vector<qint64> pupils{1, 2, 3, 4};
    const std::vector<CountedTerm> terms = twoTerms(pupils);

    // The terms themselves: Asha 36.0 + 39.0 = 75.0, 37.5 B; Bakari 26.0 + ABS = 26.0,
    // 13.0 and "INC." for the paper missed; Chiku and Dotto no result in term 1.
    const WeightedResult& term1 = terms[0].result;
    ASSERT_EQ(term1.classSize(), 2);
    EXPECT_EQ(subjectLine(term1.find(1)->subjects[1]), QStringLiteral("39.0 B 1"));
    EXPECT_EQ(pupilLine(*term1.find(1)), QStringLiteral("75.0 37.5 B 1"));
    EXPECT_EQ(subjectLine(term1.find(2)->subjects[1]), QStringLiteral("ABS ABS -"));
    EXPECT_EQ(term1.find(2)->subjects[1].missed, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(pupilLine(*term1.find(2)), QStringLiteral("26.0 13.0 INC. 2"));
    // Term 2: Asha 34.5 + 40.6 = 75.1, 37.55 -> 37.6 B; Bakari 26.8 + 31.8 = 58.6, 29.3 C;
    // Chiku 37.0 + 42.5 = 79.5, 39.75 -> 39.8 B. Places Chiku, Asha, Bakari.
    const WeightedResult& term2 = terms[1].result;
    ASSERT_EQ(term2.classSize(), 3);
    EXPECT_EQ(pupilLine(*term2.find(1)), QStringLiteral("75.1 37.6 B 2"));
    EXPECT_EQ(pupilLine(*term2.find(2)), QStringLiteral("58.6 29.3 C 3"));
    EXPECT_EQ(pupilLine(*term2.find(3)), QStringLiteral("79.5 39.8 B 1"));
    EXPECT_EQ(term2.find(3)->subjects[0].missed, (std::vector<size_t>{0}));

    // The year, terms weighing 1 and 2, from the terms' printed marks:
    //   Asha    Kiswahili (36.0 + 34.5 × 2) / 3 = 35.0 B   Mathematics (39.0 + 40.6 × 2) / 3 = 40.066… 40.1 B
    //   Bakari  Kiswahili (26.0 + 26.8 × 2) / 3 = 26.533… 26.5 C   Mathematics term 2 alone: 31.8 B
    //   Chiku   term 2 alone: Kiswahili 37.0 B, Mathematics 42.5 A
    // Totals 75.1, 58.3, 79.5; averages 37.55 -> 37.6 B, 29.15 -> 29.2 C, 39.75 -> 39.8 B.
    // Bakari is no longer incomplete: his Mathematics was sat in term 2.
    const WeightedResult year = TermResults::ofYear(terms, pupils);
    ASSERT_EQ(year.sittings.size(), 2u);
    EXPECT_EQ(year.sittings[1].title, QStringLiteral("Term 2"));
    EXPECT_EQ(year.sittings[1].weight, 2);
    ASSERT_EQ(year.subjects.size(), 2u);
    EXPECT_EQ(year.classSize(), 3);
    EXPECT_EQ(year.find(4), nullptr);

    const WeightedResult::Pupil* asha = year.find(1);
    const WeightedResult::Pupil* bakari = year.find(2);
    const WeightedResult::Pupil* chiku = year.find(3);
    ASSERT_TRUE(asha && bakari && chiku);
    EXPECT_EQ(subjectLine(asha->subjects[0]), QStringLiteral("35.0 B 2"));
    EXPECT_EQ(subjectLine(asha->subjects[1]), QStringLiteral("40.1 B 2"));
    EXPECT_EQ(pupilLine(*asha), QStringLiteral("75.1 37.6 B 2"));
    EXPECT_EQ(subjectLine(bakari->subjects[0]), QStringLiteral("26.5 C 3"));
    EXPECT_EQ(subjectLine(bakari->subjects[1]), QStringLiteral("31.8 B 3"));
    EXPECT_EQ(bakari->subjects[1].missed, (std::vector<size_t>{0}));
    EXPECT_EQ(pupilLine(*bakari), QStringLiteral("58.3 29.2 C 3"));
    EXPECT_EQ(subjectLine(chiku->subjects[0]), QStringLiteral("37.0 B 1"));
    EXPECT_EQ(subjectLine(chiku->subjects[1]), QStringLiteral("42.5 A 1"));
    EXPECT_EQ(chiku->sat, (std::vector<size_t>{1}));
    EXPECT_EQ(chiku->subjects[0].missed, (std::vector<size_t>{0}));
    EXPECT_EQ(pupilLine(*chiku), QStringLiteral("79.5 39.8 B 1"));
}

TEST(YearResult, FromOneExamIsThatExamsOwnFigures)
{
    TempDatabase db;
    TestSchool school;
    const qint64 classId = school.addClass(QStringLiteral("Standard 7"), {}, {50, 50, 100});
    const std::vector<SchoolSubject> subjects = school.subjects(classId);
    // A tie, a paper missed, a subject out of 100, a pupil whose fields were all left
    // empty (rows of 0, no card) and one never given marks.
    const std::vector<QStringList> typed{
        typedMarks({"40", "41.5", "40"}), typedMarks({"41.5", "40", "40"}), typedMarks({"ABS", "45", "80"}),
        typedMarks({"12.3", "0", "7.7"}), typedMarks({"", "", ""}),
    };
    std::vector<qint64> ids;
    std::vector<StudentRecord> pupils;
    for (size_t i = 0; i <= typed.size(); ++i) {
        pupils.push_back(school.addPupil(qint64(i) + 1, QStringLiteral("Pupil%1").arg(i), QStringLiteral("S"),
                                         QStringLiteral("Standard 7")));
        ids.push_back(*pupils.back().id);
        if (i < typed.size())
            MarksService::saveStudentMarks(pupils.back(), subjects, typed[i]);
    }

    CountedExam exam;
    exam.title = QStringLiteral("ANNUAL EXAMINATION");
    exam.weight = 0;  // a weight of its own plays no part in a year made from it alone
    exam.subjects = subjects;
    exam.marks = MarksStore::classMarks(classId);
    const WeightedResult year = TermResults::ofExam(exam, ids);

    // Those the exam printed a card for: the first four.
    ASSERT_EQ(year.classSize(), 4);
    for (size_t i = 0; i < pupils.size(); ++i) {
        const StudentRecord stored = TestSchool::pupil(ids[i]);
        const WeightedResult::Pupil* result = year.find(ids[i]);
        if (!stored.hasMarks()) {
            EXPECT_EQ(result, nullptr) << "pupil " << i;
            continue;
        }
        ASSERT_NE(result, nullptr) << "pupil " << i;
        EXPECT_EQ(result->summary.totalTenths, Grading::tenths(stored.total)) << "pupil " << i;
        EXPECT_EQ(result->summary.average, stored.average) << "pupil " << i;
        EXPECT_EQ(result->summary.grade, stored.overall_grade) << "pupil " << i;
        EXPECT_EQ(result->position, stored.overall_position) << "pupil " << i;
        const auto rows = TestSchool::markRows(ids[i]);
        ASSERT_EQ(rows.size(), subjects.size());
        for (size_t j = 0; j < rows.size(); ++j) {
            const auto& [subjectId, marks, grade, position] = rows[j];
            const WeightedResult::SubjectResult& subject = result->subjects[j];
            if (grade == Grading::kAbsent) {
                EXPECT_TRUE(subject.absent()) << "pupil " << i << " subject " << j;
            } else {
                EXPECT_EQ(subject.tenths, Grading::tenths(marks)) << "pupil " << i << " subject " << j;
                EXPECT_EQ(subject.grade, grade) << "pupil " << i << " subject " << j;
            }
            EXPECT_EQ(subject.position, position) << "pupil " << i << " subject " << j;
        }
    }
    // And what those figures are: 125.0 with a paper missed leads (41.7, "INC."),
    // then 121.5 twice (40.5, B), then 20.0 (6.7, E).
    EXPECT_EQ(pupilLine(*year.find(ids[2])), QStringLiteral("125.0 41.7 INC. 1"));
    EXPECT_EQ(pupilLine(*year.find(ids[0])), QStringLiteral("121.5 40.5 B 2"));
    EXPECT_EQ(pupilLine(*year.find(ids[1])), QStringLiteral("121.5 40.5 B 2"));
    EXPECT_EQ(pupilLine(*year.find(ids[3])), QStringLiteral("20.0 6.7 E 4"));
}

}  // namespace
