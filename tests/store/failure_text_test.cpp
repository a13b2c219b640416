#include "models/database_error.h"
#include "store/failure_text.h"
#include "store/sqlite_connection.h"

#include "qstring_printer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sqlite3.h>

// Each case makes a real SQLite file fail the way a school's disk or a second program
// would, and checks the words the teacher is given for it.
namespace {

struct FailureCase {
    const char* name;
    // Runs against a fresh file holding one table "t" (x TEXT); must throw.
    std::function<void(const QString& path, SqliteConnection& db)> provoke;
    QString expected;
};

std::unique_ptr<SqliteConnection> openWithTable(const QString& path)
{
    auto db = std::make_unique<SqliteConnection>(path);
    db->exec(QStringLiteral("CREATE TABLE t (x TEXT); INSERT INTO t VALUES ('one');"));
    return db;
}

const FailureCase kCases[] = {
    {"disk full",
     [](const QString&, SqliteConnection& db) {
         // The file may not grow beyond the pages it has: the next large row finds no room.
         const int pages = db.scalar(QStringLiteral("PRAGMA page_count")).toInt();
         db.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
         db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QString(100000, QLatin1Char('x'))});
     },
     QStringLiteral("The disk is full")},
    {"read-only file",
     [](const QString& path, SqliteConnection&) {
         SqliteConnection readOnly(path, SqliteConnection::Mode::ReadOnly);
         readOnly.execute(QStringLiteral("INSERT INTO t VALUES ('two')"));
     },
     QStringLiteral("The records file is read-only")},
    {"a cut-off save met by a reader",
     [](const QString& path, SqliteConnection& db) {
         // A save whose pages reached the file and that never committed, copied with
         // its journal as a crash leaves them: only a writer may read the copy.
         db.exec(QStringLiteral("BEGIN IMMEDIATE"));
         db.execute(QStringLiteral("UPDATE t SET x = 'two'"));
         ASSERT_EQ(sqlite3_db_cacheflush(db.handle()), SQLITE_OK);
         const QString crashed = path + QStringLiteral(".crashed");
         ASSERT_TRUE(QFile::copy(path, crashed));
         ASSERT_TRUE(QFile::copy(path + QStringLiteral("-journal"), crashed + QStringLiteral("-journal")));
         db.exec(QStringLiteral("ROLLBACK"));
         SqliteConnection reader(crashed, SqliteConnection::Mode::ReadOnly);
         reader.query(QStringLiteral("SELECT * FROM t"));
     },
     QStringLiteral("KALVO was stopped in the middle of a save, and only a user who may change the records file can "
                    "put it back as it was")},
    {"query-only connection",
     [](const QString&, SqliteConnection& db) {
         db.exec(QStringLiteral("PRAGMA query_only = 1"));
         db.execute(QStringLiteral("UPDATE t SET x = 'two'"));
     },
     QStringLiteral("The records file is read-only")},
    {"locked by another program",
     [](const QString& path, SqliteConnection& db) {
         SqliteConnection other(path);
         other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
         db.execute(QStringLiteral("INSERT INTO t VALUES ('two')"));
     },
     QStringLiteral("The records file is busy: another program is using it")},
    {"not a database",
     [](const QString& path, SqliteConnection&) {
         const QString other = path + QStringLiteral(".other");
         QFile file(other);
         file.open(QIODevice::WriteOnly);
         file.write(QByteArray(4096, 'z'));
         file.close();
         SqliteConnection damaged(other);
         damaged.query(QStringLiteral("SELECT * FROM sqlite_master"));
     },
     QStringLiteral("The records file is damaged")},
    {"any other refusal keeps SQLite's text",
     [](const QString&, SqliteConnection& db) {
         db.exec(QStringLiteral(
             "CREATE TRIGGER no_more BEFORE INSERT ON t BEGIN SELECT RAISE(ABORT, 'no more rows'); END"));
         db.execute(QStringLiteral("INSERT INTO t VALUES ('two')"));
     },
     QStringLiteral("The records file reported a problem (statement failed: no more rows)")},
};

}  // namespace

TEST(FailureText, RealSqliteFailuresReadAsPlainWords)
{
    for (const FailureCase& failure : kCases) {
        SCOPED_TRACE(failure.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("records.db"));
        auto db = openWithTable(path);
        try {
            failure.provoke(path, *db);
            ADD_FAILURE() << "the operation did not fail";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(FailureText::reason(error), failure.expected) << error.what();
            EXPECT_EQ(FailureText::notice(QStringLiteral("Marks not saved"), error),
                      QStringLiteral("Marks not saved\n") + failure.expected);
        }
    }
}

TEST(FailureText, AFailureOutsideTheStoreStillSaysWhatHappened)
{
    const std::runtime_error error("the printer went away");
    EXPECT_EQ(FailureText::reason(error), QStringLiteral("Something unexpected went wrong (the printer went away)"));
    // A DatabaseError raised by KALVO itself (no SQLite code) keeps its own words too.
    const DatabaseError unreadable("column 'no' is missing");
    EXPECT_EQ(FailureText::reason(unreadable),
              QStringLiteral("The records file reported a problem (column 'no' is missing)"));
}
