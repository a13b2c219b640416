#pragma once

#include "models/school_class.h"
#include "models/school_stream.h"
#include "models/school_subject.h"

#include <QString>
#include <optional>
#include <vector>

// Every statement on the school's structure: classes, their streams and their
// subjects. Runs on the records file's connection; every failure throws
// DatabaseError. Writes of several statements run in one transaction (a savepoint
// inside the caller's), so a failure leaves nothing half done. The rules (names that
// may not repeat, what a rename carries to the pupils) are SchoolStructure's.
class StructureStore {
public:
    // ---- Classes ----------------------------------------------------------------
    static std::vector<SchoolClass> classes();  // ORDER BY order_index, id
    static std::optional<SchoolClass> classWithId(qint64 classId);
    // The name of the class with this id; no value when there is none.
    static std::optional<QString> className(qint64 classId);
    // The id of the first class (in order_index order, then id) whose name is exactly
    // `name` (case and spaces as stored); no value when none has it.
    static std::optional<qint64> firstClassNamed(const QString& name);
    // How many classes have exactly this name.
    static qint64 classesNamed(const QString& name);
    static qint64 insertClass(const SchoolClass& schoolClass);
    // Writes every column of a class with an id; one without an id changes nothing.
    static void updateClass(const SchoolClass& schoolClass);
    // Writes the class's order_index alone.
    static void setClassOrder(qint64 classId, qint64 orderIndex);
    // Removes the class's streams and subjects and the class; pupils and marks stay.
    static void deleteClass(qint64 classId);

    // ---- Streams ----------------------------------------------------------------
    static std::vector<SchoolStream> streams(qint64 classId);  // in the order they were added
    static std::optional<SchoolStream> streamWithId(qint64 streamId);
    // How many streams of the class have exactly this name.
    static qint64 streamsNamed(qint64 classId, const QString& name);
    static qint64 insertStream(const SchoolStream& stream);
    static void updateStream(const SchoolStream& stream);  // as updateClass
    static void deleteStream(qint64 streamId);

    // ---- Subjects ---------------------------------------------------------------
    static std::vector<SchoolSubject> subjects(qint64 classId);  // ORDER BY order_index
    static std::optional<SchoolSubject> subjectWithId(qint64 subjectId);
    static qint64 subjectCount(qint64 classId);
    static qint64 insertSubject(const SchoolSubject& subject);
    static void updateSubject(const SchoolSubject& subject);  // as updateClass
    // Removes the subject alone; its marks are MarksStore's.
    static void deleteSubject(qint64 subjectId);
};
