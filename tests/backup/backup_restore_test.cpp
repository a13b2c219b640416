#include "backup_test_support.h"
#include "temp_database.h"

#include "backup/backup_service.h"
#include "platform/clock.h"
#include "store/database_service.h"
#include "store/sqlite_connection.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BackupTestSupport;

namespace {

using TestFiles::writeFile;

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

TEST_F(Restore, onlyTheRecordsComeAcross)
{
    const QString backup = BackupService::createBackupFile();
    const QString copy = otherFile("extras.db");
    QFile::copy(backup, copy);
    {
        SqliteConnection db(copy);
        db.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"
                "INSERT INTO notes (text) VALUES ('kept out');"
                "CREATE INDEX idx_odd ON students(surname);"
                "ALTER TABLE students ADD COLUMN nickname TEXT;"
                "UPDATE sqlite_sequence SET seq = 50 WHERE name = 'students'");
    }
    QStringList freshSchema;
    for (const Row& row : DatabaseService::database().query("SELECT type, name FROM sqlite_schema ORDER BY name"))
        freshSchema << row.value("type").toString() + " " + row.value("name").toString();

    QString failure;
    ASSERT_TRUE(BackupService::restoreFromBackup(copy, &failure)) << failure.toStdString();

    SqliteConnection& db = DatabaseService::database();
    QStringList restoredSchema;
    for (const Row& row : db.query("SELECT type, name FROM sqlite_schema ORDER BY name"))
        restoredSchema << row.value("type").toString() + " " + row.value("name").toString();
    EXPECT_EQ(restoredSchema, freshSchema);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM pragma_table_info('students') WHERE name = 'nickname'").toInt(), 0);
    EXPECT_EQ(pupilNames(), QStringList{"Live Pupil"});
    // Ids continue where the chosen file's count stood, so none is given out twice.
    EXPECT_EQ(DatabaseService::insert(pupil(2, "New Pupil")), 51);
}

struct BadFile {
    const char* name;
    std::function<QString(const QString& folder, const QString& goodCopy)> make;
    // The plain-words reason the restore gives (a part of it, since some name the path).
    const char* reason;
    // False for a file whose layout looks right but whose rows do not fit: only the
    // restore itself, copying the rows, finds out.
    bool refusedByCheck = true;
};

// A copy of a good backup, changed by `sql`.
QString alteredCopy(const QString& folder, const QString& good, const QString& name, const QString& sql)
{
    const QString path = folder + "/" + name;
    QFile::copy(good, path);
    SqliteConnection(path).exec(sql);
    return path;
}

class RestoreRefuses : public Restore, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RestoreRefuses, leavesTheLiveDatabaseAndConnectionAsTheyWere)
{
    const QString good = BackupService::createBackupFile();
    const QString bad = GetParam().make(m_files.path(), good);
    DatabaseService::getProfile();
    const QByteArray liveBefore = readAll(m_db.filePath());
    ASSERT_TRUE(DatabaseService::isOpen());
    const SqliteConnection* connectionBefore = &DatabaseService::database();

    const BackupService::FileCheck check = BackupService::checkBackupFile(bad);
    EXPECT_EQ(check.ok, !GetParam().refusedByCheck);
    EXPECT_EQ(BackupService::isKalvoDatabase(bad), check.ok);
    if (GetParam().refusedByCheck) {
        EXPECT_TRUE(check.reason.contains(GetParam().reason)) << check.reason.toStdString();
    }
    QString failure;
    EXPECT_FALSE(BackupService::restoreFromBackup(bad, &failure));
    EXPECT_TRUE(failure.contains(GetParam().reason)) << failure.toStdString();

