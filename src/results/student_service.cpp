#include "results/student_service.h"

#include "results/class_ranking.h"
#include "store/database_service.h"
#include "store/transaction.h"

QString StudentService::applyDetails(StudentRecord& record, const StudentDetails& details)
{
    const QString first = details.firstName.trimmed();
    const QString surname = details.surname.trimmed();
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

QString StudentService::pickStream(const QString& current, const QStringList& streamNames)
{
    if (streamNames.isEmpty() || streamNames.contains(current))
        return current;
    return streamNames.first();
}

qint64 StudentService::nextNumber()
{
    return DatabaseService::database().scalar(QStringLiteral("SELECT COALESCE(MAX(no), 0) + 1 FROM students")).toLongLong();
}

StudentRecord StudentService::registerStudent(StudentRecord student)
{
    Transaction transaction(DatabaseService::database());
    student.id.reset();
    student.no = nextNumber();
    student.id = DatabaseService::insert(student);
    transaction.commit();
    return student;
}

void StudentService::updateStudent(const StudentRecord& student)
{
    if (!student.id)
        return;
    Transaction transaction(DatabaseService::database());
    const std::optional<QString> before = storedClassName(*student.id);
    DatabaseService::update(student);
    if (before && *before != student.class_name) {
        ClassRanking::rerankClassNamed(*before);
        ClassRanking::rerankClassNamed(student.class_name);
    }
    transaction.commit();
}

void StudentService::deleteStudent(qint64 studentId)
{
    Transaction transaction(DatabaseService::database());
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
    if (rows.empty())
        return std::nullopt;
    return rows.front().value(QStringLiteral("class_name")).toString();
}
