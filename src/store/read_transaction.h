#pragma once

class SqliteConnection;

// Holds one read transaction for its lifetime, so that every SELECT made through the
// connection meanwhile sees the file at one moment: a save committed by another
// connection or process between two of the statements is either seen by all of them
// or by none. Without it each statement is its own transaction, and a document built
// from several of them can mix a pupil's marks from before a save with the total
// from after it.
//
// The transaction is deferred: the read lock is taken by the first statement, not by
// the constructor, and kept until the guard is destroyed. While it is held, a writer
// elsewhere waits to commit (up to its busy timeout), so keep the guard around the
// reading only, never around building a document or waiting for the user.
//
// Inside a transaction that is already open (a Transaction or another
// ReadTransaction) the guard does nothing: the outer one already gives one moment.
// Meant for reading only; the destructor ends the transaction with COMMIT, which for
// a read changes nothing, and never throws.
class ReadTransaction {
public:
    explicit ReadTransaction(SqliteConnection& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    SqliteConnection& m_db;
    bool m_began = false;
};
