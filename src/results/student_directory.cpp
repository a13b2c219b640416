#include "results/student_directory.h"

#include "models/database_error.h"
#include "store/database_service.h"
#include "store/statement.h"

#include <cmath>

namespace {

enum Column { Id, No, Name, Middle, Surname, Sex, ClassName, Stream, Total, Average, Grade, Position };
const char* const kNames[] = {"id",         "no",     "name",  "middle_name", "surname",       "sex",
                              "class_name", "stream", "total", "average",     "overall_grade", "overall_position"};

[[noreturn]] void wrongKind(int column, const char* expected)
{
    throw DatabaseError(std::string("column '") + kNames[column] + "' does not hold " + expected);
}

QString text(const Statement& s, int column)
{
    const QVariant v = s.value(column);
    if (v.isNull())
        return {};
    if (v.typeId() != QMetaType::QString)
        wrongKind(column, "text");
    return v.toString();
}

double real(const Statement& s, int column)
{
    const QVariant v = s.value(column);
    if (v.isNull())
        return 0;
    if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::LongLong)
        wrongKind(column, "a number");
    return v.toDouble();
}

qint64 integer(const Statement& s, int column)
{
    const QVariant v = s.value(column);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    if (v.typeId() == QMetaType::Double && std::isfinite(v.toDouble()))
        return qint64(std::trunc(v.toDouble()));
    wrongKind(column, "an integer");
}

}  // namespace

std::vector<StudentRecord> StudentDirectory::loadAll()
{
    Statement select(DatabaseService::database().handle(),
                     QStringLiteral("SELECT id, no, name, middle_name, surname, sex, class_name, stream, total, average,"
                                    " overall_grade, overall_position FROM students ORDER BY no ASC"));
    std::vector<StudentRecord> students;
    while (select.step()) {
        StudentRecord s;
        const QVariant id = select.value(Id);
        if (!id.isNull()) {
            if (id.typeId() != QMetaType::LongLong)
                wrongKind(Id, "an integer id");
            s.id = id.toLongLong();
        }
        if (select.value(No).isNull())
            throw DatabaseError("column 'no' is missing");
        s.no = integer(select, No);
        s.name = text(select, Name);
        s.middle_name = text(select, Middle);
        s.surname = text(select, Surname);
        s.sex = text(select, Sex);
        s.class_name = text(select, ClassName);
        s.stream = text(select, Stream);
        s.total = real(select, Total);
        s.average = real(select, Average);
        s.overall_grade = text(select, Grade);
        s.overall_position = integer(select, Position);
        students.push_back(std::move(s));
    }
    return students;
}
