/*
 * Reads a pupil from a row and writes the pupil back under the same column names, so a column
 * renamed in one direction must be renamed in the other. Joining the three names for display
 * happens here too.
 */
#include "models/student_record.h"

StudentRecord StudentRecord::fromMap(const Row& row)
{
    StudentRecord s;
    s.id = RowRead::id(row);
    // The one column read without a fallback: a pupil without a number is an error, whereas a
    // missing total or position becomes 0.
    s.no = RowRead::requiredInteger(row, "no");
    s.name = RowRead::text(row, "name");
    s.middle_name = RowRead::text(row, "middle_name");
    s.surname = RowRead::text(row, "surname");
    s.sex = RowRead::text(row, "sex");
    s.class_name = RowRead::text(row, "class_name");
    s.stream = RowRead::text(row, "stream");
    s.total = RowRead::real(row, "total", 0);
    s.average = RowRead::real(row, "average", 0);
    s.overall_grade = RowRead::text(row, "overall_grade");
    s.overall_position = RowRead::integer(row, "overall_position", 0);
    return s;
}

RowValues StudentRecord::toMap() const
{
    RowValues row;
    // The id column is left out while the pupil has none, so the row never carries an invented id.
    if (id)
        row.append({QStringLiteral("id"), *id});
    row.append({QStringLiteral("no"), no});
    row.append({QStringLiteral("name"), name});
    row.append({QStringLiteral("middle_name"), middle_name});
    row.append({QStringLiteral("surname"), surname});
    row.append({QStringLiteral("sex"), sex});
    row.append({QStringLiteral("class_name"), class_name});
    row.append({QStringLiteral("stream"), stream});
    row.append({QStringLiteral("total"), total});
    row.append({QStringLiteral("average"), average});
    row.append({QStringLiteral("overall_grade"), overall_grade});
    row.append({QStringLiteral("overall_position"), overall_position});
    return row;
}

QString StudentRecord::fullName() const
{
    return (name + QLatin1Char(' ') + middle_name + QLatin1Char(' ') + surname).trimmed();
}
