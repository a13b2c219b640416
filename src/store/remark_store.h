#pragma once

#include "models/default_remark.h"
#include "models/student_remark.h"

#include <QString>
#include <vector>

// Every statement on the remarks of the current exams (default_remarks,
// student_remarks). What a remark means (which text a pupil's card prints, when a
// typed text counts as the default) is RemarkService's; this class only reads and
// writes. Runs on the records file's connection; every failure throws DatabaseError.
// Writes of several statements run in one transaction (a savepoint inside the
// caller's), so a failure leaves nothing half done.
class RemarkStore {
public:
    // The default remarks, in the order they were added (the seed's: A to E, INC.).
    static std::vector<DefaultRemark> defaults();
    // Writes both texts of each grade given: the grade's row is changed, or added
    // when the grade has none. Grades not given stay as they are.
    static void saveDefaults(const std::vector<DefaultRemark>& remarks);

    // The typed remarks of the pupils carrying this class name, by pupil id ascending.
    static std::vector<StudentRemark> ofClass(const QString& className);
    // Every pupil's typed remarks, by pupil id ascending.
    static std::vector<StudentRemark> all();
    // Writes each pupil's row as given: a row with neither remark is removed, any
    // other replaces the pupil's row (or adds it).
    static void save(const std::vector<StudentRemark>& remarks);
    // Removes the typed remarks of the pupils carrying the class name (a closed exam).
    static void clearClass(const QString& className);
    static void removeOfPupil(qint64 studentId);
    static void removeAll();
};
