/*
 * Sorts indexes instead of the values themselves, so that each place can be written back at its
 * value's own index.
 */
#include "terms/competition_ranking.h"

#include <algorithm>
#include <numeric>

std::vector<qint64> CompetitionRanking::positions(const std::vector<qint64>& tenths)
{
    std::vector<size_t> order(tenths.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return tenths[a] > tenths[b]; });
    std::vector<qint64> positions(tenths.size(), 0);
    for (size_t place = 0; place < order.size(); ++place) {
        const bool tiesAbove = place > 0 && tenths[order[place]] == tenths[order[place - 1]];
        // Values 900, 850, 850, 700 get places 1, 2, 2, 4.
        positions[order[place]] = tiesAbove ? positions[order[place - 1]] : qint64(place) + 1;
    }
    return positions;
}
