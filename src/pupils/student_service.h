#pragma once

#include "models/student_record.h"
#include "pupils/student_details.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Registration rules: numbering, the required names, and keeping positions right
// when a pupil leaves a class.
class StudentService {
public:
    static inline const QString kNamesRequired = QStringLiteral("First Name and Surname are required");

    // Copies the form's details onto `record`: the three names trimmed at both ends,
    // sex, class name and stream as given. Returns kNamesRequired, leaving `record`
    // untouched, when the first name or the surname is blank after trimming; '' otherwise.
    static QString applyDetails(StudentRecord& record, const StudentDetails& details);

    // The stream to keep chosen after the class changed to one with these streams:
    // the current one when it is among them, else the first; the current one when
    // the class has no streams.
    static QString pickStream(const QString& current, const QStringList& streamNames);

    // One more than the largest pupil number the school has given (PupilStore::
    // nextNumber: its pupils, former pupils and closed exams), or 1 with none. Numbers
    // are school-wide and never given to two pupils of the school's history; only the
    // number of a pupil deleted before any record kept it is given again.
    static qint64 nextNumber();

    // Gives the pupil the next number and inserts it, both in one transaction, so
    // two registrations can never share a number. Returns the record with its id and
    // number. Totals, grade and position are written as the record carries them.
    static StudentRecord registerStudent(StudentRecord student);
    // Registers the pupils in list order, all in one transaction (a failure writes
    // nothing): the numbers are handed out in one step, the next ones after the
    // highest, so a list of 50,000 costs one lookup, not one per pupil. Returns the
    // records with their ids and numbers.
    static std::vector<StudentRecord> registerStudents(std::vector<StudentRecord> students);

    // Writes the pupil's details back (PupilStore::update) with the results
    // columns (total, average, overall grade and position) as stored at that moment,
    // read in the same transaction: the record's own, read when the form opened, may
    // be older than a marks save or import made since. A pupil removed meanwhile is
    // left removed. When the stored class_name differs from the record's, the pupil
    // has moved: its marks belong to the old class's subjects, so they are removed and
    // its results reset to "marks never saved" (total 0, average 0, overall grade '',
    // positions 0); then the class it left and the class it joined are re-ranked
    // (where it takes the last place with the others never given marks). All in one
    // transaction. A class name that matches no class is simply not ranked.
    static void updateStudent(const StudentRecord& student);

    // True when giving the stored pupil `stored` the class `newClassName` moves it to
    // another class and so removes marks it has (a pupil whose marks were never saved has
    // none to lose).
    static bool moveRemovesMarks(const StudentRecord& stored, const QString& newClassName);
    // What the form says while such a move is chosen.
    static QString moveNotice(const QString& oldClassName, const QString& newClassName);

    // Another pupil of the record's class with the same full name (compared with
    // runs of spaces as one, ignoring case), the lowest number first; none when the
    // name is free. The record itself (by id) does not count. Twins exist, typos more
    // often: the form asks before registering a second one.
    static std::optional<StudentRecord> sameNameInClass(const StudentRecord& record);
    // The pupil to ask about before `record` is stored: sameNameInClass when
    // registering (no `stored` record), and when an edit changes the name or the
    // class; an edit that keeps both asks nothing again.
    static std::optional<StudentRecord> sameNameToConfirm(const std::optional<StudentRecord>& stored,
                                                          const StudentRecord& record);
    // The question asked then, under the title kSameNameTitle.
    static QString sameNameQuestion(const StudentRecord& existing);
    static inline const QString kSameNameTitle = QStringLiteral("Same Name");

    // Removes the pupil's marks and the pupil, and re-ranks the class it was in, in
    // one transaction: the others close up to 1, 2, ... again. An id that names no
    // pupil changes nothing.
    static void deleteStudent(qint64 studentId);

    // Removes every pupil and every mark, in one transaction ("Clear All Data");
    // profile, classes, streams and subjects stay.
    static void deleteAllPupils();

    // True when the school holds a pupil or ever did (see PupilStore::anyPupilOnRecord):
    // Setup's first-start guide shows only while this is false. Throws DatabaseError.
    static bool anyPupilOnRecord();
};
