#pragma once

#include <QString>

// The two remarks one pupil's card prints, as texts: typed, or the default of the
// pupil's grade (RemarkService), or as a closed exam froze them. '' prints nothing.
struct PrintedRemarks {
    QString class_teacher;
    QString head_teacher;

    bool isEmpty() const { return class_teacher.isEmpty() && head_teacher.isEmpty(); }
    bool operator==(const PrintedRemarks&) const = default;
};
