/*
 * Sums one pupil's typed marks into the total, average, overall grade and status in a single pass.
 */
#include "results/marks_summary.h"

#include "results/grading.h"

MarksSummary MarksSummary::fromFields(const QStringList& fieldTexts)
{
    MarksSummary summary;
    bool absent = false;
    for (const QString& text : fieldTexts) {
        summary.total += Grading::fieldValue(text);
        absent = absent || Grading::isAbsent(text);
    }
    // "70", "ABS" and "50" average 120 / 3 = 40, yet the grade is "INC.".
    summary.average = fieldTexts.isEmpty() ? 0.0 : summary.total / double(fieldTexts.size());
    summary.grade = absent ? QStringLiteral("INC.") : Grading::gradeFor(summary.average);
    summary.complete = summary.total > 0;
    return summary;
}

QString MarksSummary::statusText() const { return complete ? QStringLiteral("Complete") : QStringLiteral("Empty"); }
