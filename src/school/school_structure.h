#pragma once

#include "models/school_class.h"
#include "models/school_stream.h"
#include "models/school_subject.h"

#include <QString>
#include <optional>
#include <vector>

// The rules of the Classes, Streams and Subjects tabs: what an add, an edit or a
// delete stores, and the reads they show. Every store failure throws DatabaseError
// and leaves the tables unchanged.
//
// Names are compared as SchoolNames::same compares them ("standard  vii " is
// "Standard VII"): no two classes share a name, and no class has two streams or two
// subjects of one name. An add or rename that would break this throws StructureRefusal and stores
// nothing; the refusal texts are given by the *Refusal functions, which the dialogs
// ask before they close. A record may be renamed to another spelling of its own name.
class SchoolStructure {
public:
    // The texts of the class dialog and its term (0 none, 1 to 3; anything else is
    // stored as 0).
    struct ClassValues {
        QString name;
        QString examTitle;
        QString examYear;
        qint64 examTerm = 0;
        // The current exam's closing date and next term's opening date as typed
        // (ExamDates::read: day/month/year, '' for none).
        QString closingDate{};
        QString openingDate{};
    };

    // The class's values as its dialog starts with them (dates in day/month/year).
    static ClassValues valuesOf(const SchoolClass& schoolClass);
    // '' when the two typed dates can be stored together, else the refusal
    // (ExamDates::readPair).
    static QString datesRefusal(const ClassValues& values);

    // Stores a new class with the trimmed values; none is required, so an empty name
    // is stored as it is (once). Its order_index is classesShown + 1 (the classes now
    // listed plus one), which may equal an existing class's after a delete. Returns the id.
    static qint64 addClass(const ClassValues& values, int classesShown);
    // Both throw StructureRefusal, writing nothing, for dates datesRefusal refuses.
    // Replaces name, exam title, year, term and dates with the (trimmed) values; id and the stored
    // order_index stay (read in the transaction, not taken from the record; a class
    // deleted meanwhile stays deleted). Pupils belong to a class by name, so in the same transaction every pupil
    // carrying the stored old name takes the new one (unless another class still has
    // the old name: those pupils stay with it), and the class is re-ranked, since
    // pupils registered under the new name before, if any, now count in it.
    static void editClass(SchoolClass schoolClass, const ClassValues& values);

    // Stores a stream of the class. Nothing is stored, and false is returned, when no
    // class is given or the trimmed name is empty.
    static bool addStream(std::optional<qint64> classId, const QString& name);
    // Renames the stream to the trimmed name; an empty one changes nothing (false).
    // The class's pupils in the stream take the new name in the same transaction.
    static bool renameStream(SchoolStream stream, const QString& name);

    // As addStream; the subject gets max_marks 50 and order_index subjectsShown + 1.
    static bool addSubject(std::optional<qint64> classId, const QString& name, int subjectsShown);
    // Renames the subject to the trimmed name; max marks, order and class stay as
    // stored at that moment, whatever the record carries. '' changes nothing; a subject
    // deleted meanwhile changes nothing either (false).
    static bool renameSubject(SchoolSubject subject, const QString& name);

    // Removes the class with its streams and subjects; its pupils and their marks stay.
    static void deleteClass(qint64 classId);
    // Removes the stream; the pupils carrying its name keep it.
    static void deleteStream(qint64 streamId);

    // The stored classes in class order (order_index), and a class's streams (in the
    // order they were added) and subjects (in report order).
    static std::vector<SchoolClass> classes();
    static std::vector<SchoolStream> streams(qint64 classId);
    static std::vector<SchoolSubject> subjects(qint64 classId);

    // '' when a class may take this name, otherwise the sentence that says why not.
    // `self` is the class being renamed (it may keep its own name).
    static QString classNameRefusal(const QString& name, std::optional<qint64> self);
    // The same for a stream or a subject of the class.
    static QString streamNameRefusal(qint64 classId, const QString& name, std::optional<qint64> self);
    static QString subjectNameRefusal(qint64 classId, const QString& name, std::optional<qint64> self);

    // The class the Streams and Subjects tabs show: `selected` while it is still among
    // the classes, otherwise the first class; none when there is no class.
    static std::optional<qint64> selectedOrFirst(const std::vector<SchoolClass>& classes,
                                                 std::optional<qint64> selected);

    // The year of Clock::now() in four digits: the hint of the "Exam Year" field.
    static QString currentYear();
    // The class row's second line: exam title + " " + exam year, trimmed; '' when the
    // class has no exam title (then its year alone is not shown either).
    static QString examLine(const SchoolClass& schoolClass);
};
