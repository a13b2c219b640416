#pragma once

#include <QtGlobal>
#include <vector>

// Standard competition ranking (1, 2, 2, 4), higher first, on values in tenths as the
// documents print them: two values that print alike tie, and the next value gets the
// place after all of them, as an exam's ranking in the records does.
class CompetitionRanking {
public:
    // The position of each value, in the values' own order: 1 plus the number of
    // values above it.
    static std::vector<qint64> positions(const std::vector<qint64>& tenths);
};
