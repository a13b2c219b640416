#pragma once

#include "calendar/opened_exam.h"
#include "marks/marks_summary.h"
#include "marks/pupil_marks.h"
#include "models/school_subject.h"
#include "models/student_mark.h"
#include "models/student_record.h"
#include "sheets/class_sheet.h"

#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

// Thrown by MarksService::saveStudentMarks when a field is not a valid mark; nothing
// has been written.
class InvalidMarksError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The save of one pupil's marks form.
class MarksService {
public:
    // One message per field, in subject order ('' for a valid field); see
    // Grading::validate. `fieldTexts` must hold one text per subject.
    static QStringList validate(const std::vector<SchoolSubject>& subjects, const QStringList& fieldTexts);
    static bool allValid(const QStringList& messages);

    // The pupil's stored marks of subjects that still exist, in subject order, as the
    // marks form shows them when it opens. Throws DatabaseError.
    static std::vector<StudentMark> storedMarks(qint64 studentId);

    // The mark rows a save writes: one per subject in list order, empty fields as 0,
    // each graded, position 0 until the class is ranked.
    static std::vector<StudentMark> buildMarks(qint64 studentId, const std::vector<SchoolSubject>& subjects,
                                               const QStringList& fieldTexts);

    // Validates, then in ONE transaction replaces the pupil's mark rows, writes its
    // total, average, overall grade and updated_at, and re-ranks the class whose name
    // the pupil carries (no re-rank, and still a success, when no class has that
    // name). All or nothing: a failure at any step rolls everything back, so the
    // pupil keeps its earlier marks, totals and positions.
    // Throws InvalidMarksError (a field is invalid, or the count of texts differs
    // from the count of subjects) or DatabaseError. The student must have an id.
    //
    // `openedOn`, the exam the form was filled from: when given and the class has
    // closed that exam since, throws ExamClosedMeanwhile and writes nothing (checked
    // inside the transaction, so no close can slip in before the commit).
    static MarksSummary saveStudentMarks(const StudentRecord& student, const std::vector<SchoolSubject>& subjects,
                                         const QStringList& fieldTexts,
                                         const std::optional<OpenedExam>& openedOn = std::nullopt);

    // Saves many pupils of one class at once (the marks grid's "Save All", a CSV
    // import): each pupil's complete save as above, against the class's subjects as
    // stored now, then ONE re-rank of the class, all in one write transaction (begun
    // before anything is read). Every row is checked before anything is written: a
    // row whose pupil does not exist or is not in this class, whose count of texts
    // (or of keepStored flags, when given) differs from the class's count of
    // subjects, or whose text is not a valid mark throws InvalidMarksError naming the
    // pupil, and nothing is written. An unknown class id throws InvalidMarksError too.
    //
    // A field flagged keepStored keeps the pupil's stored mark row exactly as it is
    // (even a value the form would now refuse), or its having no row; it is read in
    // this transaction, so a save made meanwhile by another process is kept. The
    // total, average and overall grade are worked out as the form shows them: over
    // every subject of the class, a subject without a mark counting 0. A row whose
    // marks all equal the stored ones is not written at all (totals included). A pupil
    // given twice is saved twice, the later row winning. Returns one summary per row,
    // in the order given. Throws DatabaseError with everything rolled back.
    //
    // `openedOn`, the exam the rows were typed for (ClassSheet::openedOn): when
    // given and the class has closed it since, throws ExamClosedMeanwhile before
    // anything is written.
    static std::vector<MarksSummary> saveClassMarks(qint64 classId, const std::vector<PupilMarks>& pupils,
                                                    const std::optional<OpenedExam>& openedOn = std::nullopt);
    // The marks grid's save: the sheet's changed rows (MarksColumns) saved as
    // saveClassMarks saves them, into the exam the sheet was read from. Throws
    // SheetRefusal with InvalidMarksError's sentence (the class changed under the
    // sheet), ExamClosedMeanwhile, or DatabaseError, with nothing written.
    static void saveSheet(const ClassSheet& sheet);

private:
    // Replaces the pupil's mark rows and writes its totals; no ranking. Inside the
    // caller's transaction.
    static MarksSummary writePupilMarks(qint64 studentId, const std::vector<SchoolSubject>& subjects,
                                        const QStringList& fieldTexts);
};
