// A class of five pupils worked by hand, as a teacher fills in the term's results
// sheet: Mathematics, English and Science, the midterm weighing 40 and the terminal
// examination 60, every subject out of 50.
//
// The marks (midterm / terminal) and the weighted marks, 0.4 × midterm + 0.6 ×
// terminal, rounded once to a tenth (halves up):
//
// Mathematics
//   1 Amina     40   / 45     16   + 27    = 43.0
//   2 Baraka    38   / 42     15.2 + 25.2  = 40.4
//   3 Chausiku  30.5 / 35.1   12.2 + 21.06 = 33.26 -> 33.3
//   4 Daudi     ABS  / 44     missed: 44 × 60 / 60 = 44.0 (the terminal alone)
//   5 Eliya     20   / 25      8   + 15    = 23.0
// English
//   1 Amina     35   / 38     14   + 22.8  = 36.8
//   2 Baraka    40   / 39     16   + 23.4  = 39.4
//   3 Chausiku  33.3 / 37.4   13.32 + 22.44 = 35.76 -> 35.8
//   4 Daudi     36   / 40     14.4 + 24    = 38.4
//   5 Eliya     27.1 / 31     10.84 + 18.6 = 29.44 -> 29.4
// Science
//   1 Amina     44   / 39.6   17.6 + 23.76 = 41.36 -> 41.4
//   2 Baraka    40   / 42.4   16   + 25.44 = 41.44 -> 41.4
//   3 Chausiku  37   / 36     14.8 + 21.6  = 36.4
//   4 Daudi     40.2 / 40.7   16.08 + 24.42 = 40.5
//   5 Eliya     25.5 / 27.3   10.2 + 16.38 = 26.58 -> 26.6
//
// Grades on the 50-mark scale (A from 41, B 31, C 21, D 11):
//   Mathematics A B B A C; English B B B B C; Science A A B B C.
// Places (competition ranking on the printed marks):
//   Mathematics 44.0 Daudi 1, 43.0 Amina 2, 40.4 Baraka 3, 33.3 Chausiku 4, 23.0 Eliya 5
//   English     39.4 Baraka 1, 38.4 Daudi 2, 36.8 Amina 3, 35.8 Chausiku 4, 29.4 Eliya 5
//   Science     41.4 Amina and Baraka 1 (41.36 and 41.44 both print 41.4), 40.5 Daudi 3,
//               36.4 Chausiku 4, 26.6 Eliya 5
// Totals (the printed marks added), averages (total / 3, to a tenth) and grades:
//   Amina    43.0 + 36.8 + 41.4 = 121.2   40.4          B
//   Baraka   40.4 + 39.4 + 41.4 = 121.2   40.4          B
//   Chausiku 33.3 + 35.8 + 36.4 = 105.5   35.166… 35.2  B
//   Daudi    44.0 + 38.4 + 40.5 = 122.9   40.966… 41.0  A (the grade of the printed 41.0)
//   Eliya    23.0 + 29.4 + 26.6 =  79.0   26.333… 26.3  C
// Overall places by total: Daudi 1, Amina and Baraka 2, Chausiku 4, Eliya 5. (Added
// unrounded, Amina's 121.16 and Baraka's 121.24 would not tie; the sheet prints and
// adds 41.4 for both.)

#include "mark_sheet.h"
#include "terms/term_results.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

