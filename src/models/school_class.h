#pragma once

#include "models/row.h"
#include "models/row_values.h"

#include <optional>

// A row of classes. Pupils belong to a class by its current `name`.
struct SchoolClass {
    std::optional<qint64> id;
    QString name;
    qint64 order_index = 0;
    QString exam_title;    // '' means the school profile's title is used
    QString exam_year;     // '' means the school profile's year is used
    qint64 exam_term = 0;  // the current exam's term: 0 none, 1 to 3
    // The current exam's closing date and the next term's opening date: "YYYY-MM-DD",
    // '' for none (ExamDates).
    QString closing_date{};
    QString opening_date{};

    static SchoolClass fromMap(const Row& row);
    RowValues toMap() const;
};
