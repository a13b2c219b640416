/*
 * Converts a stream between its database row and the struct; toMap leaves out an absent id, and a
 * missing class_id reads as 0.
 */
#include "models/school_stream.h"

SchoolStream SchoolStream::fromMap(const Row& row)
{
    SchoolStream s;
    s.id = RowRead::id(row);
    s.class_id = RowRead::integer(row, "class_id", 0);
    s.name = RowRead::text(row, "name");
    return s;
}

RowValues SchoolStream::toMap() const
{
    RowValues row;
    if (id)
        row.append({QStringLiteral("id"), *id});
    row.append({QStringLiteral("class_id"), class_id});
    row.append({QStringLiteral("name"), name});
    return row;
}
