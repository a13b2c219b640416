#include "backup_test_support.h"
#include "temp_database.h"

#include "backup/backup_service.h"
#include "platform/clock.h"
#include "store/database_service.h"
#include "store/sqlite_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BackupTestSupport;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

StudentRecord pupil(qint64 no, const QString& name)
{
    StudentRecord record;
    record.no = no;
    record.name = name;
    record.class_name = "Standard VII";
    return record;
}

QStringList pupilNames()
{
    QStringList names;
    for (const StudentRecord& record : DatabaseService::getAll())
        names << record.name;
    return names;
}

class Restore : public ::testing::Test {
protected:
    void SetUp() override
    {
        DatabaseService::insert(pupil(1, "Live Pupil"));
        Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
    }

    QString otherFile(const QString& name) const { return m_files.filePath(name); }

    // A copy of a database made by an earlier version of the program: version 1 held
    // only the students table.
    QString versionOneCopy()
    {
        const QString path = otherFile("old_v1.db");
        SqliteConnection db(path);
        db.exec("CREATE TABLE students (id INTEGER PRIMARY KEY AUTOINCREMENT, no INTEGER NOT NULL,"
                " name TEXT NOT NULL DEFAULT '', middle_name TEXT NOT NULL DEFAULT '',"
                " surname TEXT NOT NULL DEFAULT '', sex TEXT NOT NULL DEFAULT '', stream TEXT NOT NULL DEFAULT '',"
                " maths_marks REAL NOT NULL DEFAULT 0, total REAL NOT NULL DEFAULT 0,"
                " average REAL NOT NULL DEFAULT 0, overall_grade TEXT NOT NULL DEFAULT '',"
                " overall_position INTEGER NOT NULL DEFAULT 0,"
                " created_at TEXT NOT NULL DEFAULT (datetime('now')),"
                " updated_at TEXT NOT NULL DEFAULT (datetime('now')))");
        db.execute("INSERT INTO students (no, name, stream, maths_marks) VALUES (7, 'Old Pupil', 'A', 44)");
        db.setUserVersion(1);
        return path;
    }

    // A copy at version 4: the current layout without the classes' exam columns.
    QString versionFourCopy()
    {
        const QString path = otherFile("old_v4.db");
        const QString live = BackupService::createBackupFile();
        QFile::copy(live, path);
        SqliteConnection db(path);
        db.execute("DELETE FROM students");
        db.execute("INSERT INTO students (no, name, class_name) VALUES (9, 'Version Four Pupil', 'Standard VII')");
        db.exec("ALTER TABLE classes DROP COLUMN exam_title; ALTER TABLE classes DROP COLUMN exam_year");
        db.setUserVersion(4);
        return path;
    }

    QStringList safetyCopies() const { return backupFiles().filter("kalvo_before_restore_"); }

    TempDatabase m_db;
    QTemporaryDir m_files;
};

TEST_F(Restore, anOlderCopyIsRestoredAndMigratedAndTheLiveFileKept)
{
    for (int version : {1, 4}) {
        SCOPED_TRACE(version);
        DatabaseService::deleteAll();
        DatabaseService::insert(pupil(1, "Live Pupil"));
        const QString copy = version == 1 ? versionOneCopy() : versionFourCopy();
        DatabaseService::getProfile();
        DatabaseService::close();
        const QByteArray liveBefore = readAll(m_db.filePath());
        for (const QString& old : safetyCopies())
            QFile::remove(QDir(BackupService::backupDirectory()).filePath(old));

        ASSERT_TRUE(BackupService::restoreFromBackup(copy));

        EXPECT_TRUE(DatabaseService::isOpen());
        EXPECT_EQ(DatabaseService::database().userVersion(), 5);
        EXPECT_EQ(pupilNames(), QStringList{version == 1 ? "Old Pupil" : "Version Four Pupil"});
        ASSERT_TRUE(DatabaseService::getProfile().has_value());
        ASSERT_EQ(DatabaseService::getClasses().size(), 1u);
        EXPECT_EQ(DatabaseService::getClasses().front().name, "Standard VII");
        // The file that was live is kept, byte for byte, in the backups folder.
        ASSERT_EQ(safetyCopies(), QStringList{"kalvo_before_restore_2025-03-07T14-05-09.db"});
        EXPECT_EQ(readAll(QDir(BackupService::backupDirectory()).filePath(safetyCopies().first())), liveBefore);
        // No temporary file is left beside the live one.
        EXPECT_EQ(QDir(m_db.directory()).entryList(QDir::Files | QDir::Hidden), QStringList{"kalvo_records.db"});
    }
}

