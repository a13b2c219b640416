#pragma once

#include "models/school_subject.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

// The key to the grades that a report card prints under its subject table, read from
// Grading's bands so that it can never disagree with the grades printed above it.
//
// A mark is graded as typed, whatever its subject's maximum (45 is an "A" out of 50
// and out of 100 alike), so the key has one line per distinct maximum among the
// class's subjects, lowest maximum first. On a line each band of Grading::bands(),
// highest first, reads from its lowest mark to the highest mark of one decimal below
// the next band up ("31–40.9"), the top band up to the maximum ("41–50", "41–100"); a
// band that no mark up to the maximum reaches has no range (A and B out of 30). A
// class without subjects gets the line of Grading::kScale. Maxima are compared and
// printed in tenths, as marks are (a maximum of 37.55 reads 37.5, the highest mark
// its subject takes); one below 0 or not a number counts as 0.
class GradeKey {
public:
    struct Band {
        QString grade;
        // Lowest and highest mark of the band in tenths, both inclusive; none when no
        // mark of the line's subjects reaches the band.
        std::optional<qint64> lowestTenths;
        std::optional<qint64> highestTenths;
        // "41–50", "31–40.9" (an en dash between), "–" without a range.
        QString rangeText() const;
    };
    struct Line {
        qint64 maxTenths = 0;
        QStringList subjects;  // the subjects out of this maximum, in the order given
        std::vector<Band> bands;
        QString maxText() const;  // "50", "37.5"
    };

    static std::vector<Band> bandsFor(qint64 maxTenths);
    static std::vector<Line> linesFor(const std::vector<SchoolSubject>& subjects);

    // A maximum in tenths, rounded down to a whole tenth; 0 below 0 or not a number,
    // at most 10^12 marks.
    static qint64 maxTenthsOf(double maxMarks);
    // Tenths as the documents print a mark: "41", "40.9".
    static QString tenthsText(qint64 tenths);
};
