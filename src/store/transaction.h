#pragma once

class SqliteConnection;

// Begins a transaction on construction and rolls it back on destruction unless
// commit() was called, so an exception anywhere inside leaves the file as it was.
// Inside an open transaction it becomes a savepoint: the inner guard's commit only
// releases the savepoint, and the outer guard still decides for everything.
class Transaction {
public:
    enum class Kind { Immediate, Exclusive };
    explicit Transaction(SqliteConnection& db, Kind kind = Kind::Immediate);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    SqliteConnection& m_db;
    bool m_nested = false;
    bool m_done = false;
};
