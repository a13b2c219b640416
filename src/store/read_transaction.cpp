#include "store/read_transaction.h"

#include "store/sqlite_connection.h"

#include <sqlite3.h>

ReadTransaction::ReadTransaction(SqliteConnection& db) : m_db(db)
{
    if (sqlite3_get_autocommit(db.handle()) == 0)
        return;  // nested: the open transaction already reads one moment
    // execute(), not exec(): the connection keeps these statements prepared.
    db.execute(QStringLiteral("BEGIN DEFERRED"));
    m_began = true;
}

ReadTransaction::~ReadTransaction()
{
    if (!m_began || sqlite3_get_autocommit(m_db.handle()) != 0)
        return;
    try {
        m_db.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            m_db.execute(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // Nothing was written in a read; the connection ends the transaction when closed.
        }
    }
}
