/*
 * Keeps each weighted sum twice: as a reduced 128-bit fraction and as a long double. add() feeds
 * both until an exact step overflows; after that only the long double sums grow, and tenths()
 * divides those instead of the fraction.
 */
#include "terms/weighted_mean.h"

#include <algorithm>
#include <cmath>

namespace {

template <typename T>
T gcdOf(T a, T b)
{
    while (b != 0) {
        const T rest = a % b;
        a = b;
        b = rest;
    }
    return a < 0 ? -a : a;
}

}  // namespace

void WeightedMean::add(qint64 weight, qint64 markTenths, qint64 toMaxTenths, qint64 fromMaxTenths)
{
    if (weight <= 0)
        return;
    const qint64 mark = std::clamp<qint64>(markTenths, 0, kMostTenths);
    const auto usable = [](qint64 max) { return max > 0 && max <= kMostMaxTenths; };
    qint64 to = 1;
    qint64 from = 1;
    // Maxima that are equal or out of range leave the ratio at 1 / 1. For 500 over 1000 the common
    // divisor is 500, so a mark of 300 counts 300 * 1 / 2 = 150.
    if (usable(toMaxTenths) && usable(fromMaxTenths) && toMaxTenths != fromMaxTenths) {
        const qint64 common = gcdOf(toMaxTenths, fromMaxTenths);
        to = toMaxTenths / common;
        from = fromMaxTenths / common;
    }
    // Fed before the m_inexact check, since these sums must already hold every earlier mark when
    // the exact ones give out.
    m_looseSum += (long double)(weight) * (long double)(mark) * (long double)(to) / (long double)(from);
    m_looseWeight += (long double)(weight);
    if (m_inexact)
        return;

    // m_sum / m_divisor + weight * mark * to / from, over the least common divisor.
    const Wide shared = gcdOf<Wide>(m_divisor, from);
    Wide left = 0;
    Wide right = 0;
    Wide divisor = 0;
    Wide sum = 0;
    Wide totalWeight = 0;
    // The results go to locals, so an overflow leaves the members without this mark; m_inexact
    // then keeps tenths() from using them.
    const bool overflow = __builtin_mul_overflow(m_sum, Wide(from) / shared, &left) ||
                          __builtin_mul_overflow(Wide(weight) * mark * to, m_divisor / shared, &right) ||
                          __builtin_add_overflow(left, right, &sum) ||
                          __builtin_mul_overflow(m_divisor / shared, Wide(from), &divisor) ||
                          __builtin_add_overflow(m_weight, Wide(weight), &totalWeight);
    if (overflow) {
        m_inexact = true;
        return;
    }
    const Wide reduce = sum == 0 ? divisor : gcdOf(sum, divisor);
    m_sum = sum / reduce;
    m_divisor = divisor / reduce;
    m_weight = totalWeight;
}

std::optional<qint64> WeightedMean::tenths() const
{
    if (m_looseWeight <= 0)
        return std::nullopt;
    // The mean is m_sum / (m_divisor * m_weight); adding half and taking the floor
    // rounds halves up. Every part is from 0 up, so integer division is the floor.
    Wide below = 0;
    Wide twiceSum = 0;
    Wide twiceBelow = 0;
    Wide numerator = 0;
    // Marks 121 and 122 of weight 1 give sum 243 and below 2, so (486 + 2) / 4 = 122.
    if (!m_inexact && !__builtin_mul_overflow(m_divisor, m_weight, &below) &&
        !__builtin_mul_overflow(m_sum, Wide(2), &twiceSum) && !__builtin_mul_overflow(below, Wide(2), &twiceBelow) &&
        !__builtin_add_overflow(twiceSum, below, &numerator))
        return qint64(numerator / twiceBelow);
    return qint64(std::floor(m_looseSum / m_looseWeight + 0.5L));
}
