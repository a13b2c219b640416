// A connection keeps the statements it has prepared and lends them out again. A
// kept statement must behave as a fresh one every time: its earlier values gone,
// the table's current columns, no lock held between uses, and usable again after
// a failure.
#include "qstring_printer.h"

#include "models/database_error.h"
#include "store/sqlite_connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class KeptStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db.exec(QStringLiteral("CREATE TABLE pupils (no INTEGER PRIMARY KEY, name TEXT);"
                                 "INSERT INTO pupils VALUES (1, 'Asha'), (2, 'Baraka'), (3, 'Neema')"));
    }

    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(QStringLiteral("records.db"));
    SqliteConnection m_db{m_path};
};

TEST_F(KeptStatements, EachUseBindsItsOwnValuesAndReadsTheCurrentTable)
{
    const QString byNumber = QStringLiteral("SELECT * FROM pupils WHERE no = ?");
    EXPECT_EQ(m_db.query(byNumber, {2}).at(0).value(QStringLiteral("name")).toString(), QStringLiteral("Baraka"));
    EXPECT_EQ(m_db.query(byNumber, {3}).at(0).value(QStringLiteral("name")).toString(), QStringLiteral("Neema"));
    // No value given this time: NULL matches nothing, not the last number bound.
    EXPECT_TRUE(m_db.query(byNumber).empty());

    // A column added since the statement was kept is read by it.
    m_db.exec(QStringLiteral("ALTER TABLE pupils ADD COLUMN sex TEXT NOT NULL DEFAULT 'F'"));
    EXPECT_EQ(m_db.query(byNumber, {1}).at(0).value(QStringLiteral("sex")).toString(), QStringLiteral("F"));

    // A write through a kept statement counts its own changes each time.
    const QString rename = QStringLiteral("UPDATE pupils SET name = ? WHERE no >= ?");
    EXPECT_EQ(m_db.execute(rename, {QStringLiteral("X"), 3}), 1);
    EXPECT_EQ(m_db.execute(rename, {QStringLiteral("Y"), 1}), 3);
}

TEST_F(KeptStatements, AFailedStepLeavesTheStatementUsable)
{
    const QString insert = QStringLiteral("INSERT INTO pupils (no, name) VALUES (?, ?)");
    EXPECT_THROW(m_db.execute(insert, {1, QStringLiteral("Twice")}), DatabaseError);  // number taken
    EXPECT_EQ(m_db.execute(insert, {4, QStringLiteral("Juma")}), 1);
    EXPECT_THROW(m_db.query(QStringLiteral("SELECT * FROM nowhere")), DatabaseError);
    EXPECT_THROW(m_db.query(QStringLiteral("SELECT * FROM nowhere")), DatabaseError);
}

TEST_F(KeptStatements, MoreTextsThanAreKeptAllRun)
{
    // Texts with values written into them (as PRAGMAs must be) fill the store of
    // kept statements many times over.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(m_db.scalar(QStringLiteral("SELECT %1 + COUNT(*) FROM pupils").arg(i)).toInt(), i + 3);
    EXPECT_EQ(m_db.scalar(QStringLiteral("SELECT name FROM pupils WHERE no = ?"), {1}).toString(),
              QStringLiteral("Asha"));
}

// scalar() stops after the first row. A kept statement left there would hold the
// file's read lock until its next use, and every other process's save would wait
// for it and then fail.
TEST_F(KeptStatements, NoLockIsHeldBetweenUses)
{
    EXPECT_EQ(m_db.scalar(QStringLiteral("SELECT name FROM pupils ORDER BY no")).toString(), QStringLiteral("Asha"));
    EXPECT_EQ(m_db.query(QStringLiteral("SELECT no FROM pupils LIMIT 1")).size(), 1u);

    // A lock still held fails this write with "database is locked" after the wait.
    SqliteConnection other(m_path);
    EXPECT_EQ(other.execute(QStringLiteral("UPDATE pupils SET name = 'Zawadi' WHERE no = 1")), 1);
    EXPECT_EQ(m_db.scalar(QStringLiteral("SELECT name FROM pupils ORDER BY no")).toString(), QStringLiteral("Zawadi"));
}

}  // namespace
