#pragma once

#include "models/row.h"

#include <QString>
#include <optional>

// A row of default_remarks: the remarks a pupil of this overall grade gets while no
// remark has been typed for the pupil. One row per grade ("A" to "E" and "INC.");
// an empty text means no remark for that grade.
struct DefaultRemark {
    std::optional<qint64> id;
    QString grade;
    QString class_teacher;
    QString head_teacher;

    // Fails with DatabaseError when a value has the wrong kind.
    static DefaultRemark fromMap(const Row& row);
};
