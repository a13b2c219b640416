#pragma once

#include "models/student_record.h"

#include <vector>

// Reads the whole pupil list quickly enough for a school of 10,000 (the lists of
// the registration and marks screens): every pupil in number order, with only the
// record's own columns, read straight from the statement with no map per row
// (PupilStore::allDirect).
class StudentDirectory {
public:
    // Throws DatabaseError on a failing statement, or when a value has the wrong kind
    // (as StudentRecord::fromMap would): a NULL or missing number, text where a number
    // belongs, a number where text belongs. NULL texts read as '', NULL numbers as 0.
    static std::vector<StudentRecord> loadAll();
};