TEST_F(Restore, aBackupMadeByThisSystemComesBackAsItWas)
{
    const QString backup = BackupService::createBackupFile();
    DatabaseService::insert(pupil(2, "Added After The Backup"));
    ASSERT_EQ(pupilNames().size(), 2);

    ASSERT_TRUE(BackupService::restoreFromBackup(backup));

    EXPECT_EQ(pupilNames(), QStringList{"Live Pupil"});
}

TEST_F(Restore, worksWhenTheLiveDatabaseNoLongerOpens)
{
    const QString backup = BackupService::createBackupFile();
    DatabaseService::close();
    writeFile(m_db.filePath(), QByteArray(8192, 'x'));
    EXPECT_ANY_THROW(DatabaseService::getProfile());

    ASSERT_TRUE(BackupService::restoreFromBackup(backup));

    EXPECT_EQ(pupilNames(), QStringList{"Live Pupil"});
    EXPECT_EQ(safetyCopies().size(), 1);  // the broken file is kept too
}

struct BadFile {
    const char* name;
    std::function<QString(const QString& folder, const QString& goodCopy)> make;
};

class RestoreRefuses : public Restore, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RestoreRefuses, leavesTheLiveDatabaseAndConnectionAsTheyWere)
{
    const QString good = BackupService::createBackupFile();
    const QString bad = GetParam().make(m_files.path(), good);
    DatabaseService::getProfile();
    const QByteArray liveBefore = readAll(m_db.filePath());
    ASSERT_TRUE(DatabaseService::isOpen());
    const SqliteConnection* connectionBefore = &DatabaseService::database();

    EXPECT_FALSE(BackupService::isKalvoDatabase(bad));
    EXPECT_FALSE(BackupService::restoreFromBackup(bad));

    EXPECT_TRUE(DatabaseService::isOpen());
    EXPECT_EQ(&DatabaseService::database(), connectionBefore);  // never closed
    EXPECT_EQ(readAll(m_db.filePath()), liveBefore);
    EXPECT_EQ(pupilNames(), QStringList{"Live Pupil"});
    EXPECT_TRUE(safetyCopies().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RestoreRefuses,
    ::testing::Values(
        BadFile{"MissingPath", [](const QString& folder, const QString&) { return folder + "/gone.db"; }},
        BadFile{"Folder", [](const QString& folder, const QString&) { return folder; }},
        BadFile{"EmptyFile",
                [](const QString& folder, const QString&) {
                    writeFile(folder + "/empty.db", {});
                    return folder + "/empty.db";
                }},
        BadFile{"TextFileNamedDb",
                [](const QString& folder, const QString&) {
                    writeFile(folder + "/notes.db", "Marks for Standard VII\nAmina 45\nBaraka 38\n");
                    return folder + "/notes.db";
                }},
        BadFile{"TruncatedCopy",
                [](const QString& folder, const QString& good) {
                    const QByteArray bytes = readAll(good);
                    writeFile(folder + "/truncated.db", bytes.left(bytes.size() / 2));
                    return folder + "/truncated.db";
                }},
        BadFile{"CorruptedPages",
                [](const QString& folder, const QString& good) {
                    QByteArray bytes = readAll(good);
                    for (qsizetype i = 4096; i < bytes.size(); i += 7)
                        bytes[i] = char(0xA5);
                    writeFile(folder + "/corrupted.db", bytes);
                    return folder + "/corrupted.db";
                }},
        BadFile{"OtherProgramsDatabase",
                [](const QString& folder, const QString&) {
                    SqliteConnection db(folder + "/other.db");
                    db.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); PRAGMA user_version = 3");
                    return folder + "/other.db";
                }},
        BadFile{"OwnTablesAtVersionZero",
                [](const QString& folder, const QString& good) {
                    QFile::copy(good, folder + "/v0.db");
                    SqliteConnection(folder + "/v0.db").setUserVersion(0);
                    return folder + "/v0.db";
                }},
        BadFile{"VersionTwoWithoutItsTables",
                [](const QString& folder, const QString& good) {
                    QFile::copy(good, folder + "/partial.db");
                    SqliteConnection db(folder + "/partial.db");
                    db.exec("DROP TABLE student_marks");
                    return folder + "/partial.db";
                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