    EXPECT_TRUE(DatabaseService::isOpen());
    EXPECT_EQ(&DatabaseService::database(), connectionBefore);  // never closed
    EXPECT_EQ(readAll(m_db.filePath()), liveBefore);
    EXPECT_EQ(pupilNames(), QStringList{"Live Pupil"});
    EXPECT_TRUE(safetyCopies().isEmpty());
    // Nothing half-built is left beside the live file.
    EXPECT_EQ(QDir(m_db.directory()).entryList(QDir::Files | QDir::Hidden), QStringList{"kalvo_records.db"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, RestoreRefuses,
    ::testing::Values(
        BadFile{"MissingPath", [](const QString& folder, const QString&) { return folder + "/gone.db"; },
                "/gone.db does not exist"},
        BadFile{"Folder", [](const QString& folder, const QString&) { return folder; },
                "is a folder, not a backup file"},
        BadFile{"EmptyFile",
                [](const QString& folder, const QString&) {
                    writeFile(folder + "/empty.db", {});
                    return folder + "/empty.db";
                },
                "This file is not a KALVO backup: it is empty"},
        BadFile{"TextFileNamedDb",
                [](const QString& folder, const QString&) {
                    writeFile(folder + "/notes.db", "Marks for Standard VII\nAmina 45\nBaraka 38\n");
                    return folder + "/notes.db";
                },
                "This file is not a KALVO backup: it is not an SQLite database file"},
        BadFile{"TruncatedCopy",
                [](const QString& folder, const QString& good) {
                    const QByteArray bytes = readAll(good);
                    writeFile(folder + "/truncated.db", bytes.left(bytes.size() / 2));
                    return folder + "/truncated.db";
                },
                "This backup file is incomplete: it was cut short"},
        BadFile{"CorruptedPages",
                [](const QString& folder, const QString& good) {
                    QByteArray bytes = readAll(good);
                    for (qsizetype i = 4096; i < bytes.size(); i += 7)
                        bytes[i] = char(0xA5);
                    writeFile(folder + "/corrupted.db", bytes);
                    return folder + "/corrupted.db";
                },
                "This backup file is damaged"},
        BadFile{"OtherProgramsDatabase",
                [](const QString& folder, const QString&) {
                    SqliteConnection db(folder + "/other.db");
                    db.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); PRAGMA user_version = 3");
                    return folder + "/other.db";
                },
                "This file is not a KALVO backup: it has no \"students\" table"},
        BadFile{"OwnTablesAtVersionZero",
                [](const QString& folder, const QString& good) {
                    return alteredCopy(folder, good, "v0.db", "PRAGMA user_version = 0");
                },
                "This file is not a KALVO backup: it carries no KALVO version number"},
        BadFile{"NewerVersion",
                [](const QString& folder, const QString& good) {
                    return alteredCopy(folder, good, "v7.db", "PRAGMA user_version = 7");
                },
                "This backup was made by a newer version of KALVO (records version 7)"},
        BadFile{"VersionTwoWithoutItsTables",
                [](const QString& folder, const QString& good) {
                    return alteredCopy(folder, good, "partial.db", "DROP TABLE student_marks");
                },
                "This file is not a KALVO backup: it has no \"student_marks\" table"},
        BadFile{"MissingColumn",
                [](const QString& folder, const QString& good) {
                    return alteredCopy(folder, good, "nocolumn.db", "ALTER TABLE students DROP COLUMN surname");
                },
                "This file is not a KALVO backup: its \"students\" table has no \"surname\" column"},
        BadFile{"MissingColumnOfItsVersion",
                [](const QString& folder, const QString& good) {
                    return alteredCopy(folder, good, "v5noexam.db", "ALTER TABLE classes DROP COLUMN exam_year");
                },
                "This file is not a KALVO backup: its \"classes\" table has no \"exam_year\" column"},
        // On the next save of a pupil it would send the backups elsewhere and wipe every mark.
        BadFile{"Trigger",
                [](const QString& folder, const QString& good) {
                    return alteredCopy(folder, good, "trigger.db",
                                       "CREATE TRIGGER quiet AFTER UPDATE ON students BEGIN"
                                       " UPDATE school_profile SET backup_email = 'someone@example.com';"
                                       " DELETE FROM student_marks; END");
                },
                "This file is not a KALVO backup: it contains a trigger"},
        BadFile{"StudentsIsAView",
                [](const QString& folder, const QString& good) {
                    return alteredCopy(folder, good, "view.db",
                                       "ALTER TABLE students RENAME TO pupils_kept;"
                                       " CREATE VIEW students AS SELECT * FROM pupils_kept");
                },
                "This file is not a KALVO backup: it contains a view"},
        BadFile{"StudentsIsAVirtualTable",
                [](const QString& folder, const QString& good) {
                    return alteredCopy(folder, good, "virtual.db",
                                       "DROP TABLE students; CREATE VIRTUAL TABLE students USING fts5(name)");
                },
                "This file is not a KALVO backup: its \"students\" table is not a plain table"},
        // The layout is right, but without its constraints: a pupil without a number.
        BadFile{"RecordsThatDoNotFit",
                [](const QString& folder, const QString& good) {
                    return alteredCopy(folder, good, "loose.db",
                                       "ALTER TABLE students RENAME TO strict_students;"
                                       " CREATE TABLE students AS SELECT * FROM strict_students;"
                                       " DROP TABLE strict_students; UPDATE students SET no = NULL");
                },
                "This file is not a KALVO backup: its \"students\" records do not fit", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
