// A read transaction holds one moment of the file across several statements: a
// commit from elsewhere waits until the guard is gone, and the guard leaves an open
// write transaction alone.
#include "temp_database.h"

#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/transaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A second connection that never waits for a lock, so a refused commit shows at once.
class Impatient {
public:
    explicit Impatient(const QString& path) { sqlite3_open(path.toUtf8().constData(), &m_db); }
    ~Impatient() { sqlite3_close(m_db); }
    int exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

qint64 pupilCount(SqliteConnection& db) { return db.scalar("SELECT COUNT(*) FROM students").toLongLong(); }

TEST(ReadTransaction, holdsOneMomentUntilItEnds)
{
    TempDatabase temp;
    SqliteConnection& db = RecordsFile::connection();
    Impatient other(temp.filePath());
    {
        ReadTransaction read(db);
        EXPECT_EQ(pupilCount(db), 0);
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE; INSERT INTO students (no, name) VALUES (1, 'Amina')"), SQLITE_OK);
        // The writer cannot commit while the read is held...
        EXPECT_EQ(other.exec("COMMIT"), SQLITE_BUSY);
        // ...and every statement of the read sees the file as it was.
        EXPECT_EQ(pupilCount(db), 0);
        EXPECT_EQ(db.query("SELECT * FROM students").size(), 0u);
    }
    EXPECT_EQ(sqlite3_get_autocommit(db.handle()), 1);
    EXPECT_EQ(other.exec("COMMIT"), SQLITE_OK);
    EXPECT_EQ(pupilCount(db), 1);
}

TEST(ReadTransaction, insideAnOpenTransactionLeavesItToTheOuterGuard)
{
    TempDatabase temp;
    SqliteConnection& db = RecordsFile::connection();
    {
        Transaction write(db);
        db.execute("INSERT INTO students (no, name) VALUES (1, 'Amina')");
        {
            ReadTransaction read(db);
            EXPECT_EQ(pupilCount(db), 1);
        }
        EXPECT_EQ(sqlite3_get_autocommit(db.handle()), 0);  // still open
        db.execute("INSERT INTO students (no, name) VALUES (2, 'Baraka')");
        write.commit();
    }
    {
        ReadTransaction outer(db);
        ReadTransaction inner(db);
        EXPECT_EQ(pupilCount(db), 2);
    }
    EXPECT_EQ(sqlite3_get_autocommit(db.handle()), 1);
    // A guard left by an exception ends its transaction too.
    try {
        ReadTransaction read(db);
        db.scalar("SELECT no FROM no_such_table");
    } catch (const std::exception&) {
    }
    EXPECT_EQ(sqlite3_get_autocommit(db.handle()), 1);
}

}  // namespace
