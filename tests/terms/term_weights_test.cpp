// How a term's exams weigh in one pupil's mark: weights renormalised over the papers
// the pupil sat, the exams left out, the rounding of the weighted mean, and a pupil
// who sat nothing. Each row is one pupil's Mathematics over the term's exams; an
// English paper decides whether the pupil sat an exam at all.

#include "mark_sheet.h"
#include "terms/term_results.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

namespace {

struct WeightCase {
    const char* name;
    std::vector<std::optional<double>> weights;  // one per exam; none: not set
    std::vector<double> mathsMaxima;             // per exam; 0: the exam has no Mathematics
    QStringList maths;                           // the pupil's Mathematics per exam ("-": no row)
    QStringList english;                         // the pupil's English per exam (all "-": not sat)
    const char* expected;                        // Mathematics as the card prints it; nullptr: no term result
    std::vector<size_t> missed;                  // the exams Mathematics was missed in
    const char* overallGrade;
};

void PrintTo(const WeightCase& c, std::ostream* out) { *out << c.name; }

class TermWeights : public ::testing::TestWithParam<WeightCase> {};

TEST_P(TermWeights, WeighTheSatPapersOnly)
{
    const WeightCase& c = GetParam();
    std::vector<CountedExam> exams;
    for (size_t e = 0; e < c.weights.size(); ++e) {
        MarkSheet sheet;
        sheet.title = QStringLiteral("Exam %1").arg(e + 1);
        sheet.weight = c.weights[e];
        // English first in every other exam: subjects are matched by name, not place.
        const bool englishFirst = e % 2 == 1;
        QStringList texts;
        if (englishFirst) {
            sheet.subjects.push_back({QStringLiteral("English"), 50});
            texts << c.english[qsizetype(e)];
        }
        if (c.mathsMaxima[e] > 0) {
            // Names as typed in different years: case and spaces do not matter.
            sheet.subjects.push_back(
                {e % 2 ? QStringLiteral(" MATHEMATICS") : QStringLiteral("Mathematics"), c.mathsMaxima[e]});
            texts << c.maths[qsizetype(e)];
        }
        if (!englishFirst) {
            sheet.subjects.push_back({QStringLiteral("English"), 50});
            texts << c.english[qsizetype(e)];
        }
        sheet.marks[7] = texts;
        exams.push_back(sheet.counted(qint64(e) * 100 + 1));
    }

    const WeightedResult result = TermResults::ofTerm(exams, {7});
    const WeightedResult::Pupil* pupil = result.find(7);
    if (!c.expected) {
        EXPECT_EQ(pupil, nullptr);
        EXPECT_EQ(result.classSize(), 0);
        return;
    }
    ASSERT_NE(pupil, nullptr);
    size_t maths = result.subjects.size();
    for (size_t j = 0; j < result.subjects.size(); ++j) {
        if (result.subjects[j].name.trimmed().compare(QStringLiteral("Mathematics"), Qt::CaseInsensitive) == 0)
            maths = j;
    }
    ASSERT_LT(maths, result.subjects.size());
    EXPECT_EQ(result.subjects.size(), 2u) << "one Mathematics and one English across the term";
    EXPECT_EQ(subjectLine(pupil->subjects[maths]), QString::fromLatin1(c.expected));
    EXPECT_EQ(pupil->subjects[maths].missed, c.missed);
    EXPECT_EQ(pupil->summary.grade, QString::fromLatin1(c.overallGrade));
}

// The English papers, 30 each wherever sat, weigh 30.0 whatever the weights, so the
// overall grade is that of (Mathematics + 30.0) / 2.
INSTANTIATE_TEST_SUITE_P(
    Table, TermWeights,
    ::testing::Values(
        // (30 × 40 + 40 × 60) / 100 = 36.0.
        WeightCase{"forty_sixty", {40, 60}, {50, 50}, {"30", "40"}, {"30", "30"}, "36.0 B 1", {}, "B"},
        // No weights set: equal. (12.1 + 12.2) / 2 = 12.15, halves up: 12.2. Added and
        // halved as doubles it is 12.149999… and would print 12.1.
        WeightCase{
            "equal_until_set_halves_up", {{}, {}}, {50, 50}, {"12.1", "12.2"}, {"30", "30"}, "12.2 D 1", {}, "C"},
        // (0 + 0.1) / 2 = 0.05: the smallest half, up to 0.1.
        WeightCase{"smallest_half", {{}, {}}, {50, 50}, {"0", "0.1"}, {"30", "30"}, "0.1 E 1", {}, "D"},
        // 30.1 / 3 = 10.0333…: down to 10.0; 30.2 / 3 = 10.0666…: up to 10.1.
        WeightCase{
            "thirds_down", {{}, {}, {}}, {50, 50, 50}, {"10", "10", "10.1"}, {"30", "30", "30"}, "10.0 E 1", {}, "D"},
        WeightCase{
            "thirds_up", {{}, {}, {}}, {50, 50, 50}, {"10", "10.1", "10.1"}, {"30", "30", "30"}, "10.1 E 1", {}, "D"},
        // (10 × 30 + 10.5 × 70) / 100 = 10.35 exactly, up to 10.4.
        WeightCase{"thirty_seventy_half", {30, 70}, {50, 50}, {"10", "10.5"}, {"30", "30"}, "10.4 E 1", {}, "D"},
        // (0.3 × 10 + 44.8 × 90) / 100 = 40.35, up to 40.4; worked in doubles it is
        // 40.349999… and would print 40.3.
        WeightCase{"ten_ninety_half", {10, 90}, {50, 50}, {"0.3", "44.8"}, {"30", "30"}, "40.4 B 1", {}, "B"},
        // (40.9 × 1 + 41 × 1) / 2 = 40.95: up to 41.0, graded on the printed 41.0: A.
        WeightCase{"grade_of_the_printed_mark", {1, 1}, {50, 50}, {"40.9", "41"}, {"30", "30"}, "41.0 A 1", {}, "B"},
        // Midterm paper missed: the terminal's 40 alone (60 / 60), and the card says so.
        WeightCase{"missed_paper_renormalised", {40, 60}, {50, 50}, {"ABS", "40"}, {"30", "30"}, "40.0 B 1", {0}, "B"},
        WeightCase{"missed_heavier_paper", {40, 60}, {50, 50}, {"35", "ABS"}, {"30", "30"}, "35.0 B 1", {1}, "B"},
        // No mark row (a subject added after the pupil's marks were saved): missed too.
        WeightCase{"no_row_is_missed", {40, 60}, {50, 50}, {"-", "40"}, {"30", "30"}, "40.0 B 1", {0}, "B"},
        // Absent for the whole midterm (no rows, or every paper ABS): weighted over the terminal.
        WeightCase{"whole_exam_missed", {40, 60}, {50, 50}, {"-", "25"}, {"-", "30"}, "25.0 C 1", {0}, "C"},
        WeightCase{"whole_exam_absent", {40, 60}, {50, 50}, {"ABS", "25"}, {"ABS", "30"}, "25.0 C 1", {0}, "C"},
        // A midterm of marks that add to 0 printed no card: not sat, like the exam says.
        WeightCase{"zero_exam_not_sat", {40, 60}, {50, 50}, {"0", "25"}, {"0", "30"}, "25.0 C 1", {0}, "C"},
        // Mathematics missed in both exams the pupil sat: a missed paper of the term,
        // "ABS" with no place; the pupil is incomplete.
        WeightCase{"subject_never_sat", {40, 60}, {50, 50}, {"ABS", "-"}, {"30", "30"}, "ABS ABS -", {0, 1}, "INC."},
        // Sat nothing: no term result at all.
        WeightCase{"sat_nothing", {40, 60}, {50, 50}, {"-", "-"}, {"-", "-"}, nullptr, {}, ""},
        WeightCase{"every_paper_absent", {40, 60}, {50, 50}, {"ABS", "ABS"}, {"ABS", "ABS"}, nullptr, {}, ""},
        // A third exam the calendar does not plan weighs the mean of 40 and 60:
        // (30 × 40 + 40 × 60 + 50 × 50) / 150 = 6100 / 150 = 40.666…: 40.7.
        WeightCase{"unplanned_weighs_the_mean",
                   {40, 60, {}},
                   {50, 50, 50},
                   {"30", "40", "50"},
                   {"30", "30", "30"},
                   "40.7 B 1",
                   {},
                   "B"},
        // Weights need not add to 100: 1 and 2 are a third and two thirds.
        // (30 + 45 × 2) / 3 = 40.0.
        WeightCase{"shares_not_percent", {1, 2}, {50, 50}, {"30", "45"}, {"30", "30"}, "40.0 B 1", {}, "B"},
        // Weights with a decimal: (30 × 33.3 + 45 × 66.7) / 100 = 40.005, down to 40.0.
        WeightCase{"decimal_weights", {33.3, 66.7}, {50, 50}, {"30", "45"}, {"30", "30"}, "40.0 B 1", {}, "B"},
        // 30/30/40: (20 × 30 + 30 × 30 + 41 × 40) / 100 = 31.4.
        WeightCase{"thirty_thirty_forty",
                   {30, 30, 40},
                   {50, 50, 50},
                   {"20", "30", "41"},
                   {"30", "30", "30"},
                   "31.4 B 1",
                   {},
                   "C"},
        // An exam of weight 0 counts nothing and is not a missed paper.
        WeightCase{"weight_zero_left_out", {0, 60}, {50, 50}, {"10", "40"}, {"30", "30"}, "40.0 B 1", {}, "B"},
        WeightCase{"only_weight_zero_sat", {0, 60}, {50, 50}, {"10", "-"}, {"30", "-"}, nullptr, {}, ""},
        // Mathematics only in the midterm: weighted over it alone, missed nowhere.
        WeightCase{"subject_in_one_exam", {40, 60}, {50, 0}, {"30", "-"}, {"30", "30"}, "30.0 C 1", {}, "C"},
        // A paper out of 100 counts on the term's maximum of 50 (the last exam's):
        // 80 of 100 is 40 of 50; (40 × 40 + 40 × 60) / 100 = 40.0.
        WeightCase{"maximum_scaled", {40, 60}, {100, 50}, {"80", "40"}, {"30", "30"}, "40.0 B 1", {}, "B"},
        // 33.3 of 100 is 16.65 of 50, exactly: (16.65 + 20) / 2 = 18.325, down to 18.3.
        WeightCase{"maximum_scaled_exactly", {{}, {}}, {100, 50}, {"33.3", "20"}, {"30", "30"}, "18.3 D 1", {}, "C"}),
    [](const ::testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.name); });

}  // namespace
