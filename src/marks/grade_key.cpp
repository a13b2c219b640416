/*
 * Groups a class's subjects by maximum and works out which marks earn each grade under it.
 * linesFor drives the work: maxTenthsOf turns a maximum into the whole tenths it groups by, and
 * bandsFor cuts Grading's bands to that limit. Ranges stay integers until rangeText and maxText
 * format them through tenthsText.
 */
#include "marks/grade_key.h"

#include "marks/grading.h"

#include <algorithm>
#include <cmath>

QString GradeKey::Band::rangeText() const
{
    if (!lowestTenths || !highestTenths)
        return QStringLiteral("\u2013");
    return tenthsText(*lowestTenths) + QStringLiteral("\u2013") + tenthsText(*highestTenths);
}

QString GradeKey::Line::maxText() const { return tenthsText(maxTenths); }

qint64 GradeKey::maxTenthsOf(double maxMarks)
{
    // The maximum is compared with marks of at most one decimal: 37.55 lets 37.5 be
    // typed and refuses 37.6. The small allowance keeps 0.3 * 10 = 2.9999… at 3.
    constexpr double kMostMarks = 1e12;
    // Negated so that NaN, which fails every comparison, also gives 0.
    if (!(maxMarks > 0))
        return 0;
    // Capped before multiplying, because converting a double too large for qint64 is undefined.
    return qint64(std::floor(std::min(maxMarks, kMostMarks) * 10 + 1e-6));
}

QString GradeKey::tenthsText(qint64 tenths)
{
    if (tenths % 10 == 0)
        return QString::number(tenths / 10);
    return QString::number(double(tenths) / 10.0, 'f', 1);
}

std::vector<GradeKey::Band> GradeKey::bandsFor(qint64 maxTenths)
{
    std::vector<Band> bands;
    std::optional<qint64> nextLowest;  // the lowest mark of the band above, in tenths
    for (const Grading::Band& grade : Grading::bands()) {
        Band band{grade.grade, std::nullopt, std::nullopt};
        const qint64 lowest = qint64(std::ceil(grade.lowest * 10 - 1e-6));
        // For a maximum of 300 tenths, A (from 410) and B (from 310) stay without a range, and C
        // runs from 210 to min(309, 300) = 300.
        const qint64 highest = nextLowest ? std::min(*nextLowest - 1, maxTenths) : maxTenths;
        if (lowest <= highest) {
            band.lowestTenths = lowest;
            band.highestTenths = highest;
        }
        // Set for an unreached band too; the subtraction above relies on bands coming highest
        // first.
        nextLowest = lowest;
        bands.push_back(band);
    }
    return bands;
}

std::vector<GradeKey::Line> GradeKey::linesFor(const std::vector<SchoolSubject>& subjects)
{
    std::vector<Line> lines;
    for (const SchoolSubject& subject : subjects) {
        const qint64 max = maxTenthsOf(subject.max_marks);
        // Compared in tenths, so maxima of 37.5 and 37.55 share a line.
        auto line = std::find_if(lines.begin(), lines.end(), [max](const Line& l) { return l.maxTenths == max; });
        if (line == lines.end())
            line = lines.insert(lines.end(), Line{max, {}, bandsFor(max)});
        line->subjects.append(subject.name);
    }
    if (lines.empty())
        lines.push_back({maxTenthsOf(Grading::kScale), {}, bandsFor(maxTenthsOf(Grading::kScale))});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.maxTenths < b.maxTenths; });
    return lines;
}
