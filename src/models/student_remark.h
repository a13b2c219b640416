#pragma once

#include "models/row.h"

#include <QString>
#include <optional>

// A row of student_remarks: the remarks typed for one pupil in the pupil's current
// exam. A remark without a value follows the default of the pupil's overall grade
// (DefaultRemark); a pupil with neither remark typed has no row at all.
struct StudentRemark {
    qint64 student_id = 0;
    std::optional<QString> class_teacher;
    std::optional<QString> head_teacher;

    bool operator==(const StudentRemark&) const = default;

    // NULL reads as no value, a text (the empty one too) as that text. Fails with
    // DatabaseError when a value has the wrong kind.
    static StudentRemark fromMap(const Row& row);
};
