#pragma once

#include "models/row.h"

#include <optional>
#include <vector>

// Rows of a query read as records through the record's own fromMap, so every table's
// rows are read by the same rules (a value of the wrong kind fails the whole read
// with DatabaseError; see RowRead).
namespace RowRecords {

template <typename Record>
std::vector<Record> all(const std::vector<Row>& rows)
{
    std::vector<Record> records;
    records.reserve(rows.size());
    for (const Row& row : rows)
        records.push_back(Record::fromMap(row));
    return records;
}

// The first row's record, or none when there is no row.
template <typename Record>
std::optional<Record> first(const std::vector<Row>& rows)
{
    if (rows.empty())
        return std::nullopt;
    return Record::fromMap(rows.front());
}

}  // namespace RowRecords
