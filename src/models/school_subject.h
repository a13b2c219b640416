#pragma once

#include "models/row.h"
#include "models/row_values.h"

#include <optional>

// A row of subjects: one subject of one class, printed in `order_index` order.
struct SchoolSubject {
    std::optional<qint64> id;
    qint64 class_id = 0;
    QString name;
    double max_marks = 50;
    qint64 order_index = 0;

    static SchoolSubject fromMap(const Row& row);
    RowValues toMap() const;
};
