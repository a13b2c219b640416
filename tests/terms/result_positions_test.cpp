// Places in a term's and a year's result: competition ranking (1, 2, 2, 4) on the
// tenths the card prints, so marks that print alike tie whatever their exact means; a
// subject missed everywhere has no place, and a pupil with no result is not counted.

#include "mark_sheet.h"
#include "terms/term_results.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

namespace {

struct PositionsCase {
    const char* name;
    bool year;  // false: the sittings are exams of a term; true: terms of a year, each of one exam
    std::vector<std::optional<double>> weights;
    // Per pupil (ids 1, 2, …), the Mathematics mark of each sitting; "-": that sitting
    // not sat at all. Every sitting sat has an English paper of 30 besides.
    std::vector<QStringList> maths;
    std::vector<qint64> mathsPlaces;    // 0: no place
    std::vector<qint64> overallPlaces;  // 0: no result
    qint64 classSize;
};

void PrintTo(const PositionsCase& c, std::ostream* out) { *out << c.name; }

CountedExam sitting(const PositionsCase& c, size_t s, std::optional<double> weight)
{
    MarkSheet sheet;
    sheet.title = QStringLiteral("Sitting %1").arg(s + 1);
    sheet.weight = weight;
    sheet.subjects = {{QStringLiteral("Mathematics"), 50}, {QStringLiteral("English"), 50}};
    for (size_t p = 0; p < c.maths.size(); ++p) {
        const QString maths = c.maths[p][qsizetype(s)];
        if (maths != QStringLiteral("-"))
            sheet.marks[qint64(p) + 1] = QStringList{maths, QStringLiteral("30")};
    }
    return sheet.counted(qint64(s) * 100 + 1);
}

class ResultPositions : public ::testing::TestWithParam<PositionsCase> {};

TEST_P(ResultPositions, RankOnPrintedTenths)
{
    const PositionsCase& c = GetParam();
    std::vector<qint64> ids;
    for (size_t p = 0; p < c.maths.size(); ++p)
        ids.push_back(qint64(p) + 1);

    WeightedResult result;
    if (c.year) {
        std::vector<CountedTerm> terms;
        for (size_t s = 0; s < c.weights.size(); ++s)
            terms.push_back({QStringLiteral("Term %1").arg(s + 1), c.weights[s],
                             TermResults::ofTerm({sitting(c, s, std::nullopt)}, ids)});
        result = TermResults::ofYear(terms, ids);
    } else {
        std::vector<CountedExam> exams;
        for (size_t s = 0; s < c.weights.size(); ++s)
            exams.push_back(sitting(c, s, c.weights[s]));
        result = TermResults::ofTerm(exams, ids);
    }

    ASSERT_EQ(result.subjects.size(), 2u);
    EXPECT_EQ(result.classSize(), c.classSize);
    std::vector<qint64> mathsPlaces;
    std::vector<qint64> overallPlaces;
    for (const qint64 id : ids) {
        const WeightedResult::Pupil* pupil = result.find(id);
        mathsPlaces.push_back(pupil ? pupil->subjects[0].position : 0);
        overallPlaces.push_back(pupil ? pupil->position : 0);
        if (pupil) {
            // English, 30 wherever sat, ties every pupil with a result at 1.
            EXPECT_EQ(pupil->subjects[1].position, 1) << "pupil " << id;
        }
    }
    EXPECT_EQ(mathsPlaces, c.mathsPlaces);
    EXPECT_EQ(overallPlaces, c.overallPlaces);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResultPositions,
    ::testing::Values(
        // 40/60: pupil 1 33.3 × 0.4 + 33.4 × 0.6 = 33.36, pupil 2 33.2 × 0.4 + 33.6 ×
        // 0.6 = 33.44: both print 33.4 and tie at 2, after 40.0 and before 30.0, which
        // is 4th; totals (+30) the same.
        PositionsCase{"term_ties_at_printed_tenths",
                      false,
                      {40, 60},
                      {{"33.3", "33.4"}, {"33.2", "33.6"}, {"40", "40"}, {"30", "30"}},
                      {2, 2, 1, 4},
                      {2, 2, 1, 4},
                      4},
        // Pupil 1 missed Mathematics in both exams: no place in it, yet ranked overall
        // by its total of 30.0 (0 for the missed subject). Pupil 4 sat nothing: no
        // result, not counted.
        PositionsCase{"term_missed_subject_and_no_result",
                      false,
                      {40, 60},
                      {{"ABS", "ABS"}, {"40", "40"}, {"20", "20"}, {"-", "-"}},
                      {0, 1, 2, 0},
                      {3, 1, 2, 0},
                      3},
        // Pupil 2 missed the midterm: 25 alone ties with pupil 1's 25 × 0.4 + 25 × 0.6,
        // in Mathematics and in the total (its English, too, is the terminal's alone),
        // both after pupil 3's 26 × 0.4 + 25 × 0.6 = 25.4.
        PositionsCase{"term_renormalised_tie",
                      false,
                      {40, 60},
                      {{"25", "25"}, {"-", "25"}, {"26", "25"}},
                      {2, 2, 1},
                      {2, 2, 1},
                      3},
        PositionsCase{
            "term_all_equal", false, {{}, {}}, {{"30", "20"}, {"20", "30"}, {"25", "25"}}, {1, 1, 1}, {1, 1, 1}, 3},
        // Terms weighing 40 and 60, each of one exam: 33.36 and 33.44 tie at 33.4;
        // pupil 3 45 × 0.4 + 10 × 0.6 = 24.0 ties with pupil 4, who missed the first
        // term and has 24.0 from the second alone.
        PositionsCase{"year_ties_at_printed_tenths",
                      true,
                      {40, 60},
                      {{"33.3", "33.4"}, {"33.2", "33.6"}, {"45", "10"}, {"-", "24"}},
                      {1, 1, 3, 3},
                      {1, 1, 3, 3},
                      4},
        // Term weights not set: equal. 30.5, 30.5, then pupil 3 who missed Mathematics
        // in term 1 with 30.0 from term 2; pupil 4 no result in either term.
        PositionsCase{"year_equal_weights",
                      true,
                      {{}, {}},
                      {{"30", "31"}, {"31", "30"}, {"ABS", "30"}, {"-", "-"}},
                      {1, 1, 3, 0},
                      {1, 1, 3, 0},
                      3}),
    [](const ::testing::TestParamInfo<PositionsCase>& info) { return std::string(info.param.name); });

}  // namespace
