#pragma once

#include "models/row_values.h"

#include <QString>

// Writes a record's row (its toMap) into one of the store's tables through the
// records file's connection, every value bound. The table and column names come from
// the store's own files and the records' toMap, never from what a user typed.
// Throws DatabaseError.
class RowWriter {
public:
    // Inserts every column of the row but "id" (the table gives it); returns the new id.
    static qint64 insert(const QString& table, const RowValues& values);
    // Sets every column of the row on the row with this id.
    static void update(const QString& table, qint64 id, const RowValues& values);
};
