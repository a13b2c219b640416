#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

// A row as the record store writes it: column names in table order, each with the
// value to bind. Integers are qint64 and reals double, so SQLite stores them as such.
using RowValues = QList<QPair<QString, QVariant>>;

// A text to bind, or NULL when there is none.
inline QVariant textOrNull(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }
