#pragma once

#include <QString>
#include <QtGlobal>
#include <cmath>

// The marks the crash writer saves, shared with the test that checks what survived.
// Every mark of sweep s carries s (modulo 500), so the test can tell from the stored
// rows alone whether all of a pupil's marks come from one save. A mark depends only on
// the sweep, the subject and the pupil's pair (numbers 1 and 2, 3 and 4, ...), so the
// two pupils of a pair saved in the same sweep tie.
namespace CrashMarks {

inline constexpr int kSubjects = 4;
// A mark has one decimal place, so a mark is a count of tenths from 0 to 499; the
// sweep is spread over them as (sweep * 7 + offset) mod 500, which 7 being invertible
// mod 500 (7 * 143 = 1001) turns back into the sweep from any one mark.
inline constexpr qint64 kSweepCycle = 500;

// The same offset for the two pupils of a pair (numbers 1 and 2, 3 and 4, ...), so
// each save leaves ties for the ranking to share.
inline qint64 offset(qint64 no, int subject) { return (((no - 1) / 2) * 21 + subject * 77) % kSweepCycle; }

// The text typed for subject `subject` (0-based) of pupil number `no` in sweep `sweep`:
// between 0.0 and 49.9, always within a maximum of 50.
inline QString text(qint64 sweep, qint64 no, int subject)
{
    const qint64 tenths = ((sweep % kSweepCycle) * 7 + offset(no, subject)) % kSweepCycle;
    return QString::asprintf("%lld.%lld", tenths / 10, tenths % 10);
}

// The sweep (modulo 500) that wrote this mark of subject `subject` of pupil `no`.
inline qint64 sweepOf(double mark, qint64 no, int subject)
{
    const qint64 tenths = std::llround(mark * 10);
    const qint64 scaled = ((tenths - offset(no, subject)) % kSweepCycle + kSweepCycle) % kSweepCycle;
    return scaled * 143 % kSweepCycle;
}

// Pupils move class before their save when this holds: about one save in thirteen.
inline bool movesBeforeSave(qint64 sweep, qint64 no) { return (sweep + no) % 13 == 0; }

// The promotion the writer's --promote mode makes, again and again: every class to
// the next, the last class leaving school, these pupils kept back, these leaving, and
// a pupil whose stream the target lacks taking the target's last stream.
inline bool keptBack(qint64 no) { return no % 7 == 0; }
inline bool leavesSchool(qint64 no) { return no % 11 == 0; }

}  // namespace CrashMarks
