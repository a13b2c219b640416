#include "models/row.h"

#include "models/database_error.h"

#include <cmath>

namespace {

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool isInteger(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::ULongLong ||
           t == QMetaType::UInt || t == QMetaType::Long || t == QMetaType::ULong;
}

bool isReal(const QVariant& v) { return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float; }

[[noreturn]] void wrongKind(const char* key, const char* expected)
{
    throw DatabaseError(std::string("column '") + key + "' does not hold " + expected);
}

}  // namespace

namespace RowRead {

QString text(const Row& row, const char* key, const QString& fallback)
{
    const QVariant v = row.value(QString::fromLatin1(key));
    if (isNull(v))
        return fallback;
    if (v.typeId() != QMetaType::QString)
        wrongKind(key, "text");
    return v.toString();
}

qint64 integer(const Row& row, const char* key, qint64 fallback)
{
    const QVariant v = row.value(QString::fromLatin1(key));
    if (isNull(v))
        return fallback;
    if (isInteger(v))
        return v.toLongLong();
    if (isReal(v)) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            wrongKind(key, "a finite number");
        return static_cast<qint64>(std::trunc(d));
    }
    wrongKind(key, "an integer");
}

double real(const Row& row, const char* key, double fallback)
{
    const QVariant v = row.value(QString::fromLatin1(key));
    if (isNull(v))
        return fallback;
    if (isReal(v) || isInteger(v))
        return v.toDouble();
    wrongKind(key, "a number");
}

std::optional<qint64> id(const Row& row, const char* key)
{
    const QVariant v = row.value(QString::fromLatin1(key));
    if (isNull(v))
        return std::nullopt;
    if (!isInteger(v))
        wrongKind(key, "an integer id");
    return v.toLongLong();
}

qint64 requiredInteger(const Row& row, const char* key)
{
    const QVariant v = row.value(QString::fromLatin1(key));
    if (isNull(v))
        throw DatabaseError(std::string("column '") + key + "' is missing");
    return integer(row, key, 0);
}

}  // namespace RowRead
