/*
 * Loads all pupils with one query, in the order of their numbers, and copies each result row into
 * a record. Columns are read by position through the small helpers, which also pass the column's
 * name to RowRead.
 */
#include "results/student_directory.h"

#include "models/database_error.h"
#include "models/row.h"
#include "store/database_service.h"
#include "store/statement.h"

namespace {

// Each value is the column's position in the SELECT of loadAll(), counted from 0, and also its
// index in kNames. The enum, the names and the SELECT list must keep the same order: a column
// added to just one of them would put values into the wrong fields.
enum Column { Id, No, Name, Middle, Surname, Sex, ClassName, Stream, Total, Average, Grade, Position };
const char* const kNames[] = {"id",         "no",     "name",  "middle_name", "surname",       "sex",
                              "class_name", "stream", "total", "average",     "overall_grade", "overall_position"};

// Read straight from the statement by the record rules (RowRead), with no map per row.
QString text(const Statement& s, int column) { return RowRead::text(s.value(column), kNames[column]); }
double real(const Statement& s, int column) { return RowRead::real(s.value(column), kNames[column], 0); }
qint64 integer(const Statement& s, int column) { return RowRead::integer(s.value(column), kNames[column], 0); }

}  // namespace

std::vector<StudentRecord> StudentDirectory::loadAll()
{
    Statement select(DatabaseService::database().handle(),
                     QStringLiteral("SELECT id, no, name, middle_name, surname, sex, class_name, stream, total, average,"
                                    " overall_grade, overall_position FROM students ORDER BY no ASC"));
    std::vector<StudentRecord> students;
    while (select.step()) {
        StudentRecord s;
        s.id = RowRead::id(select.value(Id), kNames[Id]);
        // A null number ends the whole load with an error; the pupil is neither skipped nor given
        // a number.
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
