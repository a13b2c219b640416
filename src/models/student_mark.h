#pragma once

#include "models/row.h"
#include "models/row_values.h"

#include <optional>

// A row of student_marks: one pupil's mark in one subject. The joined queries also
// return subject_name and max_marks; they are accepted and not kept.
struct StudentMark {
    std::optional<qint64> id;
    qint64 student_id = 0;
    qint64 subject_id = 0;
    double marks = 0;
    QString grade;
    qint64 position = 0;  // 0 until the class is ranked

    static StudentMark fromMap(const Row& row);
    RowValues toMap() const;
    // A whole number without a decimal point (45.0 gives "45"); otherwise rounded to
    // one decimal place (45.5 gives "45.5", 12.34 "12.3", 49.95 "50.0").
    QString marksText() const;
};
