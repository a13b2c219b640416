/*
 * Checks a result's weights and turns them into whole units for the arithmetic and doubles for the
 * headings. problemOf runs problem on each weight set, then judges them together. units and
 * effective both start with it and throw its sentence, so neither goes on with weights it refuses.
 */
#include "terms/result_weights.h"

#include "marks/grading.h"
#include "terms/weights_refusal.h"

#include <cmath>

QString ResultWeights::problem(double weight)
{
    // NaN fails both comparisons, so it is refused with the values out of range.
    if (!(weight >= 0 && weight <= kMost))
        return QStringLiteral("Weights must be 0-") + QString::number(kMost);
    if (!Grading::hasAtMostOneDecimal(weight))
        return Grading::kOneDecimal;
    return {};
}

QString ResultWeights::problemOf(const std::vector<std::optional<double>>& weights, const std::vector<QString>& titles)
{
    bool anySet = false;
    bool anyAboveZero = false;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (!weights[i])
            continue;
        const QString found = problem(*weights[i]);
        if (!found.isEmpty()) {
            // A title that is missing or blank, or a list shorter than the weights, falls back to
            // "an exam".
            const QString title = i < titles.size() ? titles[i].trimmed() : QString();
            return QStringLiteral("The weight of ") + (title.isEmpty() ? QStringLiteral("an exam") : title) +
                   QStringLiteral(": ") + found + QLatin1Char('.');
        }
        anySet = true;
        anyAboveZero = anyAboveZero || *weights[i] > 0;
    }
    // A single weight of 0 beside an unset one is refused too, since the unset one would take a
    // mean of 0.
    if (anySet && !anyAboveZero)
        return QStringLiteral("Every weight is 0: at least one must be above 0.");
    return {};
}

std::vector<qint64> ResultWeights::units(const std::vector<std::optional<double>>& weights,
                                         const std::vector<QString>& titles)
{
    const QString refusal = problemOf(weights, titles);
    if (!refusal.isEmpty())
        throw WeightsRefusal(refusal);
    qint64 setCount = 0;
    qint64 setTenths = 0;
    for (const std::optional<double>& weight : weights) {
        if (weight) {
            ++setCount;
            setTenths += Grading::tenths(*weight);
        }
    }
    std::vector<qint64> units;
    units.reserve(weights.size());
    for (const std::optional<double>& weight : weights) {
        // Weights 40, none and 20 give setCount 2 and setTenths 600, so the units are 800, 600 and
        // 400: the shares of 40, 30 and 20 without a division that could round.
        if (setCount == 0)
            units.push_back(1);
        else
            units.push_back(weight ? Grading::tenths(*weight) * setCount : setTenths);
    }
    return units;
}

std::vector<double> ResultWeights::effective(const std::vector<std::optional<double>>& weights,
                                             const std::vector<QString>& titles)
{
    const QString refusal = problemOf(weights, titles);
    if (!refusal.isEmpty())
        throw WeightsRefusal(refusal);
    qint64 setTenths = 0;
    qint64 setCount = 0;
    for (const std::optional<double>& weight : weights) {
        if (weight) {
            setTenths += Grading::tenths(*weight);
            ++setCount;
        }
    }
    // One division of exact tenths: the mean of 40.1 and 40.2 is the double 40.15.
    const double mean = setCount == 0 ? 1.0 : double(setTenths) / (10.0 * double(setCount));
    std::vector<double> effective;
    effective.reserve(weights.size());
    // The same 40, none and 20 show as 40, 30 and 20 here.
    for (const std::optional<double>& weight : weights)
        effective.push_back(setCount == 0 ? 1.0 : weight.value_or(mean));
    return effective;
}
