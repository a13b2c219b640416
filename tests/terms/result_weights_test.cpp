// How weights count: equal until set, an unplanned exam like the others, shares that
// need not add to 100, and the weights no result can be made from refused in words.

#include "mark_sheet.h"
#include "terms/result_weights.h"
#include "terms/term_results.h"
#include "terms/weights_refusal.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Checks ResultWeights and its use by TermResults through two tables and one plain test. Accepted
// rows go through problemOf, units and effective with the same weights and titles, so the three
// must agree on one input. Refused rows go through problemOf and then TermResults::ofTerm, which
// must throw a WeightsRefusal with the same words. The last test checks problem, which judges one
// weight without a title.
struct WeightsCase {
    const char* name;
    std::vector<std::optional<double>> weights;
    std::vector<qint64> units;
    std::vector<double> effective;
};

// GoogleTest finds this by argument type and prints the row's name in failure messages instead of
// the struct's raw bytes.
void PrintTo(const WeightsCase& c, std::ostream* out) { *out << c.name; }

class Weights : public ::testing::TestWithParam<WeightsCase> {};

TEST_P(Weights, CountInOneExactUnit)
{
    const WeightsCase& c = GetParam();
    const std::vector<QString> titles(c.weights.size(), QStringLiteral("Exam"));
    EXPECT_EQ(ResultWeights::problemOf(c.weights, titles), QString());
    EXPECT_EQ(ResultWeights::units(c.weights, titles), c.units);
    // Doubles are compared exactly here, so the unplanned 40.15 must come out as the very double
    // the literal gives, not merely close to it.
    EXPECT_EQ(ResultWeights::effective(c.weights, titles), c.effective);
}

// With k weights set, a set weight counts tenths × k and an unset one counts the sum of the set
// tenths. For 40.1, 40.2 and none: 401 × 2, 402 × 2 and 401 + 402 = 803, which is 40.15 × 20.
INSTANTIATE_TEST_SUITE_P(
    Table, Weights,
    ::testing::Values(WeightsCase{"none_set", {{}, {}, {}}, {1, 1, 1}, {1, 1, 1}},
                      // Set weights in tenths times the number set: 400 × 2, 600 × 2.
                      WeightsCase{"forty_sixty", {40, 60}, {800, 1200}, {40, 60}},
                      // The unplanned exam weighs the mean, 50: in the unit, 400 + 600.
                      WeightsCase{"unplanned", {40, 60, {}}, {800, 1200, 1000}, {40, 60, 50}},
                      // A mean that is no tenth (40.15) stays exact in the unit.
                      WeightsCase{"mean_between_tenths", {40.1, 40.2, {}}, {802, 804, 803}, {40.1, 40.2, 40.15}},
                      WeightsCase{"zero_counts_nothing", {0, 60}, {0, 1200}, {0, 60}},
                      WeightsCase{"largest", {1000, 0.1}, {20000, 2}, {1000, 0.1}}),
    [](const ::testing::TestParamInfo<WeightsCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    // At most two weights per row: the test indexes a list of two titles by the weight's place.
    std::vector<std::optional<double>> weights;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedWeights : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedWeights, AreNamedAndComputeNothing)
{
    const RefusedCase& c = GetParam();
    const std::vector<QString> titles{QStringLiteral("MIDTERM"), QStringLiteral("TERMINAL")};
    EXPECT_EQ(ResultWeights::problemOf(c.weights, titles), QString::fromUtf8(c.message));

    std::vector<CountedExam> exams;
    for (size_t e = 0; e < c.weights.size(); ++e) {
        MarkSheet sheet;
        sheet.title = titles[e];
        sheet.weight = c.weights[e];
        // One subject with an ordinary mark of 40 out of 50, so that the weights are the only
        // reason to refuse.
        sheet.subjects = {{QStringLiteral("Mathematics"), 50}};
        sheet.marks[1] = QStringList{QStringLiteral("40")};
        exams.push_back(sheet.counted(qint64(e) * 10 + 1));
    }
    try {
        TermResults::ofTerm(exams, {1});
        // Reached only when ofTerm returns normally; without it a row that was wrongly accepted
        // would pass in silence.
        ADD_FAILURE() << "weights accepted";
    } catch (const WeightsRefusal& refusal) {
        EXPECT_EQ(refusal.message(), QString::fromUtf8(c.message));
    }
}

// NaN has its own row because every ordered comparison with it is false, so a plain below-0 or
// above-1000 test would let it through. In two_decimals both weights are at fault and the first is
// named. In zero_and_unplanned the unset weight takes the mean of the set ones, which is 0 too.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedWeights,
    ::testing::Values(RefusedCase{"below_zero", {-5, 60}, "The weight of MIDTERM: Weights must be 0-1000."},
                      RefusedCase{"above_most", {40, 1000.1}, "The weight of TERMINAL: Weights must be 0-1000."},
                      RefusedCase{"not_a_number", {std::nan(""), 60}, "The weight of MIDTERM: Weights must be 0-1000."},
                      RefusedCase{"infinite",
                                  {40, std::numeric_limits<double>::infinity()},
                                  "The weight of TERMINAL: Weights must be 0-1000."},
                      RefusedCase{
                          "two_decimals", {33.33, 66.67}, "The weight of MIDTERM: Use at most one decimal place."},
                      RefusedCase{"all_zero", {0, 0}, "Every weight is 0: at least one must be above 0."},
                      RefusedCase{"zero_and_unplanned", {0, {}}, "Every weight is 0: at least one must be above 0."}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Both ends of the range are accepted. Here the text has no title and no full stop, which
// problemOf's messages do have.
TEST(WeightProblem, NamesTheFieldsFault)
{
    EXPECT_EQ(ResultWeights::problem(0), QString());
    EXPECT_EQ(ResultWeights::problem(1000), QString());
    EXPECT_EQ(ResultWeights::problem(37.5), QString());
    EXPECT_EQ(ResultWeights::problem(-0.1), QStringLiteral("Weights must be 0-1000"));
    EXPECT_EQ(ResultWeights::problem(12.25), QStringLiteral("Use at most one decimal place"));
}

}  // namespace
