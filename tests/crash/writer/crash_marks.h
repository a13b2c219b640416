#pragma once

#include <QString>
#include <QtGlobal>
#include <cmath>

// The marks the crash writer saves, shared with the test that checks what survived.
// Every mark of sweep s carries s (modulo 900) in its three decimals, so the test can
// tell from the stored rows alone whether all of a pupil's marks come from one save.
// The whole part depends only on the sweep and the pupil's pair (numbers 1 and 2, 3
// and 4, ...), so the two pupils of a pair saved in the same sweep tie.
namespace CrashMarks {

inline constexpr int kSubjects = 4;
inline constexpr qint64 kSweepCycle = 900;  // 900 = 20 * 45: the decimals fix the whole part

// The text typed for subject `subject` (0-based) of pupil number `no` in sweep `sweep`:
// between 0 and 44.899, always within a maximum of 50.
inline QString text(qint64 sweep, qint64 no, int subject)
{
    const qint64 s = sweep % kSweepCycle;
    const qint64 whole = (s * 7 + ((no - 1) / 2) * 3 + subject * 11) % 45;
    return QString::asprintf("%lld.%03lld", whole, s);
}

// The sweep (modulo 900) a stored mark was written by.
inline qint64 sweepOf(double mark) { return std::llround((mark - std::floor(mark)) * 1000); }

// Pupils move class before their save when this holds: about one save in thirteen.
inline bool movesBeforeSave(qint64 sweep, qint64 no) { return (sweep + no) % 13 == 0; }

}  // namespace CrashMarks
