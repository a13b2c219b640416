#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// A row as the record store writes it: column names in table order, each with the
// value to bind. Integers are qint64 and reals double, so SQLite stores them as such.
using RowValues = QList<QPair<QString, QVariant>>;
