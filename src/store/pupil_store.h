#pragma once

#include "models/student_record.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

// Every statement on the pupils themselves (the students table: who they are, their
// numbers, their class and stream, and the counts the dashboard shows). A pupil's
// results columns are written by MarksStore. Runs on the records file's connection;
// every failure throws DatabaseError, also for a row that cannot be read as a
// StudentRecord (see StudentRecord::fromMap). Only the record's own columns are read:
// the 21 unused fixed-subject columns and the two time stamps would triple the work
// of reading a large school for nothing.
class PupilStore {
public:
    // Every pupil, ORDER BY no, each row read through StudentRecord::fromMap.
    static std::vector<StudentRecord> all();
    // The same pupils with the same values, read straight from the statement with no
    // map per row: the list screens read a school of 10,000 through this.
    static std::vector<StudentRecord> allDirect();
    // The pupils whose class_name is exactly `className`, ORDER BY no.
    static std::vector<StudentRecord> inClass(const QString& className);
    // The pupil with this id, or no value.
    static std::optional<StudentRecord> find(qint64 studentId);

    // One more than the largest number the school has given: of its pupils, of the
    // pupils who left school (former_students) and of the pupils kept in closed exams
    // (exam_results), who may since have been deleted; 1 when there are none.
    static qint64 nextNumber();
    // Inserts every column of the record but its id; returns the new id.
    static qint64 insert(const StudentRecord& student);
    // Writes every column of the record and stamps updated_at with the local time.
    // Throws DatabaseError for a record without an id.
    static void update(const StudentRecord& student);
    // Removes the pupil's marks and remarks and the pupil, in one transaction.
    static void remove(qint64 studentId);
    // Removes every pupil, mark and typed remark, in one transaction; profile, classes,
    // streams and subjects stay.
    static void removeAll();

    // Gives every pupil carrying the class name `from` the name `to`.
    static void renameClass(const QString& from, const QString& to);
    // Gives every pupil of the class named `className` carrying the stream `from` the stream `to`.
    static void renameStream(const QString& className, const QString& from, const QString& to);

    static int count();
    static int countWithMarks();  // pupils whose stored total is above 0
    // True when the records hold a pupil, or ever did: a pupil row, a former pupil who
    // left at a promotion, or a closed exam's results. False only for records in which
    // no pupil was ever kept (a new installation, or one whose pupils were all cleared
    // before any exam was closed or any pupil left).
    static bool anyPupilOnRecord();
    // Pupils per stored overall grade, one pair per grade found, in no set order.
    static QList<QPair<QString, int>> countPerGrade();
    // The three pupil counts of the dashboard in one pass over the pupils: per stored
    // overall grade, the pupils and those among them whose total is above 0.
    struct GradeCount {
        QString grade;
        int pupils = 0;
        int withMarks = 0;
    };
    static std::vector<GradeCount> countsPerGrade();
};
