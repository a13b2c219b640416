#pragma once

#include <QtGlobal>
#include <optional>

// The weighted mean of marks given in tenths, worked exactly and rounded once, at the
// end, to the nearest tenth with halves up: marks 12.1 and 12.2 of equal weight give
// 12.2 (12.15), where adding and dividing doubles gives 12.149999… and 12.1.
//
// A mark can be put on another maximum first (a paper out of 100 counted in a subject
// out of 50 counts half its mark); that ratio is exact too. Marks are clamped to 0 to
// kMostTenths; a ratio is used only when both maxima are from 0.1 to kMostMaxTenths
// tenths, otherwise the mark counts as it is. Sums that would not fit the exact
// integers (only with many papers of different maxima) are worked in long double.
class WeightedMean {
public:
    static constexpr qint64 kMostTenths = 1'000'000'000;  // 100,000,000 marks
    static constexpr qint64 kMostMaxTenths = 1'000'000;   // a maximum of 100,000

    // Counts `markTenths` with `weight` (a whole number of any unit, from 0 up; 0 and
    // below count nothing), scaled by `toMaxTenths` / `fromMaxTenths`.
    void add(qint64 weight, qint64 markTenths, qint64 toMaxTenths = 1, qint64 fromMaxTenths = 1);
    // The mean in tenths, halves up; none when nothing of weight above 0 was added.
    std::optional<qint64> tenths() const;

private:
    __extension__ typedef __int128 Wide;
    // The weighted sum of the (scaled) marks is m_sum / m_divisor, reduced; m_weight
    // the sum of the weights.
    Wide m_sum = 0;
    Wide m_divisor = 1;
    Wide m_weight = 0;
    bool m_inexact = false;
    long double m_looseSum = 0;
    long double m_looseWeight = 0;
};
