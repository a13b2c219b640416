#pragma once

#include "marks/marks_summary.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

// The result of a class over several sittings, each with its weight: a term's result
// from its exams, or a year's from its terms (or from one exam alone).
//
// Subjects are the sittings' subjects matched by name (SchoolNames::same), in the
// order of the last sitting, then those only earlier sittings had, newest first; each
// takes its name and maximum from the last sitting that has it.
//
// A pupil's mark in a subject is the weighted mean of the marks of the sittings that
// have the subject and in which the pupil has a mark for it, the weights renormalised
// over those (a paper missed is weighted over the papers sat, and `missed` names the
// sittings it was missed in). A mark from a sitting where the subject had another
// maximum is first put on the subject's maximum here (30 of 100 counts 15 in a subject
// out of 50). The mean is exact and rounded once to a tenth, halves up.
//
// A subject the pupil sat in no sitting is shown as a missed paper of an exam is:
// "ABS", grade "ABS", no position, 0 in the total, and the overall grade "INC.". The
// total is the sum of the subjects' marks in tenths, the average the total over the
// number of subjects (every subject counts, a missed one as 0; maxima play no part),
// halves up, and the grades follow Grading on the 50-mark scale, exactly as an exam's
// (MarksSummary::fromTenths).
//
// Positions are competition ranks (1, 2, 2, 4) on the printed tenths: per subject
// among the pupils with a mark in it, overall by the total among the pupils with a
// result. A pupil who sat none of the sittings has no result, no place and is not
// counted in classSize().
struct WeightedResult {
    struct Sitting {
        QString title;
        double weight = 1;  // the weight it counts with (ResultWeights::effective)
    };
    struct Subject {
        QString name;
        qint64 maxTenths = 500;
        // For each sitting, in order, whether it has this subject.
        std::vector<bool> inSitting;
    };
    struct SubjectResult {
        std::optional<qint64> tenths;  // none: sat in no sitting that has the subject
        QString grade;                 // Grading::gradeFor of the mark, or "ABS"
        qint64 position = 0;           // 0 when the subject was sat in no sitting
        // The sittings having the subject in which the pupil had no mark for it, by
        // index into WeightedResult::sittings (all of them when tenths is none).
        std::vector<size_t> missed;

        bool absent() const { return !tenths.has_value(); }
        // "37.4", or "ABS"
        QString markText() const;
        // "3", or "-" for a subject sat in no sitting
        QString positionText() const;
    };
    struct Pupil {
        qint64 id = 0;
        std::vector<SubjectResult> subjects;  // one per WeightedResult::subjects
        std::vector<size_t> sat;              // the sittings the pupil sat, by index
        MarksSummary summary;                 // total, average and overall grade
        qint64 position = 0;                  // by total, 1 from the top
    };

    std::vector<Sitting> sittings;  // those that count (weight above 0), in order
    std::vector<Subject> subjects;
    std::vector<Pupil> pupils;  // the pupils with a result, in the order they were given

    // The pupil with this record id, or nullptr when the pupil has no result.
    const Pupil* find(qint64 id) const;
    // The pupils ranked: those with a result.
    qint64 classSize() const { return qint64(pupils.size()); }
};
