/*
 * Converts a subject between its database row and the struct; toMap leaves out an absent id.
 */
#include "models/school_subject.h"

SchoolSubject SchoolSubject::fromMap(const Row& row)
{
    SchoolSubject s;
    s.id = RowRead::id(row);
    s.class_id = RowRead::integer(row, "class_id", 0);
    s.name = RowRead::text(row, "name");
    // A missing or NULL maximum reads as 50, the same default the struct has; a stored integer 100
    // becomes 100.0, and a text fails the read.
    s.max_marks = RowRead::real(row, "max_marks", 50);
    s.order_index = RowRead::integer(row, "order_index", 0);
    return s;
}

RowValues SchoolSubject::toMap() const
{
    RowValues row;
    if (id)
        row.append({QStringLiteral("id"), *id});
    row.append({QStringLiteral("class_id"), class_id});
    row.append({QStringLiteral("name"), name});
    row.append({QStringLiteral("max_marks"), max_marks});
    row.append({QStringLiteral("order_index"), order_index});
    return row;
}
