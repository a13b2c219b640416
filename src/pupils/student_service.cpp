/*
 * Registers, edits and removes pupils, and words the questions a form asks before it saves.
 * Changes that touch several records or the ranking run inside one transaction, committed as the
 * last step, so numbers, marks and places change together. The checks for a move or a shared name
 * only read and return an answer; the caller asks the user and then calls the saving method. That
 * method doesn't repeat the questions.
 */
#include "pupils/student_service.h"

#include "marks/class_ranking.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/transaction.h"

#include <QCoreApplication>

// Both required names are checked before the first assignment, so a refusal leaves `record`
// untouched. An empty return means success; otherwise it is the message to show.
QString StudentService::applyDetails(StudentRecord& record, const StudentDetails& details)
{
    const QString first = details.firstName.trimmed();
    const QString surname = details.surname.trimmed();
    if (first.isEmpty() || surname.isEmpty())
        return QCoreApplication::translate("StudentService", "First Name and Surname are required");  // kNamesRequired
    record.name = first;
    record.middle_name = details.middleName.trimmed();
    record.surname = surname;
    record.sex = details.sex;
    record.class_name = details.className;
    record.stream = details.stream;
    return {};
}

// Keeps the current stream when it is on offer or when there is nothing to choose from; the first
// one replaces it only when the list lacks it.
QString StudentService::pickStream(const QString& current, const QStringList& streamNames)
{
    if (streamNames.isEmpty() || streamNames.contains(current))
        return current;
    return streamNames.first();
}

qint64 StudentService::nextNumber() { return PupilStore::nextNumber(); }

bool StudentService::anyPupilOnRecord() { return PupilStore::anyPupilOnRecord(); }

StudentRecord StudentService::registerStudent(StudentRecord student)
{
    // One pupil in gives one pupil out, so front() has an element to return.
    return registerStudents({std::move(student)}).front();
}

std::vector<StudentRecord> StudentService::registerStudents(std::vector<StudentRecord> students)
{
    Transaction transaction(RecordsFile::connection());
    // The next number is read once, inside the transaction, and counted up from there: with 41
    // next, three pupils get 41, 42 and 43 in list order.
    qint64 number = nextNumber();
    for (StudentRecord& student : students) {
        // An id or number the caller had set is dropped; the returned records carry the new ones.
        student.id.reset();
        student.no = number++;
        student.id = PupilStore::insert(student);
    }
    transaction.commit();
    return students;
}

void StudentService::updateStudent(const StudentRecord& student)
{
    if (!student.id)
        return;
    Transaction transaction(RecordsFile::connection());
    // The results columns belong to the marks saves and the ranking, not to the
    // form: the record was read when the form opened, and a save or an import since
    // (in this window or another process) must not be undone by writing them back.
    const std::optional<StudentRecord> found = PupilStore::find(*student.id);
    if (!found)
        return;  // removed meanwhile: nothing to update
    const StudentRecord& stored = *found;
    // The edited fields come from the form's record and the four results columns from the one just
    // read.
    StudentRecord record = student;
    record.total = stored.total;
    record.average = stored.average;
    record.overall_grade = stored.overall_grade;
    record.overall_position = stored.overall_position;
    const std::optional<QString> before = stored.class_name;
    PupilStore::update(record);
    // The pupil must be stored under the new class, and the old results cleared, before the
    // ranking runs, since it is given only a class name. Both classes are ranked again: one lost a
    // pupil, the other gained one.
    if (before && *before != student.class_name) {
        // The old class's marks would otherwise keep counting in the new class's
        // total and push every lower pupil there down a place.
        MarksStore::clearResults(*student.id);
        ClassRanking::rerankClassNamed(*before);
        ClassRanking::rerankClassNamed(student.class_name);
    }
    transaction.commit();
}

bool StudentService::moveRemovesMarks(const StudentRecord& stored, const QString& newClassName)
{
    // The class names are compared exactly, as in updateStudent, so the notice and the removal
    // agree on what a move is. The grade is tested beside the total because a pupil can have a
    // grade with a total of 0.
    return stored.id && stored.class_name != newClassName && (!stored.overall_grade.isEmpty() || stored.total != 0);
}

// For a move from Standard VI to Standard VII the text reads "The marks entered in Standard VI
// will be removed when this pupil moves to Standard VII." A blank old class gives "so far", a
// blank new one "leaves its class".
QString StudentService::moveNotice(const QString& oldClassName, const QString& newClassName)
{
    const QString from = oldClassName.trimmed().isEmpty() ? QCoreApplication::translate("StudentService", "so far")
                                                          : QStringLiteral("in ") + oldClassName;
    const QString to = newClassName.trimmed().isEmpty()
                           ? QCoreApplication::translate("StudentService", "leaves its class")
                           : QCoreApplication::translate("StudentService", "moves to ") + newClassName;
    // Both texts go in with a single arg() call, so a "%2" inside a class name isn't taken for a
    // placeholder.
    return QCoreApplication::translate("StudentService", "The marks entered %1 will be removed when this pupil %2.")
        .arg(from, to);
}

std::optional<StudentRecord> StudentService::sameNameInClass(const StudentRecord& record)
{
    const QString wanted = record.fullName().simplified();
    for (const StudentRecord& other : PupilStore::inClass(record.class_name)) {
        // A stored pupil must not match itself. A new one has no id yet and is compared with the
        // whole class.
        if (record.id && other.id == record.id)
            continue;
        if (other.fullName().simplified().compare(wanted, Qt::CaseInsensitive) == 0)
            return other;
    }
    return std::nullopt;
}

std::optional<StudentRecord> StudentService::sameNameToConfirm(const std::optional<StudentRecord>& stored,
                                                               const StudentRecord& record)
{
    // An edit that leaves name and class alone, such as a change of sex or stream, doesn't raise
    // the question again. A change of capitals alone does count as a change here, though the
    // search that follows ignores case.
    const bool nameOrClassChanged = !stored || stored->fullName().simplified() != record.fullName().simplified() ||
                                    stored->class_name != record.class_name;
    return nameOrClassChanged ? sameNameInClass(record) : std::nullopt;
}

QString StudentService::sameNameQuestion(const StudentRecord& existing)
{
    const QString where = existing.class_name.trimmed().isEmpty()
                              ? QCoreApplication::translate("StudentService", "without a class")
                              : QStringLiteral("in ") + existing.class_name;
    return QCoreApplication::translate(
               "StudentService", "\"%1\" is already registered %2 as No. %3. Is this another pupil with the same name?")
        .arg(existing.fullName().simplified(), where)
        .arg(existing.no);
}

void StudentService::deleteStudent(qint64 studentId)
{
    Transaction transaction(RecordsFile::connection());
    // Read before the removal, because the class name is needed afterwards to rank the remaining
    // pupils. An id that finds no pupil leads to no ranking.
    const std::optional<StudentRecord> stored = PupilStore::find(studentId);
    PupilStore::remove(studentId);
    if (stored)
        ClassRanking::rerankClassNamed(stored->class_name);
    transaction.commit();
}

void StudentService::deleteAllPupils() { PupilStore::removeAll(); }
