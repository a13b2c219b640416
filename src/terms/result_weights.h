#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

// How much each exam counts in a term's result, or each term in a year's.
//
// A weight is a number from 0 to kMost with at most one decimal place; weights are
// shares and need not add to 100 (40 and 60, 30/30/40, or 1 and 2 all work: each
// counts its weight over the sum of the weights). None set: every exam weighs the
// same. Some set: an exam without a weight (one the calendar does not plan) weighs
// the mean of the weights set, so it counts like the term's others. An exam of
// weight 0 does not count at all: it is left out of the result, its subjects too.
class ResultWeights {
public:
    static constexpr double kMost = 1000;

    // '' when the weight can be used, otherwise the sentence shown for it: "Weights
    // must be 0-1000" for a value outside that range or not a number,
    // Grading::kOneDecimal for one with more than one decimal place.
    static QString problem(double weight);

    // '' when these weights make a result, otherwise the first weight's problem as
    // "The weight of <title>: <problem>.", or "Every weight is 0: at least one must be
    // above 0." when every weight set is 0. `titles` names the entries, in the same order.
    static QString problemOf(const std::vector<std::optional<double>>& weights, const std::vector<QString>& titles);

    // The weights as whole numbers in one common unit, in the given order, exact: none
    // set gives 1 each; otherwise a set weight is its tenths times the number of
    // weights set, and an unset one the sum of the set weights in tenths (their mean
    // in that unit). Throws WeightsRefusal with problemOf's sentence when it is not ''.
    static std::vector<qint64> units(const std::vector<std::optional<double>>& weights,
                                     const std::vector<QString>& titles);

    // The weights as the heading of a result shows them: a set weight as set, an
    // unset one the mean of those set, and 1 each when none is set. Throws as units.
    static std::vector<double> effective(const std::vector<std::optional<double>>& weights,
                                         const std::vector<QString>& titles);
};
