#pragma once

#include "models/row.h"
#include "models/row_values.h"

#include <optional>

// A row of students. The fixed-subject columns, created_at and updated_at of the
// table are not part of the record: they are ignored on read and never written.
struct StudentRecord {
    std::optional<qint64> id;
    qint64 no = 0;  // school-wide number; a row without one cannot be read
    QString name;
    QString middle_name;
    QString surname;
    QString sex;
    QString class_name;  // the class's name when the pupil was saved
    QString stream;      // the stream's name when the pupil was saved
    double total = 0;
    double average = 0;
    QString overall_grade;  // '' until marks are first saved
    qint64 overall_position = 0;

    // Fails with DatabaseError when `no` is missing or NULL, or a value has the wrong kind.
    static StudentRecord fromMap(const Row& row);
    RowValues toMap() const;
    // name, middle name and surname joined by single spaces, then trimmed at both
    // ends; inner spaces stay, so an empty middle name leaves two spaces.
    QString fullName() const;
    // A pupil has marks when the stored total is above 0.
    bool hasMarks() const { return total > 0; }
};
