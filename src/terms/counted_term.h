#pragma once

#include "terms/weighted_result.h"

#include <QString>
#include <optional>

// One term as it counts toward the year's result: its result and its weight. A pupil
// sat the term when the term gave the pupil a result; a subject counts when the
// pupil's term mark in it is not "ABS".
struct CountedTerm {
    QString title;
    std::optional<double> weight;  // none: not set (ResultWeights)
    WeightedResult result;
};
