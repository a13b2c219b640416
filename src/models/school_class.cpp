/*
 * Converts a class between its database row and the struct. fromMap gives '' or 0 for missing or
 * NULL columns, and toMap lists the columns with the values to write. The two column lists must
 * stay in step: a column known only to toMap would be written back with its default.
 */
#include "models/school_class.h"

SchoolClass SchoolClass::fromMap(const Row& row)
{
    SchoolClass c;
    c.id = RowRead::id(row);
    c.name = RowRead::text(row, "name");
    c.order_index = RowRead::integer(row, "order_index", 0);
    c.exam_title = RowRead::text(row, "exam_title");
    c.exam_year = RowRead::text(row, "exam_year");
    c.exam_term = RowRead::integer(row, "exam_term", 0);
    c.closing_date = RowRead::text(row, "closing_date");
    c.opening_date = RowRead::text(row, "opening_date");
    return c;
}

RowValues SchoolClass::toMap() const
{
    RowValues row;
    // A class without an id leaves the column out instead of binding NULL.
    if (id)
        row.append({QStringLiteral("id"), *id});
    row.append({QStringLiteral("name"), name});
    row.append({QStringLiteral("order_index"), order_index});
    row.append({QStringLiteral("exam_title"), exam_title});
    row.append({QStringLiteral("exam_year"), exam_year});
    row.append({QStringLiteral("exam_term"), exam_term});
    row.append({QStringLiteral("closing_date"), closing_date});
    row.append({QStringLiteral("opening_date"), opening_date});
    return row;
}
