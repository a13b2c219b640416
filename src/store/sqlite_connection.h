#pragma once

#include "models/row.h"

#include <QString>
#include <QVariantList>
#include <map>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class Statement;

// One open SQLite database file. Closes the file when destroyed. Every failure
// throws DatabaseError with SQLite's message. Not thread-safe: one connection
// belongs to one thread.
class SqliteConnection {
public:
    // Opens the file read-write, creating it when missing (ReadWriteCreate); read-write
    // only when it exists (ReadWrite: a missing file fails with SQLITE_CANTOPEN); or
    // read-only. Read-write falls back to read-only when the file may not be written
    // (see isReadOnly).
    // No PRAGMA is issued: the default rollback journal keeps the database one file.
    // Every connection waits up to kBusyTimeoutMs for a lock another connection or
    // process holds (a backup being taken, a save from kalvo-admin) instead of
    // failing at once with "database is locked". File names beginning "file:" are
    // read as SQLite URIs (ATTACH of a file read-only); our own paths are absolute.
    enum class Mode { ReadWriteCreate, ReadWrite, ReadOnly };
    static constexpr int kBusyTimeoutMs = 5000;
    explicit SqliteConnection(const QString& path, Mode mode = Mode::ReadWriteCreate);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // Runs one or more statements without parameters (schema steps, PRAGMAs).
    void exec(const QString& sql);
    // Runs one statement with the values bound in order; returns every row.
    std::vector<Row> query(const QString& sql, const QVariantList& params = {});
    // Runs one statement with the values bound in order; returns the changed row count.
    int execute(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant when no row came back.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertId() const;

    int userVersion();
    void setUserVersion(int version);
    // True when SQLite opened the file read-only although read-write was asked for
    // (the file's mode, or a read-only folder or file system).
    bool isReadOnly() const;

    // For a file that came from outside (a chosen restore file): triggers never
    // fire, views cannot be read, functions named in its schema are not trusted
    // and the schema tables cannot be written, whatever the file holds.
    void distrustSchema();

    // Writes a consistent copy of this database into `path` (an empty or missing
    // file) with SQLite's online backup, while this connection stays open and other
    // connections may keep writing; waits for their locks like every statement.
    void copyInto(const QString& path);
    // Replaces everything in this database with the content of the database file at
    // `path` (opened read-only), page for page, with SQLite's online backup: one write
    // transaction through this connection's own journal, so other connections and
    // processes see the old content or the new, never a mix, and a failure half-way
    // (a full disk, a crash) leaves the old content. No transaction may be open on this
    // connection. Waits for other connections' locks like every statement.
    void copyFrom(const QString& path);
    // Writes the bytes of this database's file, exactly as they are on disk, into
    // `path` (created or emptied first), and flushes them. Read through SQLite's own
    // handle of the file: a second handle, opened and closed here, would take this
    // connection's locks with it when closed (POSIX record locks belong to the
    // process, not to the handle). Meant for inside a transaction that keeps writers
    // out (BEGIN IMMEDIATE), where the bytes are the last committed state.
    void copyFileBytes(const QString& path);

private:
    // A statement the connection keeps prepared, and whether it is lent out now.
    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    // The statement for `sql`: a kept one when it is free, else a new one (kept
    // for next time while there is room). Parsing and planning a statement costs
    // as much as running it on a class of 200 pupils, and a save runs the same
    // few dozen statements every time.
    std::unique_ptr<Statement> statementFor(const QString& sql);
    void forgetPrepared();

    static int waitForLock(void* unused, int attempts);
    static constexpr size_t kMaxPrepared = 200;

    sqlite3* m_db = nullptr;
    QString m_path;
    std::map<QString, Prepared> m_prepared;  // a node map: the inUse flags stay put
};
