/*
 * Reads typed values out of database rows and refuses values of the wrong kind. The overloads
 * taking a Row look the column up by name and pass the value to the single-value overload of the
 * same name, where the null and type checks sit. A value of the wrong kind ends in wrongKind,
 * which names the column in its DatabaseError.
 */
#include "models/row.h"

#include "models/database_error.h"

#include <cmath>

namespace {

// A column absent from the map comes back as an invalid QVariant, so it counts as NULL too.
bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool isInteger(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::ULongLong || t == QMetaType::UInt ||
           t == QMetaType::Long || t == QMetaType::ULong;
}

bool isReal(const QVariant& v) { return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float; }

[[noreturn]] void wrongKind(const char* key, const char* expected)
{
    throw DatabaseError(std::string("column '") + key + "' does not hold " + expected);
}

}  // namespace

namespace RowRead {

QString text(const QVariant& v, const char* key, const QString& fallback)
{
    if (isNull(v))
        return fallback;
    // Checked first because toString would quietly turn a number into text.
    if (v.typeId() != QMetaType::QString)
        wrongKind(key, "text");
    return v.toString();
}

qint64 integer(const QVariant& v, const char* key, qint64 fallback)
{
    if (isNull(v))
        return fallback;
    // Integers skip the double path below, which could lose digits above 2^53.
    if (isInteger(v))
        return v.toLongLong();
    if (isReal(v)) {
        const double d = v.toDouble();
        // NaN and infinity have no integer value, so they must be stopped before the cast.
        if (!std::isfinite(d))
            wrongKind(key, "a finite number");
        return static_cast<qint64>(std::trunc(d));
    }
    wrongKind(key, "an integer");
}

double real(const QVariant& v, const char* key, double fallback)
{
    if (isNull(v))
        return fallback;
    if (isReal(v) || isInteger(v))
        return v.toDouble();
    wrongKind(key, "a number");
}

std::optional<qint64> id(const QVariant& v, const char* key)
{
    if (isNull(v))
        return std::nullopt;
    // Stricter than integer(): a real such as 3.0 is refused, so an id never comes from
    // truncation.
    if (!isInteger(v))
        wrongKind(key, "an integer id");
    return v.toLongLong();
}

QString text(const Row& row, const char* key, const QString& fallback)
{
    return text(row.value(QString::fromLatin1(key)), key, fallback);
}

qint64 integer(const Row& row, const char* key, qint64 fallback)
{
    return integer(row.value(QString::fromLatin1(key)), key, fallback);
}

double real(const Row& row, const char* key, double fallback)
{
    return real(row.value(QString::fromLatin1(key)), key, fallback);
}

std::optional<qint64> id(const Row& row, const char* key) { return id(row.value(QString::fromLatin1(key)), key); }

qint64 requiredInteger(const Row& row, const char* key)
{
    const QVariant v = row.value(QString::fromLatin1(key));
    if (isNull(v))
        throw DatabaseError(std::string("column '") + key + "' is missing");
    // The 0 is never used, since NULL was rejected above; the call adds the type check.
    return integer(row, key, 0);
}

}  // namespace RowRead
