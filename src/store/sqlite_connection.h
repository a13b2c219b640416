#pragma once

#include "models/row.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

struct sqlite3;

// One open SQLite database file. Closes the file when destroyed. Every failure
// throws DatabaseError with SQLite's message. Not thread-safe: one connection
// belongs to one thread.
class SqliteConnection {
public:
    // Opens (and with create, creates) the file read-write, or read-only.
    // No PRAGMA is issued: the default rollback journal keeps the database one file.
    enum class Mode { ReadWriteCreate, ReadOnly };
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

private:
    sqlite3* m_db = nullptr;
    QString m_path;
};