namespace {

const std::vector<MarkSheet::Subject> kSubjects{
    {QStringLiteral("Mathematics"), 50}, {QStringLiteral("English"), 50}, {QStringLiteral("Science"), 50}};

std::vector<CountedExam> handWorkedTerm()
{
    MarkSheet midterm{QStringLiteral("MIDTERM TEST"), 40, kSubjects, {}};
    midterm.marks = {{1, {"40", "35", "44"}},
                     {2, {"38", "40", "40"}},
                     {3, {"30.5", "33.3", "37"}},
                     {4, {"ABS", "36", "40.2"}},
                     {5, {"20", "27.1", "25.5"}}};
    MarkSheet terminal{QStringLiteral("TERMINAL EXAMINATION"), 60, kSubjects, {}};
    terminal.marks = {{1, {"45", "38", "39.6"}},
                      {2, {"42", "39", "42.4"}},
                      {3, {"35.1", "37.4", "36"}},
                      {4, {"44", "40", "40.7"}},
                      {5, {"25", "31", "27.3"}}};
    return {midterm.counted(11), terminal.counted(21)};
}

struct HandWorkedPupil {
    qint64 id;
    QStringList subjects;  // subjectLine of Mathematics, English, Science
    const char* overall;   // pupilLine: total, average, grade, place
    std::vector<size_t> mathsMissed;
};

TEST(HandWorkedTerm, EveryFigureAsTheTeacherWorksIt)
{
    const WeightedResult result = TermResults::ofTerm(handWorkedTerm(), {1, 2, 3, 4, 5});

    ASSERT_EQ(result.sittings.size(), 2u);
    EXPECT_EQ(result.sittings[0].title, QStringLiteral("MIDTERM TEST"));
    EXPECT_EQ(result.sittings[0].weight, 40);
    EXPECT_EQ(result.sittings[1].weight, 60);
    ASSERT_EQ(result.subjects.size(), 3u);
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(result.subjects[j].name, kSubjects[j].name);
        EXPECT_EQ(result.subjects[j].maxTenths, 500);
        EXPECT_EQ(result.subjects[j].inSitting, (std::vector<bool>{true, true}));
    }

    const std::vector<HandWorkedPupil> expected{
        {1, {"43.0 A 2", "36.8 B 3", "41.4 A 1"}, "121.2 40.4 B 2", {}},
        {2, {"40.4 B 3", "39.4 B 1", "41.4 A 1"}, "121.2 40.4 B 2", {}},
        {3, {"33.3 B 4", "35.8 B 4", "36.4 B 4"}, "105.5 35.2 B 4", {}},
        {4, {"44.0 A 1", "38.4 B 2", "40.5 B 3"}, "122.9 41.0 A 1", {0}},
        {5, {"23.0 C 5", "29.4 C 5", "26.6 C 5"}, "79.0 26.3 C 5", {}},
    };
    ASSERT_EQ(result.classSize(), 5);
    for (const HandWorkedPupil& want : expected) {
        const WeightedResult::Pupil* pupil = result.find(want.id);
        ASSERT_NE(pupil, nullptr) << want.id;
        QStringList lines;
        for (const WeightedResult::SubjectResult& subject : pupil->subjects)
            lines << subjectLine(subject);
        EXPECT_EQ(lines, want.subjects) << "pupil " << want.id;
        EXPECT_EQ(pupilLine(*pupil), QString::fromLatin1(want.overall)) << "pupil " << want.id;
        // Daudi missed the midterm's Mathematics only; the card says so there alone.
        EXPECT_EQ(pupil->subjects[0].missed, want.mathsMissed) << "pupil " << want.id;
        EXPECT_TRUE(pupil->subjects[1].missed.empty());
        EXPECT_TRUE(pupil->subjects[2].missed.empty());
        EXPECT_EQ(pupil->sat, (std::vector<size_t>{0, 1})) << "pupil " << want.id;
    }
    // The figures are exact, so the stored tenths are what the card prints.
    EXPECT_EQ(result.find(4)->summary.totalTenths, 1229);
    EXPECT_EQ(result.find(4)->summary.average, 41.0);
}

TEST(HandWorkedTerm, TheSameWhateverTheOrderOfPupilsAndRows)
{
    std::vector<CountedExam> exams = handWorkedTerm();
    for (CountedExam& exam : exams)
        std::reverse(exam.marks.begin(), exam.marks.end());
    const WeightedResult forward = TermResults::ofTerm(handWorkedTerm(), {1, 2, 3, 4, 5});
    const WeightedResult backward = TermResults::ofTerm(exams, {5, 4, 3, 2, 1, 3});
    ASSERT_EQ(backward.classSize(), 5);
    EXPECT_EQ(backward.pupils.front().id, 5) << "results come in the order the pupils were given";
    for (const WeightedResult::Pupil& pupil : forward.pupils) {
        const WeightedResult::Pupil* other = backward.find(pupil.id);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(pupilLine(*other), pupilLine(pupil));
        for (size_t j = 0; j < pupil.subjects.size(); ++j)
            EXPECT_EQ(subjectLine(other->subjects[j]), subjectLine(pupil.subjects[j]));
    }
}

}  // namespace
