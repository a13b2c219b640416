#pragma once

#include "models/row.h"

#include <optional>

// A row of former_students: a pupil who left school at a promotion. `id` is the id
// the pupil had in students (its closed exams are linked by it), `class_name` and
// `stream` are the class and stream it left from, `left_at` the promotion's local
// ISO-8601 time and `promotion_id` the promotion that moved it out.
struct FormerStudent {
    qint64 id = 0;
    qint64 no = 0;
    QString name;
    QString middle_name;
    QString surname;
    QString sex;
    QString class_name;
    QString stream;
    QString left_at;
    qint64 promotion_id = 0;

    // Fails with DatabaseError when `id` or `no` is missing or NULL, or a value has the wrong kind.
    static FormerStudent fromMap(const Row& row);
    // name, middle name and surname joined by single spaces and trimmed, as StudentRecord::fullName.
    QString fullName() const;
};
