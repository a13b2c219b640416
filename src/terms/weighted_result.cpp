/*
 * Gives a subject's mark and place as text, and finds a pupil by record id.
 */
#include "terms/weighted_result.h"

#include "marks/grading.h"

QString WeightedResult::SubjectResult::markText() const
{
    return tenths ? QString::number(double(*tenths) / 10.0, 'f', 1) : Grading::kAbsent;
}

QString WeightedResult::SubjectResult::positionText() const
{
    return tenths ? QString::number(position) : QStringLiteral("-");
}

const WeightedResult::Pupil* WeightedResult::find(qint64 id) const
{
    // The pointer returned is into `pupils`, so a change to that vector can invalidate it.
    for (const Pupil& pupil : pupils) {
        if (pupil.id == id)
            return &pupil;
    }
    return nullptr;
}
