#pragma once

#include "models/school_class.h"
#include "models/school_subject.h"
#include "models/student_record.h"
#include "spreadsheets/csv_file.h"
#include "spreadsheets/import_check.h"

#include <QStringList>
#include <optional>
#include <vector>

// Saving one class's marks from a CSV file: one row per pupil, found by the column
// "No" (the pupil number) or, without it, by the full name ("Name", or "First Name",
// "Middle Name" and "Surname"); one column per subject of the class, headed with the
// subject's name. Every mark is read and checked exactly as the marks form checks a
// field. The columns an export of results adds (Sex, Stream, Class, each subject's
// Grade and Position, Total, Average, Grade, Position) are read past, so an exported
// file comes back in unchanged.
//
// A subject the file has no column for keeps the pupil's stored mark, as if the
// pupil's marks form had been opened and only the file's subjects typed into it.
class MarksImport {
public:
    // Checks the file for the class with this id; reads only. Throws DatabaseError.
    MarksImport(const CsvFile& file, qint64 classId);

    const ImportCheck& check() const { return m_check; }
    const QString& className() const { return m_class.name; }

    // For each good row, the complete save the marks form does (mark rows with their
    // grades, total, average, overall grade), then one re-rank of the class, all in
    // one transaction: a failure writes nothing. Returns the number of pupils saved.
    // Throws DatabaseError.
    int apply() const;

private:
    struct Entry {
        StudentRecord pupil;
        QStringList fieldTexts;  // one per subject of the class, in subject order
    };

    ImportCheck m_check;
    SchoolClass m_class;
    std::vector<SchoolSubject> m_subjects;
    std::vector<Entry> m_entries;  // the good rows, in file order
};
