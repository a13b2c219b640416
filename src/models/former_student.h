#pragma once

#include "models/row.h"
#include "models/student_record.h"

// A row of former_students: a pupil who left school at a promotion. `student` is the
// pupil as it left: the id it had in students (its closed exams are linked by it),
// number, names, and the class and stream it left from. `left_at` is the promotion's
// local ISO-8601 time and `promotion_id` the promotion that moved it out.
struct FormerStudent {
    StudentRecord student;
    QString left_at;
    qint64 promotion_id = 0;

    // Read as StudentRecord::fromMap reads a pupil row, and fails as it does.
    static FormerStudent fromMap(const Row& row);
    qint64 id() const { return student.id.value_or(0); }
};
