#pragma once

#include "models/row.h"

#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement: bind by value, step, and finalize in the destructor.
// Values are always bound, never formatted into SQL text. A QVariant is bound by
// its type: invalid or null as NULL, integers as INTEGER, double as REAL,
// QByteArray as BLOB, anything else as TEXT.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    // Lends a statement a connection keeps prepared: the destructor resets it,
    // clears its values and clears `*inUse`, instead of finalizing it.
    Statement(sqlite3* db, sqlite3_stmt* prepared, bool* inUse);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value);  // index from 1
    void bindAll(const QVariantList& values);
    // Steps once: true when a row is ready, false when the statement is done.
    bool step();
    Row row() const;
    QVariant value(int column) const;  // column from 0, with its storage class
    // The value as a whole number, for passes over many rows: false (and `*out` left)
    // when its storage class is not INTEGER.
    bool integer(int column, qint64* out) const;
    void reset();

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool* m_inUse = nullptr;  // set for a lent statement
};
