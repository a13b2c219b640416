#include "store/sqlite_connection.h"

#include "models/database_error.h"
#include "store/statement.h"

#include <sqlite3.h>

SqliteConnection::SqliteConnection(const QString& path, Mode mode) : m_path(path)
{
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        const int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError("cannot open " + path.toStdString() + ": " + message, code);
    }
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(m_db); }

void SqliteConnection::exec(const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw DatabaseError(message, sqlite3_extended_errcode(m_db));
    }
}

std::vector<Row> SqliteConnection::query(const QString& sql, const QVariantList& params)
{
    Statement statement(m_db, sql);
    statement.bindAll(params);
    std::vector<Row> rows;
    while (statement.step())
        rows.push_back(statement.row());
    return rows;
}

int SqliteConnection::execute(const QString& sql, const QVariantList& params)
{
    Statement statement(m_db, sql);
    statement.bindAll(params);
    while (statement.step()) {
    }
    return sqlite3_changes(m_db);
}

QVariant SqliteConnection::scalar(const QString& sql, const QVariantList& params)
{
    Statement statement(m_db, sql);
    statement.bindAll(params);
    if (!statement.step())
        return {};
    return statement.value(0);
}

qint64 SqliteConnection::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

int SqliteConnection::userVersion() { return scalar(QStringLiteral("PRAGMA user_version")).toInt(); }

void SqliteConnection::setUserVersion(int version)
{
    // PRAGMA takes no bound parameters; the value is an int we produced ourselves.
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}
