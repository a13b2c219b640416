#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// One database row: column name to value. The value keeps SQLite's storage class:
// an invalid QVariant is NULL, qint64 INTEGER, double REAL, QString TEXT and
// QByteArray BLOB. The readers below apply the record rules: a missing or NULL
// value gives the default; a text where a number is expected, or a real where an
// id is expected, fails the whole read with DatabaseError.
using Row = QVariantMap;

namespace RowRead {
// The same rules for one value read straight from a statement, `key` naming its
// column in the failure.
QString text(const QVariant& value, const char* key, const QString& fallback = QString());
qint64 integer(const QVariant& value, const char* key, qint64 fallback);
double real(const QVariant& value, const char* key, double fallback);
std::optional<qint64> id(const QVariant& value, const char* key);

QString text(const Row& row, const char* key, const QString& fallback = QString());
qint64 integer(const Row& row, const char* key, qint64 fallback);  // a real is truncated toward zero
double real(const Row& row, const char* key, double fallback);     // an integer becomes a real
std::optional<qint64> id(const Row& row, const char* key = "id");  // absent when missing or NULL
qint64 requiredInteger(const Row& row, const char* key);           // missing or NULL fails
}  // namespace RowRead
