/*
 * Carries one SQLite statement through its cycle: bind the values, step, read the current row,
 * then finalize or reset. The m_inUse pointer decides the ending, because it is set just for a
 * statement borrowed from a connection's cache. SQLite errors from preparing, binding and stepping
 * all leave through fail() as DatabaseError.
 */
#include "store/statement.h"

#include "models/database_error.h"

#include <sqlite3.h>

namespace {
// Call this before any other SQLite call on the connection, because sqlite3_errmsg describes the
// latest one.
[[noreturn]] void fail(sqlite3* db, const QString& context)
{
    throw DatabaseError(QStringLiteral("%1: %2").arg(context, QString::fromUtf8(sqlite3_errmsg(db))).toStdString(),
                        sqlite3_extended_errcode(db));
}
}  // namespace

Statement::Statement(sqlite3* db, const QString& sql) : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    // A failed prepare leaves m_stmt null, so nothing leaks although the destructor does not run
    // after a throwing constructor.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail(db, QStringLiteral("prepare failed"));
}

Statement::Statement(sqlite3* db, sqlite3_stmt* prepared, bool* inUse) : m_db(db), m_stmt(prepared), m_inUse(inUse)
{
    *m_inUse = true;
}

Statement::~Statement()
{
    if (!m_inUse) {
        sqlite3_finalize(m_stmt);
        return;
    }
    // Reset, so that the statement holds no lock and no values until it is lent again.
    reset();
    *m_inUse = false;
}

void Statement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
            // buffer is gone before step() runs. The text case below relies on the same copy.
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(m_db, QStringLiteral("bind failed"));
}

void Statement::bindAll(const QVariantList& values)
{
    // SQLite numbers parameters from 1, the list from 0. A value too many fails with
    // DatabaseError; a placeholder without a value reads as NULL.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(m_db, QStringLiteral("statement failed"));
}

QVariant Statement::value(int i) const
{
    // The type belongs to the value, not the column, so it can differ from row to row. Text and
    // blobs are copied out because SQLite's buffers last only until the next step or reset.
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, i);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                 sqlite3_column_bytes(m_stmt, i));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
    default:
        return {};
    }
}

bool Statement::integer(int column, qint64* out) const
{
    if (sqlite3_column_type(m_stmt, column) != SQLITE_INTEGER)
        return false;
    *out = sqlite3_column_int64(m_stmt, column);
    return true;
}

Row Statement::row() const
{
    Row row;
    const int columns = sqlite3_column_count(m_stmt);
    for (int i = 0; i < columns; ++i)
        row.insert(QString::fromUtf8(sqlite3_column_name(m_stmt, i)), value(i));
    return row;
}

void Statement::reset()
{
    // sqlite3_reset alone keeps the bound values, so they are cleared separately; its result only
    // repeats an error that step() has already thrown.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}
