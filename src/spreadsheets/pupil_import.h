#pragma once

#include "models/student_record.h"
#include "spreadsheets/csv_file.h"
#include "spreadsheets/import_check.h"

#include <optional>
#include <vector>

// Registering pupils from a CSV file: the columns "First Name", "Middle Name"
// (may be left out), "Surname", "Sex", "Class" and "Stream", found by name in any
// order and any case. Each row is checked against the school as it is: both names
// given, sex M or F, a class that exists and one of its streams, and no pupil of the
// same full name already in that class (in the records or higher up in the file).
class PupilImport {
public:
    static const QStringList& columns();

    // Checks the file; reads classes, streams and pupils, writes nothing. Throws DatabaseError.
    explicit PupilImport(const CsvFile& file);

    const ImportCheck& check() const { return m_check; }

    // Registers the good rows in file order, numbered as registrations are, all in
    // one transaction: a failure writes nothing. Returns the pupils as stored.
    // Throws DatabaseError.
    std::vector<StudentRecord> apply() const;

private:
    ImportCheck m_check;
    std::vector<std::optional<StudentRecord>> m_records;  // one per checked row; set when good
};
