#include "store/transaction.h"

#include "store/sqlite_connection.h"

#include <sqlite3.h>

Transaction::Transaction(SqliteConnection& db, Kind kind) : m_db(db)
{
    m_nested = sqlite3_get_autocommit(db.handle()) == 0;
    // execute(), not exec(): the connection keeps these few statements prepared.
    if (m_nested)
        db.execute(QStringLiteral("SAVEPOINT kalvo_nested"));
    else
        db.execute(kind == Kind::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        if (m_nested) {
            m_db.execute(QStringLiteral("ROLLBACK TO kalvo_nested"));
            m_db.execute(QStringLiteral("RELEASE kalvo_nested"));
        } else if (sqlite3_get_autocommit(m_db.handle()) == 0) {
            m_db.execute(QStringLiteral("ROLLBACK"));
        }
    } catch (...) {
        // A failed statement may already have ended the transaction; nothing is left to undo.
    }
}

void Transaction::commit()
{
    m_db.execute(m_nested ? QStringLiteral("RELEASE kalvo_nested") : QStringLiteral("COMMIT"));
    m_done = true;
}
