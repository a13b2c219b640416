#include "store/sqlite_connection.h"

#include "models/database_error.h"
#include "store/statement.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

SqliteConnection::SqliteConnection(const QString& path, Mode mode) : m_path(path)
{
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        const int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError("cannot open " + path.toStdString() + ": " + message, code);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_handler(m_db, &SqliteConnection::waitForLock, nullptr);
}

// SQLite's own busy timeout polls at growing intervals (up to 100 ms, and whole
// seconds on builds without usleep), so a reader can miss every short gap between
// the saves of a busy writer and give up. Polling every few milliseconds takes the
// first gap.
int SqliteConnection::waitForLock(void*, int attempts)
{
    constexpr int kPollMs = 2;
    if (attempts >= kBusyTimeoutMs / kPollMs)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    return 1;
}

SqliteConnection::~SqliteConnection()
{
    forgetPrepared();
    sqlite3_close_v2(m_db);
}

std::unique_ptr<Statement> SqliteConnection::statementFor(const QString& sql)
{
    auto found = m_prepared.find(sql);
    if (found != m_prepared.end() && !found->second.inUse)
        return std::make_unique<Statement>(m_db, found->second.statement, &found->second.inUse);
    if (found != m_prepared.end())
        return std::make_unique<Statement>(m_db, sql);  // the kept one is being stepped (a nested use)
    if (m_prepared.size() >= kMaxPrepared)
        forgetPrepared();  // texts made with values in them: start again rather than grow
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement);
        return std::make_unique<Statement>(m_db, sql);  // throws with SQLite's message
    }
    Prepared& kept = m_prepared[sql];
    kept.statement = statement;
    return std::make_unique<Statement>(m_db, statement, &kept.inUse);
}

void SqliteConnection::forgetPrepared()
{
    for (auto it = m_prepared.begin(); it != m_prepared.end();) {
        if (it->second.inUse) {
            ++it;
            continue;
        }
        sqlite3_finalize(it->second.statement);
        it = m_prepared.erase(it);
    }
}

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
    const auto statement = statementFor(sql);
    statement->bindAll(params);
    std::vector<Row> rows;
    while (statement->step())
        rows.push_back(statement->row());
    return rows;
}

int SqliteConnection::execute(const QString& sql, const QVariantList& params)
{
    const auto statement = statementFor(sql);
    statement->bindAll(params);
    while (statement->step()) {
    }
    return sqlite3_changes(m_db);
}

QVariant SqliteConnection::scalar(const QString& sql, const QVariantList& params)
{
    const auto statement = statementFor(sql);
    statement->bindAll(params);
    if (!statement->step())
        return {};
    return statement->value(0);
}

qint64 SqliteConnection::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

int SqliteConnection::userVersion() { return scalar(QStringLiteral("PRAGMA user_version")).toInt(); }

void SqliteConnection::setUserVersion(int version)
{
    // PRAGMA takes no bound parameters; the value is an int we produced ourselves.
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

bool SqliteConnection::isReadOnly() const { return sqlite3_db_readonly(m_db, "main") == 1; }

void SqliteConnection::distrustSchema()
{
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

void SqliteConnection::copyInto(const QString& path)
{
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = target ? sqlite3_errmsg(target) : sqlite3_errstr(rc);
        sqlite3_close(target);
        throw DatabaseError("cannot write " + path.toStdString() + ": " + message);
    }
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", m_db, "main");
    if (!backup) {
        const std::string message = sqlite3_errmsg(target);
        sqlite3_close(target);
        throw DatabaseError("cannot copy the database: " + message);
    }
    // All pages in one step, so the copy is one consistent snapshot. The busy
    // handler of this connection waits for a writer's lock; should a writer still
    // hold it after that, try again a few times before giving up.
    for (int attempt = 0;; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && attempt < 5) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        break;
    }
    sqlite3_backup_finish(backup);
    const std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errstr(rc);
    // Closing the target also fails when its pages could not be written.
    const int closed = sqlite3_close(target);
    if (rc != SQLITE_DONE)
        throw DatabaseError("cannot copy the database: " + message);
    if (closed != SQLITE_OK)
        throw DatabaseError("cannot finish the copy " + path.toStdString());
}
