#include "models/former_student.h"

#include "models/database_error.h"

FormerStudent FormerStudent::fromMap(const Row& row)
{
    FormerStudent s;
    const std::optional<qint64> id = RowRead::id(row);
    if (!id)
        throw DatabaseError("column 'id' is missing");
    s.id = *id;
    s.no = RowRead::requiredInteger(row, "no");
    s.name = RowRead::text(row, "name");
    s.middle_name = RowRead::text(row, "middle_name");
    s.surname = RowRead::text(row, "surname");
    s.sex = RowRead::text(row, "sex");
    s.class_name = RowRead::text(row, "class_name");
    s.stream = RowRead::text(row, "stream");
    s.left_at = RowRead::text(row, "left_at");
    s.promotion_id = RowRead::integer(row, "promotion_id", 0);
    return s;
}

QString FormerStudent::fullName() const
{
    return (name + QLatin1Char(' ') + middle_name + QLatin1Char(' ') + surname).trimmed();
}
