#pragma once

#include "calendar/opened_exam.h"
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
// "Middle Name" and "Surname"); with both, the number and the name must be the same
// pupil. One column per subject of the class, headed with the subject's name. Every
// mark is read and checked exactly as the marks form checks a field. The columns an
// export of results adds (Sex, Stream, Class, each subject's Grade and Position,
// Total, Average, Grade, Position) are read past, and in a file with the export's
// columns (SpreadsheetText::isResultsExport) its escaped text cells and headings
// ("'=x") read as what they hold, so an exported file comes back in unchanged. In any
// other file every cell is read as typed: a remark "'=x" stays "'=x".
//
// An empty mark cell, and every subject the file has no column for, keeps the pupil's
// stored mark as it is (a pupil with no mark there keeps having none).
//
// Two more columns may come: "Class Teacher Remark" and "Head Teacher Remark" (the
// results export writes them). A filled cell is the pupil's remark as typed in the
// Remarks view (RemarkService: exactly the default of the pupil's grade after the
// import follows the default; longer than RemarkService::kMaxLength is a problem of
// its row); an empty cell keeps the stored remark. A file may carry remarks alone. A row with
// fewer or more cells than the header, one pupil on two rows, and an unknown or
// mismatched pupil are problems of their row.
class MarksImport {
public:
    // Checks the file for the class with this id; reads only. The class's current
    // exam is noted before anything else is read (OpenedExam): the import writes into
    // that exam or not at all. Throws DatabaseError.
    MarksImport(const CsvFile& file, qint64 classId);

    const ImportCheck& check() const { return m_check; }
    const QString& className() const { return m_class.name; }

    // Saves the good rows as MarksService::saveClassMarks does (the file's filled
    // cells written, every other subject kept as stored at the moment of writing, a
    // row that changes nothing left alone), then one re-rank of the class, all in one
    // write transaction: a failure writes nothing. The check ran before it, outside
    // any transaction; what it relied on is checked again inside, and only a real
    // change (the class or a subject of the file removed, a pupil moved or removed, a
    // maximum lowered under a mark) refuses the import with DatabaseError saying
    // "<class> was changed since the file was checked (<what>)". Returns the number of
    // good rows. Throws DatabaseError.
    //
    // When the class has closed the exam the file was checked against, nothing is
    // written and ExamClosedMeanwhile says so (which exam closed, which is current
    // now, "Check the file again ..."): marks checked for one exam never land in the
    // next. `examHeading`, when given, receives the heading of the exam the marks went
    // into, as its documents print it ("MID-TERM EXAMINATION - Term 2 - 2026"), read in
    // the same transaction; it is left alone when nothing was written.
    int apply(QString* examHeading = nullptr) const;

private:
    struct Entry {
        StudentRecord pupil;
        QStringList fieldTexts;  // one per subject of the class as checked ('' where kept)
        // The remarks of the row; no value where the file keeps the stored one.
        std::optional<QString> classTeacherRemark;
        std::optional<QString> headTeacherRemark;
    };

    // Writes the remarks of the good rows inside apply's transaction, after the marks.
    void applyRemarks() const;

    ImportCheck m_check;
    std::optional<OpenedExam> m_openedOn;  // no value when the class did not exist
    SchoolClass m_class;
    std::vector<SchoolSubject> m_subjects;  // the class's subjects at the check
    std::vector<size_t> m_fileSubjects;     // indexes into m_subjects of those with a column
    std::vector<Entry> m_entries;           // the good rows, in file order
};
