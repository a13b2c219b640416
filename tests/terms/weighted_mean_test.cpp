// The weighted mean is exact and rounded once, halves up, whatever the weights and
// maxima; nothing of weight 0 counts, and sums too large for exact integers still
// give the mean.

#include "terms/weighted_mean.h"

#include <gtest/gtest.h>

namespace {

struct Paper {
    qint64 weight;
    qint64 markTenths;
    qint64 toMaxTenths = 1;
    qint64 fromMaxTenths = 1;
};

struct MeanCase {
    const char* name;
    std::vector<Paper> papers;
    std::optional<qint64> expected;  // tenths; none: no mean
};

void PrintTo(const MeanCase& c, std::ostream* out) { *out << c.name; }

class Mean : public ::testing::TestWithParam<MeanCase> {};

TEST_P(Mean, IsExactAndRoundedOnce)
{
    WeightedMean mean;
    for (const Paper& paper : GetParam().papers)
        mean.add(paper.weight, paper.markTenths, paper.toMaxTenths, paper.fromMaxTenths);
    EXPECT_EQ(mean.tenths(), GetParam().expected);
}

// Fourteen papers whose maxima are different primes in tenths (99.7, 99.1, …): their
// common multiple is far beyond any exact integer, so the mean is worked loosely.
std::vector<Paper> primeMaxima(bool onlyFirstFull)
{
    const qint64 primes[] = {997, 991, 983, 977, 971, 967, 953, 947, 941, 937, 929, 919, 911, 907};
    std::vector<Paper> papers;
    for (const qint64 prime : primes)
        papers.push_back({1, onlyFirstFull && !papers.empty() ? 0 : prime, 500, prime});
    return papers;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Mean,
    ::testing::Values(MeanCase{"nothing", {}, std::nullopt}, MeanCase{"only_weight_zero", {{0, 300}}, std::nullopt},
                      MeanCase{"one_paper", {{60, 417}}, 417},
                      // 12.15 up to 12.2, 0.05 up to 0.1: halves go up.
                      MeanCase{"half_up", {{1, 121}, {1, 122}}, 122}, MeanCase{"smallest_half_up", {{1, 0}, {1, 1}}, 1},
                      // 10.0333… down, 10.0666… up.
                      MeanCase{"third_down", {{1, 100}, {1, 100}, {1, 101}}, 100},
                      MeanCase{"two_thirds_up", {{1, 100}, {1, 101}, {1, 101}}, 101},
                      // 40/60 never meets a half: 33.36 up, 33.14 down.
                      MeanCase{"forty_sixty_up", {{40, 333}, {60, 334}}, 334},
                      MeanCase{"forty_sixty_down", {{40, 332}, {60, 331}}, 331},
                      // (0.3 × 10 + 44.8 × 90) / 100 = 40.35: 40.4, where doubles give 40.349999….
                      MeanCase{"ten_ninety_half", {{10, 3}, {90, 448}}, 404},
                      // 40.005 down; 40.04995, 40.05 and 40.05005 about the half.
                      MeanCase{"just_above_a_whole", {{333, 300}, {667, 450}}, 400},
                      MeanCase{"just_below_a_half", {{1001, 400}, {999, 401}}, 400},
                      MeanCase{"exact_half", {{1000, 400}, {1000, 401}}, 401},
                      MeanCase{"just_above_a_half", {{999, 400}, {1001, 401}}, 401},
                      MeanCase{"weight_zero_left_out", {{0, 100}, {60, 400}}, 400},
                      MeanCase{"weight_below_zero_left_out", {{-5, 300}, {1, 100}}, 100},
                      // A mark below 0 (no paper has one) counts as 0: (0 + 10.0) / 2.
                      MeanCase{"mark_below_zero_is_zero", {{1, -50}, {1, 100}}, 50},
                      // 33.3 of 100 is 16.65 of 50: (16.65 + 20.0) / 2 = 18.325 down, (16.65 + 20.1)
                      // / 2 = 18.375 up.
                      MeanCase{"scaled_down", {{1, 333, 500, 1000}, {1, 200, 500, 500}}, 183},
                      MeanCase{"scaled_up", {{1, 333, 500, 1000}, {1, 201, 500, 500}}, 184},
                      // 37.5 of 37.5 on a maximum of 50 is 50.0; thirds of maxima stay exact.
                      MeanCase{"scaled_full_marks", {{1, 375, 500, 375}}, 500},
                      MeanCase{"scaled_thirds", {{1, 100, 500, 300}, {1, 100, 500, 300}}, 167},
                      // A maximum of 0 (no ratio) counts the mark as it is.
                      MeanCase{"unusable_maximum", {{1, 300, 500, 0}}, 300},
                      MeanCase{"huge_maximum", {{1, 300, 500, 1'000'000'000}}, 300},
                      // Full marks in every paper are 50.0 on a maximum of 50; the first alone full
                      // is 50.0 / 14 = 3.571…: 3.6.
                      MeanCase{"beyond_exact_full", primeMaxima(false), 500},
                      MeanCase{"beyond_exact_one_full", primeMaxima(true), 36},
                      // The largest marks and weights the arithmetic takes stay exact.
                      MeanCase{"largest",
                               {{1'000'000, WeightedMean::kMostTenths}, {1'000'000, WeightedMean::kMostTenths - 1}},
                               WeightedMean::kMostTenths}),
    [](const ::testing::TestParamInfo<MeanCase>& info) { return std::string(info.param.name); });

}  // namespace
