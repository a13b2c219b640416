#pragma once

#include "models/student_mark.h"

#include <QString>
#include <vector>

class Statement;

// Every statement on the marks: the mark rows (student_marks), the results columns
// of the pupils (total, average, overall grade and position) and the two ranking
// statements. What a total or a position means is decided in src/marks/; this
// class only stores it. Runs on the records file's connection; every failure throws
// DatabaseError. Writes of several statements run in one transaction (a savepoint
// inside the caller's), so a failure leaves nothing half done.
class MarksStore {
public:
    // The pupil's marks of subjects that still exist, in subject order.
    static std::vector<StudentMark> marksOf(qint64 studentId);
    // The marks of every pupil whose class_name is the class's current name,
    // ordered by pupil number, then subject order. Read straight from the statement.
    static std::vector<StudentMark> classMarks(qint64 classId);
    // Whether classMarks would give any row: one index look-up, not the rows.
    static bool classHasMarks(qint64 classId);
    // The rows of a stepped-through statement whose first six columns are a mark's
    // id, pupil id, subject id, mark, grade and position, read straight from the
    // statement with no map per row and checked as StudentMark::fromMap checks them.
    static std::vector<StudentMark> readMarks(Statement& select);
    // How many mark rows the subject has.
    static qint64 countOfSubject(qint64 subjectId);
    // Marks still missing in every class's current exam, counted by one statement: in
    // each subject of a class in which some pupil of the class has a mark row, the
    // pupils of the class (by class_name) without one. Subject names are unique within
    // a class, so this is ExamAnalysis's count of the same exams.
    static qint64 missingInCurrentExams();

    // Replaces all of the pupil's mark rows with the list, in one transaction.
    static void replace(qint64 studentId, const std::vector<StudentMark>& marks);
    static void removeOfPupil(qint64 studentId);
    static void removeOfSubject(qint64 subjectId);
    static void removeAll();

    // Sets total, average, overall_grade and updated_at; overall_position stays.
    static void saveTotals(qint64 studentId, const QString& overallGrade, double total, double average);
    // Removes the pupil's marks and resets its results to "marks never saved" (total
    // 0, average 0, overall grade '', position 0), in one transaction.
    static void clearResults(qint64 studentId);

    // What a re-count of one pupil's saved marks starts from: the sum of its marks in
    // the class's subjects, in tenths as a save sums them, and whether any of them is
    // "ABS".
    struct SavedMarks {
        qint64 studentId = 0;
        qint64 tenths = 0;
        bool absent = false;
    };
    // One entry per pupil of the class named `className` whose marks were ever saved
    // (overall grade not ''), counting only the marks of subjects of class `classId`.
    static std::vector<SavedMarks> savedMarksInClass(qint64 classId, const QString& className);

    // Ranks every subject of class `classId` and the totals of the pupils whose
    // class_name is `className` (all streams together) by standard competition ranking
    // (1, 2, 2, 4), one statement each; values compare in tenths (as printed), so
    // equal marks and equal totals always tie. A mark graded "ABS" takes position 0.
    // Mark rows of subjects of other classes are left alone. Runs in one transaction.
    static void rankClass(qint64 classId, const QString& className);
};
