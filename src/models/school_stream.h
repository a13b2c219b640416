#pragma once

#include "models/row.h"
#include "models/row_values.h"

#include <optional>

// A row of streams: one division of a class ("A", "B"). Pupils name it by `name`.
struct SchoolStream {
    std::optional<qint64> id;
    qint64 class_id = 0;
    QString name;

    static SchoolStream fromMap(const Row& row);
    RowValues toMap() const;
};
