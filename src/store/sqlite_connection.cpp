#include "store/sqlite_connection.h"

#include "models/database_error.h"
#include "store/statement.h"

#include <sqlite3.h>

#include <QFile>
#include <algorithm>
#include <chrono>
#include <thread>

SqliteConnection::SqliteConnection(const QString& path, Mode mode) : m_path(path)
{
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (mode == Mode::ReadWrite)
        flags = SQLITE_OPEN_READWRITE;
    else if (mode == Mode::ReadOnly)
        flags = SQLITE_OPEN_READONLY;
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

namespace {

// Copies every page of `from` into `to` with SQLite's online backup, all in one step
// so the copy is one consistent snapshot and the target changes in one transaction.
// The busy handlers wait for a writer's lock; should one still hold it after that,
// try again a few times before giving up. Returns SQLite's result code and, when it
// is not SQLITE_DONE, the reason in `message`.
int backupPages(sqlite3* to, sqlite3* from, std::string& message)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        message = sqlite3_errmsg(to);
        return sqlite3_extended_errcode(to);
    }
    int rc = SQLITE_OK;
    for (int attempt = 0;; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && attempt < 5) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        break;
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        message = sqlite3_errstr(rc);
    return rc;
}

// A second handle on a file, for the other side of a copy; closed when it goes.
struct OtherFile {
    sqlite3* db = nullptr;
    ~OtherFile() { sqlite3_close(db); }
    // Opens `path` with these flags; the reason in `message` when it cannot.
    bool open(const QString& path, int flags, std::string& message)
    {
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
        if (rc == SQLITE_OK)
            return true;
        message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return false;
    }
};

}  // namespace

void SqliteConnection::copyInto(const QString& path)
{
    OtherFile target;
    std::string message;
    if (!target.open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, message))
        throw DatabaseError("cannot write " + path.toStdString() + ": " + message);
    if (const int rc = backupPages(target.db, m_db, message); rc != SQLITE_DONE)
        throw DatabaseError("cannot copy the database: " + message, rc);
    // Closing the target also fails when its pages could not be written.
    const int closed = sqlite3_close(target.db);
    target.db = nullptr;
    if (closed != SQLITE_OK)
        throw DatabaseError("cannot finish the copy " + path.toStdString());
}

void SqliteConnection::copyFrom(const QString& path)
{
    OtherFile source;
    std::string message;
    if (!source.open(path, SQLITE_OPEN_READONLY, message))
        throw DatabaseError("cannot read " + path.toStdString() + ": " + message);
    // The statements kept prepared refer to the old schema; SQLite would prepare them
    // again, but a kept statement still being stepped would make the copy fail.
    forgetPrepared();
    const int rc = backupPages(m_db, source.db, message);
    if (rc != SQLITE_DONE)
        throw DatabaseError("cannot replace the database: " + message, rc);
}

void SqliteConnection::copyFileBytes(const QString& path)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        throw DatabaseError("cannot read the database file " + m_path.toStdString());
    sqlite3_int64 size = 0;
    int rc = file->pMethods->xFileSize(file, &size);
    if (rc != SQLITE_OK)
        throw DatabaseError("cannot read the database file " + m_path.toStdString(), rc);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DatabaseError("cannot write " + path.toStdString() + ": " + out.errorString().toStdString());
    QByteArray buffer(1 << 16, '\0');
    for (sqlite3_int64 offset = 0; offset < size;) {
        const int length = int(std::min<sqlite3_int64>(buffer.size(), size - offset));
        rc = file->pMethods->xRead(file, buffer.data(), length, offset);
        if (rc != SQLITE_OK)
            throw DatabaseError("cannot read the database file " + m_path.toStdString(), rc);
        if (out.write(buffer.constData(), length) != length)
            throw DatabaseError("cannot write " + path.toStdString() + ": " + out.errorString().toStdString());
        offset += length;
    }
    if (!out.flush())
        throw DatabaseError("cannot write " + path.toStdString() + ": " + out.errorString().toStdString());
    out.close();
}
