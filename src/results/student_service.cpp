/*
 * Registers, edits, moves and deletes pupils, and looks for pupils of the same name in a class.
 * Each change to the store runs in a transaction, together with the ranking of the classes it
 * affects, so that a pupil who leaves a class does not leave its positions out of date. The
 * notices and questions are only worded here; asking them is up to the caller.
 */
#include "results/student_service.h"

#include "results/class_ranking.h"
#include "store/database_service.h"
#include "store/sqlite_connection.h"
#include "store/transaction.h"

QString StudentService::applyDetails(StudentRecord& record, const StudentDetails& details)
{
    const QString first = details.firstName.trimmed();
    const QString surname = details.surname.trimmed();
    // Checked before the first assignment, so a refused form leaves the record as it was. An empty
    // return text means the details were taken over.
    if (first.isEmpty() || surname.isEmpty())
        return kNamesRequired;
    record.name = first;
    record.middle_name = details.middleName.trimmed();
    record.surname = surname;
    record.sex = details.sex;
    record.class_name = details.className;
    record.stream = details.stream;
    return {};
}

// Keeps a stream the class has, or falls back to its first: with "East" and "West", "North"
// becomes "East". A class without streams leaves the text alone.
QString StudentService::pickStream(const QString& current, const QStringList& streamNames)
{
    if (streamNames.isEmpty() || streamNames.contains(current))
        return current;
    return streamNames.first();
}

// One above the highest number in use: 1, 2 and 5 give 6, so gaps are not filled. MAX is null in
// an empty table, which COALESCE turns into 0, and the first pupil gets 1.
qint64 StudentService::nextNumber()
{
    return DatabaseService::database().scalar(QStringLiteral("SELECT COALESCE(MAX(no), 0) + 1 FROM students")).toLongLong();
}

StudentRecord StudentService::registerStudent(StudentRecord student)
{
    return registerStudents({std::move(student)}).front();
}

std::vector<StudentRecord> StudentService::registerStudents(std::vector<StudentRecord> students)
{
    Transaction transaction(DatabaseService::database());
    // Read once inside the transaction and then counted up in memory: if the highest number is 40,
    // three pupils get 41, 42 and 43 in list order.
    qint64 number = nextNumber();
    for (StudentRecord& student : students) {
        student.id.reset();
        student.no = number++;
        student.id = DatabaseService::insert(student);
    }
    transaction.commit();
    return students;
}

void StudentService::updateStudent(const StudentRecord& student)
{
    if (!student.id)
        return;
    SqliteConnection& db = DatabaseService::database();
    Transaction transaction(db);
    // The results columns belong to the marks saves and the ranking, not to the
    // form: the record was read when the form opened, and a save or an import since
    // (in this window or another process) must not be undone by writing them back.
    const auto rows = db.query(QStringLiteral("SELECT no, class_name, total, average, overall_grade, overall_position"
                                              " FROM students WHERE id = ?"),
                               {*student.id});
    if (rows.empty())
        return;  // removed meanwhile: nothing to update
    const StudentRecord stored = StudentRecord::fromMap(rows.front());
    StudentRecord record = student;
    record.total = stored.total;
    record.average = stored.average;
    record.overall_grade = stored.overall_grade;
    record.overall_position = stored.overall_position;
    const std::optional<QString> before = stored.class_name;
    DatabaseService::update(record);
    if (before && *before != student.class_name) {
        // The old class's marks would otherwise keep counting in the new class's
        // total and push every lower pupil there down a place.
        db.execute(QStringLiteral("DELETE FROM student_marks WHERE student_id = ?"), {*student.id});
        // This must follow update(), which has just written the old results back. The empty grade
        // marks the pupil as one whose marks were never saved.
        db.execute(QStringLiteral("UPDATE students SET total = 0, average = 0, overall_grade = '', overall_position = 0"
                                  " WHERE id = ?"),
                   {*student.id});
        // One class has lost a pupil and the other has gained one, so both are ranked again.
        ClassRanking::rerankClassNamed(*before);
        ClassRanking::rerankClassNamed(student.class_name);
    }
    transaction.commit();
}

bool StudentService::moveRemovesMarks(const StudentRecord& stored, const QString& newClassName)
{
    // The total alone is not enough: marks that add up to 0 still leave a grade, and an empty
    // grade means that none were saved.
    return stored.id && stored.class_name != newClassName && (!stored.overall_grade.isEmpty() || stored.total != 0);
}

QString StudentService::moveNotice(const QString& oldClassName, const QString& newClassName)
{
    const QString from = oldClassName.trimmed().isEmpty() ? QStringLiteral("so far") : QStringLiteral("in ") + oldClassName;
    const QString to = newClassName.trimmed().isEmpty() ? QStringLiteral("leaves its class")
                                                        : QStringLiteral("moves to ") + newClassName;
    // Both texts go into one arg() call, so a "%2" inside a class name is not taken for a
    // placeholder.
    return QStringLiteral("The marks entered %1 will be removed when this pupil %2.").arg(from, to);
}

std::optional<StudentRecord> StudentService::sameNameInClass(const StudentRecord& record)
{
    // simplified() trims the name and reduces each run of spaces to one, so spacing cannot hide a
    // match; the comparison below also ignores case.
    const QString wanted = record.fullName().simplified();
    const auto rows = DatabaseService::database().query(
        QStringLiteral("SELECT id, no, name, middle_name, surname, sex, class_name, stream FROM students"
                       " WHERE class_name = ? ORDER BY no ASC"),
        {record.class_name});
    for (const Row& row : rows) {
        const StudentRecord other = StudentRecord::fromMap(row);
        // A stored pupil must not match itself; a new one has no id yet and is compared with the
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
    // An edit that touches neither name nor class does not ask again. Case counts here, so
    // correcting "anna" to "Anna" does look for namesakes.
    const bool nameOrClassChanged = !stored || stored->fullName().simplified() != record.fullName().simplified() ||
                                    stored->class_name != record.class_name;
    return nameOrClassChanged ? sameNameInClass(record) : std::nullopt;
}

QString StudentService::sameNameQuestion(const StudentRecord& existing)
{
    const QString where = existing.class_name.trimmed().isEmpty() ? QStringLiteral("without a class")
                                                                   : QStringLiteral("in ") + existing.class_name;
    return QStringLiteral("\"%1\" is already registered %2 as No. %3. Is this another pupil with the same name?")
        .arg(existing.fullName().simplified(), where)
        .arg(existing.no);
}

void StudentService::deleteStudent(qint64 studentId)
{
    Transaction transaction(DatabaseService::database());
    // Read before the delete, because the class name goes with the row and the ranking needs it.
    const std::optional<QString> className = storedClassName(studentId);
    DatabaseService::deleteStudent(studentId);
    if (className)
        ClassRanking::rerankClassNamed(*className);
    transaction.commit();
}

std::optional<QString> StudentService::storedClassName(qint64 studentId)
{
    const auto rows = DatabaseService::database().query(QStringLiteral("SELECT class_name FROM students WHERE id = ?"),
                                                        {studentId});
    // No value means no such pupil; a pupil whose class is null gives an empty text instead.
    if (rows.empty())
        return std::nullopt;
    return rows.front().value(QStringLiteral("class_name")).toString();
}
