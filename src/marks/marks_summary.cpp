/*
 * Turns one pupil's marks into total, average, grade and status. fromFields sums the typed texts
 * in integer tenths and hands the sum to fromTenths, which can also be called directly with a sum
 * already at hand, so both ways round and grade alike. The text methods only format the finished
 * figures.
 */
#include "marks/marks_summary.h"

#include "marks/grading.h"

namespace {

// a / b rounded to the nearest integer, halves toward +infinity, for b > 0.
qint64 roundedQuotient(qint64 a, qint64 b)
{
    // Computes floor((2a + b) / 2b), that is a / b plus one half, floored. For 819 tenths over 2
    // subjects: 1640 / 4 = 410, so 40.95 prints as 41.0.
    const qint64 twice = 2 * a + b;
    const qint64 divisor = 2 * b;
    qint64 quotient = twice / divisor;
    // With -4 over 3, -5 / 6 truncates to 0 with remainder -5, so 1 is taken off to reach -1.
    if (twice % divisor != 0 && twice < 0)
        --quotient;  // integer division truncates toward zero; this is a floor
    return quotient;
}

}  // namespace

MarksSummary MarksSummary::fromFields(const QStringList& fieldTexts)
{
    qint64 tenths = 0;
    bool absent = false;
    bool blank = true;
    for (const QString& text : fieldTexts) {
        tenths += Grading::tenths(Grading::fieldValue(text));
        absent = absent || Grading::isAbsent(text);
        blank = blank && text.trimmed().isEmpty();
    }
    MarksSummary summary = fromTenths(tenths, fieldTexts.size(), absent);
    // fromTenths sees no texts and leaves this false, so it is set afterwards.
    summary.blank = blank;
    return summary;
}

MarksSummary MarksSummary::fromTenths(qint64 totalTenths, qint64 subjectCount, bool absent)
{
    MarksSummary summary;
    summary.totalTenths = totalTenths;
    summary.total = double(totalTenths) / 10.0;
    summary.average = subjectCount > 0 ? double(roundedQuotient(totalTenths, subjectCount)) / 10.0 : 0.0;
    // Incomplete while any paper is missed.
    summary.grade = absent ? QStringLiteral("INC.") : Grading::gradeFor(summary.average);
    summary.complete = totalTenths > 0;
    return summary;
}

QString MarksSummary::statusText() const { return complete ? QStringLiteral("Complete") : QStringLiteral("Empty"); }

QString MarksSummary::totalText() const { return blank ? QString() : QString::number(total, 'f', 1); }

QString MarksSummary::averageText() const { return blank ? QString() : QString::number(average, 'f', 1); }

QString MarksSummary::gradeText() const { return blank ? QString() : grade; }
