/*
 * Exercises restoring a backup over the live records, using real SQLite files in temporary
 * folders. The tests share one order: take a backup, derive the file to restore from it, change
 * the live records so that a restore that did nothing would show, then restore and compare pupils,
 * versions, rows or raw bytes. Older layouts are mostly made by stripping a current backup and
 * lowering its version number. Two parameterised groups reuse the same fixture: one feeds in files
 * that must be refused and checks that the live file stays byte for byte the same, the other puts
 * an SQLite side file next to a good backup.
 */
#include "backup_test_support.h"
#include "temp_database.h"

#include "backup/backup_service.h"
#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "platform/clock.h"
#include "school/promotion_service.h"
#include "calendar/calendar_service.h"
#include "store/database_schema.h"
#include "store/exam_store.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/structure_store.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace BackupTestSupport;

namespace {

using TestFiles::writeFile;

// Fixture for the whole file, parameterised groups included. It pairs a live database holding one
// pupil with a separate scratch folder, and builds copies that pass for older versions. A builder
// for another version belongs here, with its own file name, because QFile::copy does not overwrite
// an existing file.
class Restore : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the temporary database is already in place when
    // the pupil is inserted.
    void SetUp() override
    {
        // This pupil is the baseline: a refused restore must leave exactly this name behind, and
        // restoring an unaltered backup must bring back exactly this name.
        PupilStore::insert(pupil(1, "Live Pupil"));
        // The clock is set by hand so that the name of the safety copy can be predicted: 7 March
        // 2025, 14:05:09 becomes kalvo_before_restore_2025-03-07T14-05-09.db.
        Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
    }

    // Gives a path in the scratch folder without creating anything. Working there keeps test files
    // out of the live folder, whose listing is compared with a single expected file name.
    QString otherFile(const QString& name) const { return m_files.filePath(name); }

    // A copy of a database made by an earlier version of the program: version 1 held
    // only the students table.
    QString versionOneCopy()
    {
        // Unlike the other builders this one starts from an empty file, since the first layout is
        // too far from the current one to be reached by dropping a few columns.
        const QString path = otherFile("old_v1.db");
        // The connection is a local, so it is closed by the time the caller hands the path to the
        // restore.
        SqliteConnection db(path);
        // The marks sit in a column of the students table itself and there is no class_name
        // column. After the restore the test still expects one class, Standard VII, so that class
        // cannot have come from this file.
        db.exec("CREATE TABLE students (id INTEGER PRIMARY KEY AUTOINCREMENT, no INTEGER NOT NULL,"
                " name TEXT NOT NULL DEFAULT '', middle_name TEXT NOT NULL DEFAULT '',"
                " surname TEXT NOT NULL DEFAULT '', sex TEXT NOT NULL DEFAULT '', stream TEXT NOT NULL DEFAULT '',"
                " maths_marks REAL NOT NULL DEFAULT 0, total REAL NOT NULL DEFAULT 0,"
                " average REAL NOT NULL DEFAULT 0, overall_grade TEXT NOT NULL DEFAULT '',"
                " overall_position INTEGER NOT NULL DEFAULT 0,"
                " created_at TEXT NOT NULL DEFAULT (datetime('now')),"
                " updated_at TEXT NOT NULL DEFAULT (datetime('now')))");
        // The number 7 and the name differ from those of the live pupil, so the name found
        // afterwards tells which file the records came from.
        db.execute("INSERT INTO students (no, name, stream, maths_marks) VALUES (7, 'Old Pupil', 'A', 44)");
        // The number is set explicitly because SQLite starts a new file at user_version 0, and a
        // file carrying 0 is refused as having no version number.
        db.setUserVersion(1);
        return path;
    }

    // A copy at version 4: the current layout without the classes' exam columns.
    QString versionFourCopy()
    {
        // A fresh backup is taken and then copied to the scratch folder, so the stripping below
        // touches neither the live file nor the backup. Tables newer than version 4 stay in the
        // copy, and the restore has to cope with them.
        const QString path = otherFile("old_v4.db");
        const QString live = BackupService::createBackupFile();
        QFile::copy(live, path);
        SqliteConnection db(path);
        // The copied pupil goes first, which leaves the one inserted next as the sole row. Its
        // name is what the test looks for after the restore.
        db.execute("DELETE FROM students");
        db.execute("INSERT INTO students (no, name, class_name) VALUES (9, 'Version Four Pupil', 'Standard VII')");
        // Both columns go in one call, since exec takes several statements separated by
        // semicolons.
        db.exec("ALTER TABLE classes DROP COLUMN exam_title; ALTER TABLE classes DROP COLUMN exam_year");
        // The version number decides which tables and columns a file must have. With the current
        // number left in place, the two missing columns would get this file refused.
        db.setUserVersion(4);
        return path;
    }

    // A copy at version 5: the current layout without what version 6 brought (the
    // history tables and the classes' term).
    QString versionFiveCopy()
    {
        // Same recipe as for version 4: back up, copy aside, swap the pupil, strip, renumber. The
        // live records at the moment of the call decide what else the copy contains.
        const QString path = otherFile("old_v5.db");
        const QString live = BackupService::createBackupFile();
        QFile::copy(live, path);
        SqliteConnection db(path);
        db.execute("DELETE FROM students");
        db.execute("INSERT INTO students (no, name, class_name) VALUES (11, 'Version Five Pupil', 'Standard VII')");
        // The list also names default_remarks and student_remarks, which version 7 brought,
        // because a file from version 5 could have had neither.
        for (const char* table : {"exams", "exam_subjects", "exam_results", "exam_marks", "former_students",
                                  "promotions", "promotion_moves", "default_remarks", "student_remarks"})
            db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
        // The two date columns are version 7's and go for the same reason as the remarks tables;
        // exam_title and exam_year stay, since version 5 already had them.
        db.exec("ALTER TABLE classes DROP COLUMN exam_term; ALTER TABLE classes DROP COLUMN closing_date;"
                " ALTER TABLE classes DROP COLUMN opening_date");
        db.setUserVersion(5);
        return path;
    }

    // A copy at version 6: the current layout without what version 7 brought (the
    // remarks tables, the dates and the closed results' remarks).
    QString versionSixCopy()
    {
        // Here the closed exams' tables stay and lose just their later columns, so the upgrade has
        // to add columns to existing tables as well as create whole ones.
        const QString path = otherFile("old_v6.db");
        const QString live = BackupService::createBackupFile();
        QFile::copy(live, path);
        SqliteConnection db(path);
        db.execute("DELETE FROM students");
        db.execute("INSERT INTO students (no, name, class_name) VALUES (12, 'Version Six Pupil', 'Standard VII')");
        // Several tables are touched in one string: two are dropped, then classes, exams and
        // exam_results lose single columns. The exams table also loses its sitting here, although
        // that column is not among the things named above.
        db.exec("DROP TABLE default_remarks; DROP TABLE student_remarks;"
                " ALTER TABLE classes DROP COLUMN closing_date; ALTER TABLE classes DROP COLUMN opening_date;"
                " ALTER TABLE exams DROP COLUMN closing_date; ALTER TABLE exams DROP COLUMN opening_date;"
                " ALTER TABLE exams DROP COLUMN sitting;"
                " ALTER TABLE exam_results DROP COLUMN class_teacher_remark;"
                " ALTER TABLE exam_results DROP COLUMN head_teacher_remark");
        // Set last, once the layout matches what a version 6 file is required to have.
        db.setUserVersion(6);
        return path;
    }

    // A copy at version 7: the current layout without the columns version 8 brought.
    QString versionSevenCopy()
    {
        // The default remarks table survives in this copy, so its rows count as the file's own.
        // The test relies on that when it expects 0 default remarks after restoring version 7 and
        // 6 after the others.
        const QString path = otherFile("old_v7.db");
        const QString live = BackupService::createBackupFile();
        QFile::copy(live, path);
        SqliteConnection db(path);
        db.execute("DELETE FROM students");
        db.execute("INSERT INTO students (no, name, class_name) VALUES (13, 'Version Seven Pupil', 'Standard VII')");
        // The columns to drop are read from the program's own schema description instead of being
        // listed here, so a column marked as new in version 8 is dropped without a change to this
        // builder.
        for (const DatabaseSchema::Table& table : DatabaseSchema::tables()) {
            for (const DatabaseSchema::Column& column : table.columns) {
                // The comparison is exact: a column marked with a later version stays in the copy,
                // and so do whole tables that came later.
                if (column.since == 8)
                    db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table.name, column.name));
            }
        }
        db.setUserVersion(7);
        return path;
    }

    // Picks the copies of the replaced live file out of the backups folder by a part of their
    // name, leaving ordinary backups aside. A successful restore adds one; a refused one adds
    // none.
    QStringList safetyCopies() const { return backupFiles().filter("kalvo_before_restore_"); }

    // The live database. Its folder is listed in several tests to show that no temporary file was
    // left there, so a test must not put files of its own beside it.
    TempDatabase m_db;
    // Scratch folder for altered copies, created anew for each test and removed with the fixture.
    // That is why two cases may use the same file name, as two of the refused files do.
    QTemporaryDir m_files;
};

// One round for each older layout, all within one fixture, so a round starts from whatever the
// round before restored and has to reset it first.
TEST_F(Restore, anOlderCopyIsRestoredAndMigratedAndTheLiveFileKept)
{
    // SCOPED_TRACE adds the version to any failure message; without it a failure in the loop would
    // not tell which round it came from.
    for (int version : {1, 4, 5, 6, 7}) {
        SCOPED_TRACE(version);
        // From the second round on, the live records hold the pupil of the older copy just
        // restored. Clearing and inserting again gives each round the same starting point.
        PupilStore::removeAll();
        PupilStore::insert(pupil(1, "Live Pupil"));
        // Emptied before the copy is made, so a copy that keeps the table carries it with no rows.
        // This tells the two outcomes apart: 0 rows afterwards means the file's own table was
        // respected, 6 means the defaults were filled in. The version 4 copy also carries the
        // emptied table, yet must end with 6.
        RecordsFile::connection().exec("DELETE FROM default_remarks");
        // Must come after the reset above, because the builders for versions 4 to 7 start from a
        // backup of the live records as they are now.
        const QString copy = version == 1   ? versionOneCopy()
                             : version == 4 ? versionFourCopy()
                             : version == 5 ? versionFiveCopy()
                             : version == 6 ? versionSixCopy()
                                            : versionSevenCopy();
        // The live file is settled before its bytes are read: the records are used once more, then
        // the connection is closed. The restore therefore starts with no open connection here, and
        // must open one itself.
        ProfileStore::first();
        RecordsFile::close();
        // Raw bytes rather than rows, because the safety copy is expected to be identical to the
        // file, not merely to hold the same records.
        const QByteArray liveBefore = readAll(m_db.filePath());
        // The clock stands still, so every round asks for the same safety copy name. Without this
        // clearing, the copy of the previous round would still be there and the check for exactly
        // one copy would prove nothing about this round.
        for (const QString& old : safetyCopies())
            QFile::remove(QDir(BackupService::backupDirectory()).filePath(old));

        // An assertion that ends the test, since the checks below mean nothing if the restore
        // failed.
        ASSERT_TRUE(BackupService::restoreFromBackup(copy));

        EXPECT_TRUE(RecordsFile::isOpen());
        // The copies arrive numbered 1, 4, 5, 6 and 7, so finding the current number shows that
        // the upgrade ran as part of the restore and was not put off.
        EXPECT_EQ(RecordsFile::connection().userVersion(), DatabaseSchema::kCurrentVersion);
        // The whole list is compared, so a live pupil left among the restored ones would fail as
        // surely as a missing one.
        EXPECT_EQ(pupilNames(), QStringList{version == 1   ? "Old Pupil"
                                            : version == 4 ? "Version Four Pupil"
                                            : version == 5 ? "Version Five Pupil"
                                            : version == 6 ? "Version Six Pupil"
                                                           : "Version Seven Pupil"});
        // A copy from before remarks gets the default remark of every grade; a copy of
        // version 7 brings its own.
        EXPECT_EQ(RecordsFile::connection().scalar("SELECT COUNT(*) FROM default_remarks").toInt(),
                  version == 7 ? 0 : 6);
        // The live records have no closed exam and none of the copies brings one, so an upgrade
        // that invented one from the current marks would show up here.
        EXPECT_EQ(RecordsFile::connection().scalar("SELECT COUNT(*) FROM exams").toInt(), 0);
        // The profile must exist after the upgrade even for the version 1 file, which contained
        // the students table alone.
        ASSERT_TRUE(ProfileStore::first().has_value());
        // Asserted rather than expected, because the next line takes the front element and must
        // not do so on an empty list.
        ASSERT_EQ(StructureStore::classes().size(), 1u);
        EXPECT_EQ(StructureStore::classes().front().name, "Standard VII");
        // The file that was live is kept, byte for byte, in the backups folder.
        ASSERT_EQ(safetyCopies(), QStringList{"kalvo_before_restore_2025-03-07T14-05-09.db"});
        EXPECT_EQ(readAll(QDir(BackupService::backupDirectory()).filePath(safetyCopies().first())), liveBefore);
        // No temporary file is left beside the live one.
        EXPECT_EQ(QDir(m_db.directory()).entryList(QDir::Files | QDir::Hidden), QStringList{"kalvo_records.db"});
    }
}

// The simplest round trip, with a backup that still lies in the backups folder and has the current
// layout, so no upgrade is involved.
TEST_F(Restore, aBackupMadeByThisSystemComesBackAsItWas)
{
    const QString backup = BackupService::createBackupFile();
    // Added after the backup was taken. A restore that reported success without doing anything
    // would leave two names, and one that merged the records would too.
    PupilStore::insert(pupil(2, "Added After The Backup"));
    ASSERT_EQ(pupilNames().size(), 2);

    ASSERT_TRUE(BackupService::restoreFromBackup(backup));

    EXPECT_EQ(pupilNames(), QStringList{"Live Pupil"});
}

// Covers the case where a restore is needed most: it may not depend on being able to read the
// records it replaces.
TEST_F(Restore, worksWhenTheLiveDatabaseNoLongerOpens)
{
    // Taken while the live file is still readable, since a backup is made from it.
    const QString backup = BackupService::createBackupFile();
    // Closed first, so the file is overwritten with no connection holding pages of the old
    // content.
    RecordsFile::close();
    // 8192 bytes of one letter carry no SQLite header, so the file cannot be opened as a database,
    // though it exists and is not empty.
    writeFile(m_db.filePath(), QByteArray(8192, 'x'));
    // Proves that the setup worked: if the records still opened here, the rest of the test would
    // be an ordinary restore.
    EXPECT_ANY_THROW(ProfileStore::first());

    ASSERT_TRUE(BackupService::restoreFromBackup(backup));

    EXPECT_EQ(pupilNames(), QStringList{"Live Pupil"});
    EXPECT_EQ(safetyCopies().size(), 1);  // the broken file is kept too
}

// The chosen file has a valid core plus things the program's layout does not know. The restore
// must accept it, take over the known rows and leave the rest behind.
TEST_F(Restore, onlyTheRecordsComeAcross)
{
    const QString backup = BackupService::createBackupFile();
    const QString copy = otherFile("extras.db");
    QFile::copy(backup, copy);
    {
        // The inner block closes this connection before the file is restored, so the changes are
        // complete in the file itself.
        SqliteConnection db(copy);
        // Five changes: a foreign table with a row, an index, a column inside a known table, and
        // the id counter of students raised to 50 with no such pupil present. The last one makes
        // the continuing of ids visible.
        db.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"
                "INSERT INTO notes (text) VALUES ('kept out');"
                "CREATE INDEX idx_odd ON students(surname);"
                "ALTER TABLE students ADD COLUMN nickname TEXT;"
                "UPDATE sqlite_sequence SET seq = 50 WHERE name = 'students'");
    }
    // Taken from the live database before the restore, as the reference for what a layout made by
    // the program contains.
    QStringList freshSchema;
    // Sorted by name, so the order in which the tables happened to be created does not matter.
    // Indexes are listed too, which is how a surviving idx_odd would be noticed.
    for (const Row& row : RecordsFile::connection().query("SELECT type, name FROM sqlite_schema ORDER BY name"))
        freshSchema << row.value("type").toString() + " " + row.value("name").toString();

    QString failure;
    // The reason goes into the failure message, so an unexpected refusal explains itself.
    ASSERT_TRUE(BackupService::restoreFromBackup(copy, &failure)) << failure.toStdString();

    // Fetched again after the restore, because a successful restore may have replaced the
    // connection used above.
    SqliteConnection& db = RecordsFile::connection();
    QStringList restoredSchema;
    for (const Row& row : db.query("SELECT type, name FROM sqlite_schema ORDER BY name"))
        restoredSchema << row.value("type").toString() + " " + row.value("name").toString();
    EXPECT_EQ(restoredSchema, freshSchema);
    // Asked separately because the lists compared above hold just the type and name of each
    // object, and an extra column in students would not change them.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM pragma_table_info('students') WHERE name = 'nickname'").toInt(), 0);
    EXPECT_EQ(pupilNames(), QStringList{"Live Pupil"});
    // Ids continue where the chosen file's count stood, so none is given out twice.
    EXPECT_EQ(PupilStore::insert(pupil(2, "New Pupil")), 51);
}

// A file laid out as ours is kept as it is, but for the counts of ids: a count naming
// a table KALVO does not have stays behind, and the count of pupils starts above the
// ids the history names.
TEST_F(Restore, aFileLaidOutAsOursKeepsOnlyItsOwnCounts)
{
    // The layout is left untouched here, in contrast to the test before, so what is checked is the
    // contents of sqlite_sequence alone.
    const QString backup = BackupService::createBackupFile();
    const QString copy = otherFile("counts.db");
    QFile::copy(backup, copy);
    // SQLite keeps its id counters in sqlite_sequence, an ordinary writable table whose columns
    // have no declared type, so a name can even be the number 3. The connection is a temporary and
    // closes at the end of the statement, before the file is restored.
    SqliteConnection(copy).exec("INSERT INTO sqlite_sequence (name, seq) VALUES ('notes', 7), (3, 4);"
                                "UPDATE sqlite_sequence SET seq = 40 WHERE name = 'students'");

    QString failure;
    ASSERT_TRUE(BackupService::restoreFromBackup(copy, &failure)) << failure.toStdString();

    SqliteConnection& db = RecordsFile::connection();
    // Both strays are looked for in the form they were written: 'notes' as a text and 3 as a
    // number, which SQLite does not treat as equal to the text '3' here.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_sequence WHERE name = 'notes' OR name = 3").toInt(), 0);
    EXPECT_EQ(pupilNames(), QStringList{"Live Pupil"});
    // The counter was raised to 40 and survives, so the next pupil gets 41, even though the only
    // pupil present has a far lower id.
    EXPECT_EQ(PupilStore::insert(pupil(2, "New Pupil")), 41);
}

// One file the restore must turn down, with the wording it must give. A new case needs nothing but
// an entry in the list below; the test body is the same for all.
struct BadFile {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    // A function rather than a ready path, because the parameters are set up when the tests are
    // registered, before a scratch folder or a backup exists. It returns the path to restore,
    // which need not lie in the folder or exist at all.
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
    // QFile::copy does not replace an existing file, so within one test each name can be used
    // once.
    const QString path = folder + "/" + name;
    QFile::copy(good, path);
    // The connection lives for this one statement, so when the path is returned the file is closed
    // and its changes are written.
    SqliteConnection(path).exec(sql);
    return path;
}

// One mark row of the first pupil in the first subject, as SQL to add to a copy.
QString markRow(const char* marks, const char* grade, const char* position)
{
    // The arguments are pieces of SQL, not values: a text brings its own quotes. markRow("40",
    // "'Z'", "1") ends in VALUES (1, 1, 40, 'Z', 1), while markRow("'abc'", ...) stores a text as
    // the mark. The live records have no marks, so this row gets id 1, the id the expected
    // messages name.
    return QStringLiteral("INSERT INTO student_marks (student_id, subject_id, marks, grade, position)"
                          " VALUES (1, 1, %1, %2, %3)")
        .arg(QLatin1String(marks), QLatin1String(grade), QLatin1String(position));
}

// One closed exam of one pupil in one subject out of 30, as SQL to add to a copy.
QString closedExam(const char* marks, const char* grade, const char* position, const char* term)
{
    // Four linked rows, each the first of its table, so they refer to one another as id 1. The
    // term is the last argument but fills %4 in the first statement: closedExam("20", "'B'", "1",
    // "3") gives a valid exam of term 3 with mark 20. The sitting 1 is the exam's own id, as the
    // first exam of a close has it. There is no semicolon at the end, so callers that add
    // statements start with one.
    return QStringLiteral(
               "INSERT INTO exams (class_id, class_name, title, year, term, heading, school_name, school_address,"
               " school_phone, class_size, closed_at, sitting) VALUES (1, 'Standard VII', 'OPENER', '2026', %4,"
               " 'OPENER - 2026', 'S', 'A', 'P', 1, 'now', 1);"
               "INSERT INTO exam_subjects (exam_id, name, max_marks, order_index) VALUES (1, 'Maths', 30, 1);"
               "INSERT INTO exam_results (exam_id, student_id, no, name, middle_name, surname, sex, stream, total,"
               " average, overall_grade, overall_position) VALUES (1, 1, 1, 'A', '', 'B', 'F', 'A', 20, 20, 'B', 1);"
               "INSERT INTO exam_marks (exam_id, student_id, exam_subject_id, marks, grade, position)"
               " VALUES (1, 1, 1, %1, %2, %3)")
        .arg(QLatin1String(marks), QLatin1String(grade), QLatin1String(position), QLatin1String(term));
}

// Takes the database and helpers from Restore and the bad file from the parameter interface, so
// the setup with one live pupil runs afresh for each file.
class RestoreRefuses : public Restore, public ::testing::WithParamInterface<BadFile> {};

// Asks the check and then the restore about the same file. Both must refuse in the expected words,
// and afterwards the live side is compared with what it was before.
TEST_P(RestoreRefuses, leavesTheLiveDatabaseAndConnectionAsTheyWere)
{
    const QString good = BackupService::createBackupFile();
    // Built before the live bytes are recorded, so nothing the preparation does can be mistaken
    // for an effect of the restore.
    const QString bad = GetParam().make(m_files.path(), good);
    // Uses the records once before their bytes are taken, so that the comparison at the end starts
    // from a live file already in use.
    ProfileStore::first();
    const QByteArray liveBefore = readAll(m_db.filePath());
    ASSERT_TRUE(RecordsFile::isOpen());
    // Just the address is kept, to compare it with the address of the connection after the
    // refusal.
    const SqliteConnection* connectionBefore = &RecordsFile::connection();

    const BackupService::FileCheck check = BackupService::checkBackupFile(bad);
    // The one kind of file that passes here is one whose rows break a constraint, which shows when
    // they are copied. Everything else has to be caught before the restore starts building
    // anything.
    EXPECT_EQ(check.ok, !GetParam().refusedByCheck);
    // The yes-or-no question must agree with the detailed check for every file, including the one
    // the check lets through.
    EXPECT_EQ(BackupService::isKalvoDatabase(bad), check.ok);
    // Without a refusal by the check there is no reason to compare; the restore's own reason is
    // tested further down in either case.
    if (GetParam().refusedByCheck) {
        EXPECT_TRUE(check.reason.contains(GetParam().reason)) << check.reason.toStdString();
    }
    QString failure;
    // Called even though the check has already refused the file, because the restore must protect
    // the live records by itself and not rely on the caller having checked.
    EXPECT_FALSE(BackupService::restoreFromBackup(bad, &failure));
    // The same wording is demanded from both ways in, so the user reads one explanation wherever
    // the file is turned down.
    EXPECT_TRUE(failure.contains(GetParam().reason)) << failure.toStdString();

    EXPECT_TRUE(RecordsFile::isOpen());
    EXPECT_EQ(&RecordsFile::connection(), connectionBefore);  // never closed
    // Stricter than comparing records: a rewrite of the live file that changed no pupil would be
    // caught as well.
    EXPECT_EQ(readAll(m_db.filePath()), liveBefore);
    EXPECT_EQ(pupilNames(), QStringList{"Live Pupil"});
    // A safety copy belongs to a replacement that really takes place. If refused files left one,
    // repeated attempts would fill the backups folder.
    EXPECT_TRUE(safetyCopies().isEmpty());
    // Nothing half-built is left beside the live file.
    EXPECT_EQ(QDir(m_db.directory()).entryList(QDir::Files | QDir::Hidden), QStringList{"kalvo_records.db"});
}

// The cases go from the outside in: what the path points at, whether the bytes are a whole
// database, which tables and columns it has, and finally single values. A case should have one
// thing wrong, so that the expected reason cannot come from some other check.
INSTANTIATE_TEST_SUITE_P(
    Files, RestoreRefuses,
    ::testing::Values(
        BadFile{"MissingPath", [](const QString& folder, const QString&) { return folder + "/gone.db"; },
                "/gone.db does not exist"},
        BadFile{"Folder", [](const QString& folder, const QString&) { return folder; },
                "is a folder, not a backup file"},
        BadFile{"EmptyFile",
                [](const QString& folder, const QString&) {
                    // An empty byte array makes a file of length 0. SQLite itself opens such a
                    // file as a new, empty database, so it has to be recognised by its size for
                    // the reason to be the right one.
                    writeFile(folder + "/empty.db", {});
                    return folder + "/empty.db";
                },
                "This file is not a KALVO backup: it is empty"},
        BadFile{"TextFileNamedDb",
                [](const QString& folder, const QString&) {
                    // The ending .db must not be enough: the content decides.
                    writeFile(folder + "/notes.db", "Marks for Standard VII\nAmina 45\nBaraka 38\n");
                    return folder + "/notes.db";
                },
                "This file is not a KALVO backup: it is not an SQLite database file"},
        BadFile{"TruncatedCopy",
                [](const QString& folder, const QString& good) {
                    // The first half still begins with an intact SQLite header, so the file is
                    // recognised as a database and gets the reason for a cut file, not the one for
                    // a foreign file.
                    const QByteArray bytes = readAll(good);
                    writeFile(folder + "/truncated.db", bytes.left(bytes.size() / 2));
                    return folder + "/truncated.db";
                },
                "This backup file is incomplete: it was cut short"},
        BadFile{"CorruptedPages",
                [](const QString& folder, const QString& good) {
                    // The length stays as it was, so this is told apart from the case before.
                    QByteArray bytes = readAll(good);
                    // Starts at byte 4096, which leaves the header at the front readable, then
                    // overwrites bytes 4096, 4103, 4110 and so on to the end. Damage this dense
                    // reaches every later page.
                    for (qsizetype i = 4096; i < bytes.size(); i += 7)
                        bytes[i] = char(0xA5);
                    writeFile(folder + "/corrupted.db", bytes);
                    return folder + "/corrupted.db";
                },
                "This backup file is damaged"},
        BadFile{"OtherProgramsDatabase",
                [](const QString& folder, const QString&) {
                    // Made from nothing, so it is a perfectly healthy database that merely belongs
                    // to something else.
                    SqliteConnection db(folder + "/other.db");
                    // The user_version of 3 lies in the range the program uses, so the number
                    // alone cannot give the file away; the absent students table has to.
                    db.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); PRAGMA user_version = 3");
                    return folder + "/other.db";
                },
                "This file is not a KALVO backup: it has no \"students\" table"},
        BadFile{"OwnTablesAtVersionZero",
                [](const QString& folder, const QString& good) {
                    // Tables and rows are all as they should be. A file with number 0 is still
                    // refused, since nothing tells which layout it is to be held to.
                    return alteredCopy(folder, good, "v0.db", "PRAGMA user_version = 0");
                },
                "This file is not a KALVO backup: it carries no KALVO version number"},
        BadFile{"NewerVersion",
                [](const QString& folder, const QString& good) {
                    // The layout is in fact the current one, and just the number is too high. The
                    // number is trusted over the looks of the tables, and the reason repeats it.
                    return alteredCopy(folder, good, "v10.db", "PRAGMA user_version = 10");
                },
                "This backup was made by a newer version of KALVO (records version 10)"},
        BadFile{"VersionTwoWithoutItsTables",
                [](const QString& folder, const QString& good) {
                    // alteredCopy leaves the version number of the good backup in place, so the
                    // file claims a layout that includes this table.
                    return alteredCopy(folder, good, "partial.db", "DROP TABLE student_marks");
                },
                "This file is not a KALVO backup: it has no \"student_marks\" table"},
        BadFile{"MissingColumn",
                [](const QString& folder, const QString& good) {
                    // A known table may have columns too many, as the test with extras shows, but
                    // none too few. The reason names both the table and the column.
                    return alteredCopy(folder, good, "nocolumn.db", "ALTER TABLE students DROP COLUMN surname");
                },
                "This file is not a KALVO backup: its \"students\" table has no \"surname\" column"},
        BadFile{"VersionSixWithoutAHistoryTable",
                [](const QString& folder, const QString& good) {
                    // The tables of closed exams are required just as the pupils are, even though
                    // this file has no closed exam to lose.
                    return alteredCopy(folder, good, "nohistory.db", "DROP TABLE exam_marks");
                },
                "This file is not a KALVO backup: it has no \"exam_marks\" table"},
        BadFile{"HistoryTableWithoutAColumn",
                [](const QString& folder, const QString& good) {
                    // The same rule one level down: the table is there and empty, yet its missing
                    // column is still reported.
                    return alteredCopy(folder, good, "noaverage.db", "ALTER TABLE exam_results DROP COLUMN average");
                },
                "This file is not a KALVO backup: its \"exam_results\" table has no \"average\" column"},
        BadFile{"ClassWithoutItsTerm",
                [](const QString& folder, const QString& good) {
                    // A file numbered 5 without this column is restored and gains it by the
                    // upgrade. Here the number is the current one, so the same gap is a reason to
                    // refuse.
                    return alteredCopy(folder, good, "noterm.db", "ALTER TABLE classes DROP COLUMN exam_term");
                },
                "This file is not a KALVO backup: its \"classes\" table has no \"exam_term\" column"},
        BadFile{"MissingColumnOfItsVersion",
                [](const QString& folder, const QString& good) {
                    // This column belongs to classes since version 5, and the copy carries the
                    // higher number of the good backup, so it has to be there.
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
                    // The rows move to a renamed table and a view takes over the old name. Reading
                    // students would give the same columns and rows as before, so looking at names
                    // and columns alone would not notice.
                    return alteredCopy(folder, good, "view.db",
                                       "ALTER TABLE students RENAME TO pupils_kept;"
                                       " CREATE VIEW students AS SELECT * FROM pupils_kept");
                },
                "This file is not a KALVO backup: it contains a view"},
        BadFile{"StudentsIsAVirtualTable",
                [](const QString& folder, const QString& good) {
                    // The new students table has a single column, yet the expected reason speaks
                    // of the kind of table and not of a missing column. The kind must therefore be
                    // settled before the columns are compared.
                    return alteredCopy(folder, good, "virtual.db",
                                       "DROP TABLE students; CREATE VIRTUAL TABLE students USING fts5(name)");
                },
                "This file is not a KALVO backup: its \"students\" table is not a plain table"},
        // The layout is right, but without its constraints: a pupil without a number.
        BadFile{"RecordsThatDoNotFit",
                [](const QString& folder, const QString& good) {
                    // CREATE TABLE ... AS SELECT copies column names and rows but no constraints,
                    // which is what lets no be set to NULL afterwards. The check sees the right
                    // columns and passes the file; copying the row into the program's own table
                    // then fails. Hence the false at the end of this entry.
                    return alteredCopy(folder, good, "loose.db",
                                       "ALTER TABLE students RENAME TO strict_students;"
                                       " CREATE TABLE students AS SELECT * FROM strict_students;"
                                       " DROP TABLE strict_students; UPDATE students SET no = NULL");
                },
                "This file is not a KALVO backup: its \"students\" records do not fit", false},
        // Only ordinary files are read: a pipe would wait for a writer for ever, a
        // device never ends.
        BadFile{"NamedPipe",
                [](const QString& folder, const QString&) {
                    const QString pipe = folder + "/pipe.db";
                    // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without
                    // a value and this lambda has to return a path.
                    EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
                    return pipe;
                },
                "/pipe.db is a named pipe, not a backup file"},
        BadFile{"Device", [](const QString&, const QString&) { return QStringLiteral("/dev/zero"); },
                "/dev/zero is a device, not a backup file"},
        // Values no save of KALVO writes, each named by its table and row.
        BadFile{"MarkThatIsNoNumber",
                [](const QString& folder, const QString& good) {
                    // SQLite keeps a text that does not read as a number as text, even in a column
                    // declared numeric, so the type of the stored value has to be looked at and
                    // not just that of the column.
                    return alteredCopy(folder, good, "mabc.db", markRow("'abc'", "'A'", "1"));
                },
                "the \"student_marks\" row with id 1 has the mark \"abc\", which is not a number"},
        BadFile{"NegativeMark",
                [](const QString& folder, const QString& good) {
                    // Negative but otherwise a valid number, with a valid grade and position, so
                    // the mark is the one thing to object to.
                    return alteredCopy(folder, good, "mneg.db", markRow("-7", "'E'", "1"));
                },
                "the \"student_marks\" row with id 1 has the mark -7"},
        BadFile{"InfiniteMarkOfADeletedSubject",
                [](const QString& folder, const QString& good) {
                    // 9e999 is beyond the range of a double, and SQLite stores it as infinity.
                    // Subject 999 does not exist, so a check that reached marks by way of their
                    // subject would never see this row.
                    return alteredCopy(folder, good, "minf.db",
                                       "INSERT INTO student_marks (student_id, subject_id, marks, grade, position)"
                                       " VALUES (1, 999, 9e999, 'A', 1)");
                },
                "the \"student_marks\" row with id 1 has the mark inf"},
        BadFile{"UnknownGrade",
                [](const QString& folder, const QString& good) {
                    // The mark and the position are acceptable; the letter is refused because it
                    // is not among the grades the program gives.
                    return alteredCopy(folder, good, "gz.db", markRow("40", "'Z'", "1"));
                },
                "the \"student_marks\" row with id 1 has the grade \"Z\", which is not a grade KALVO gives"},
        BadFile{"NegativePosition",
                [](const QString& folder, const QString& good) {
                    // A position of 0 is stored for an absent paper elsewhere in this file, so the
                    // boundary lies below 0 and not below 1.
                    return alteredCopy(folder, good, "pneg.db", markRow("40", "'B'", "-1"));
                },
                "the \"student_marks\" row with id 1 has the position -1"},
        BadFile{"HugeTotal",
                [](const QString& folder, const QString& good) {
                    // 1e308 is still a finite double, so a test for infinity would let it pass.
                    // The refusal rests on the size of the total.
                    return alteredCopy(folder, good, "total.db", "UPDATE students SET total = 1e308");
                },
                "the \"students\" row with id 1 has the total 1e+308, which no marks add up to"},
        BadFile{"InfiniteAverage",
                [](const QString& folder, const QString& good) {
                    // Negative infinity, the counterpart of the infinite mark, to cover the other
                    // sign and another column.
                    return alteredCopy(folder, good, "average.db", "UPDATE students SET average = -9e999");
                },
                "the \"students\" row with id 1 has the average -inf"},
        BadFile{"UnknownOverallGrade",
                [](const QString& folder, const QString& good) {
                    // The baseline pupil is row 1, and the UPDATE without a condition reaches just
                    // that row, so the id in the reason is certain.
                    return alteredCopy(folder, good, "overall.db", "UPDATE students SET overall_grade = 'Excellent'");
                },
                "the \"students\" row with id 1 has the overall grade \"Excellent\""},
        BadFile{"NegativeOverallPosition",
                [](const QString& folder, const QString& good) {
                    // The position in the class is held to the same lower bound as the position in
                    // a single subject.
                    return alteredCopy(folder, good, "opos.db", "UPDATE students SET overall_position = -3");
                },
                "the \"students\" row with id 1 has the overall position -3"},
        BadFile{"MaximumThatIsNoNumber",
                [](const QString& folder, const QString& good) {
                    // Changes one of the subjects the database was created with. The condition
                    // picks id 2, so the reason must name the row really at fault and not simply
                    // the first.
                    return alteredCopy(folder, good, "max.db", "UPDATE subjects SET max_marks = 'fifty' WHERE id = 2");
                },
                "the \"subjects\" row with id 2 has the maximum mark \"fifty\""},
        // A closed exam's frozen rows are held to the same rules as the live ones.
        BadFile{"ClosedExamUnknownGrade",
                [](const QString& folder, const QString& good) {
                    // Everything but the grade is a valid closed exam, and no live mark exists, so
                    // the reason can come from the frozen row alone.
                    return alteredCopy(folder, good, "emgrade.db", closedExam("20", "'Q'", "1", "3"));
                },
                "the \"exam_marks\" row with id 1 has the grade \"Q\""},
        BadFile{"ClosedExamNegativePosition",
                [](const QString& folder, const QString& good) {
                    // Same exam with an accepted grade and the position -2.
                    return alteredCopy(folder, good, "empos.db", closedExam("20", "'B'", "-2", "3"));
                },
                "the \"exam_marks\" row with id 1 has the position -2"},
        BadFile{"ClosedExamUnknownTerm",
                [](const QString& folder, const QString& good) {
                    // The last argument lands in the exams row: closedExam(..., "4") stores term
                    // 4, one above the highest term.
                    return alteredCopy(folder, good, "emterm.db", closedExam("20", "'B'", "1", "4"));
                },
                "the \"exams\" row with id 1 has the term 4, which is not a term KALVO gives"},
        BadFile{"ClosedExamResultWithUnknownGrade",
                [](const QString& folder, const QString& good) {
                    // The exam is inserted with the valid overall grade 'B' and changed
                    // afterwards, since the helper has no argument for it.
                    return alteredCopy(folder, good, "emoverall.db",
                                       closedExam("20", "'B'", "1", "3") +
                                           "; UPDATE exam_results SET overall_grade = 'Good'");
                },
                "the \"exam_results\" row with id 1 has the overall grade \"Good\""},
        BadFile{"ClosedExamWithAReopeningMarkNeitherZeroNorOne",
                [](const QString& folder, const QString& good) {
                    // The column acts as a yes-or-no flag, and 2 would count as true in most tests
                    // of it. Only the exact values 0 and 1 are let through.
                    return alteredCopy(folder, good, "reopenable.db",
                                       closedExam("20", "'B'", "1", "3") + "; UPDATE exams SET reopenable = 2");
                },
                "the \"exams\" row with id 1 has the reopening mark 2, which is neither 0 nor 1"},
        BadFile{"ClosedExamWithAClassTitleThatIsNotAText",
                [](const QString& folder, const QString& good) {
                    // A blob literal. SQLite does not convert a blob to text when storing it,
                    // whatever the column's type, so the value is refused for its type regardless
                    // of its bytes.
                    return alteredCopy(folder, good, "classtitle.db",
                                       closedExam("20", "'B'", "1", "3") + "; UPDATE exams SET class_exam_title = x'41'");
                },
                "the \"exams\" row with id 1 has the class's exam title binary data, which is not a text"},
        BadFile{"ClosedResultWithATypedMarkNeitherZeroNorOne",
                [](const QString& folder, const QString& good) {
                    // A text in a flag column, again kept as text by SQLite because it does not
                    // read as a number.
                    return alteredCopy(folder, good, "typed.db",
                                       closedExam("20", "'B'", "1", "3") +
                                           "; UPDATE exam_results SET head_teacher_typed = 'yes'");
                },
                "the \"exam_results\" row with id 1 has the typed-remark mark \"yes\", which is neither 0 nor 1"},
        BadFile{"ClassWithUnknownTerm",
                [](const QString& folder, const QString& good) {
                    // The live class is held to the same range of terms as the closed exams.
                    return alteredCopy(folder, good, "term.db", "UPDATE classes SET exam_term = 7");
                },
                "the \"classes\" row with id 1 has the term 7"},
        BadFile{"ClosingDateNoCalendarHas",
                [](const QString& folder, const QString& good) {
                    // Has the right shape, year, month and day with dashes, but February has no
                    // 30th day. The date itself must be checked, not just its pattern.
                    return alteredCopy(folder, good, "date.db", "UPDATE classes SET closing_date = '2026-02-30'");
                },
                "the \"classes\" row with id 1 has the closing date \"2026-02-30\", which is not a date KALVO writes"},
        BadFile{"SecondDefaultRemarkOfAGrade",
                [](const QString& folder, const QString& good) {
                    // The table is rebuilt without a uniqueness rule on the grade, as otherwise
                    // the second 'B' could not be inserted. The six existing rows are carried over
                    // with their ids by way of a helper table, which is then dropped, so the added
                    // row gets id 7, the one named in the reason.
                    return alteredCopy(folder, good, "remarks.db",
                                       "CREATE TABLE d AS SELECT * FROM default_remarks;"
                                       " DROP TABLE default_remarks; CREATE TABLE default_remarks (id INTEGER PRIMARY"
                                       " KEY AUTOINCREMENT, grade TEXT NOT NULL, class_teacher TEXT NOT NULL DEFAULT '',"
                                       " head_teacher TEXT NOT NULL DEFAULT ''); INSERT INTO default_remarks SELECT *"
                                       " FROM d; DROP TABLE d; INSERT INTO default_remarks (grade) VALUES ('B')");
                },
                "the \"default_remarks\" row with id 7 has the grade \"B\" a second time"},
        BadFile{"PromotionMoveWithAClassIdThatIsNoNumber",
                [](const QString& folder, const QString& good) {
                    // A move needs a promotion to belong to, so one is inserted first and gets id
                    // 1. The class id is a text where a whole number is expected.
                    return alteredCopy(folder, good, "moveclass.db",
                                       "INSERT INTO promotions (made_at, fingerprint, undone) VALUES ('', 'f', 0);"
                                       " INSERT INTO promotion_moves (promotion_id, student_id, from_class_id,"
                                       " class_teacher_remark) VALUES (1, 1, 'Std 5', 'Kind.')");
                },
                "the \"promotion_moves\" row with id 1 has the class id \"Std 5\", which is not a whole number "
                "from 0 up"},
        BadFile{"PromotionMoveWithARemarkThatIsNoText",
                [](const QString& folder, const QString& good) {
                    // Another blob, this time in a remark. A remark may be NULL, as a later test
                    // stores one, but if there is a value it has to be text.
                    return alteredCopy(folder, good, "moveremark.db",
                                       "INSERT INTO promotions (made_at, fingerprint, undone) VALUES ('', 'f', 0);"
                                       " INSERT INTO promotion_moves (promotion_id, student_id, head_teacher_remark)"
                                       " VALUES (1, 1, x'00ff')");
                },
                "the \"promotion_moves\" row with id 1 has the remark binary data, which is not a text"},
        // A closed exam's sitting is the first exam of its close, and a close closes a
        // class once.
        BadFile{"ClosedExamWithoutASitting",
                [](const QString& folder, const QString& good) {
                    // 0 means that no close is recorded, which a closed exam of the current
                    // version may not say.
                    return alteredCopy(folder, good, "nositting.db",
                                       closedExam("20", "'B'", "1", "3") + "; UPDATE exams SET sitting = 0");
                },
                "the \"exams\" row with id 1 has the sitting 0, which is not the first exam closed with it"},
        BadFile{"ClosedExamInALaterSitting",
                [](const QString& folder, const QString& good) {
                    // The sitting of a close is the id of its first exam. This exam has id 1 and
                    // is alone, so 2 would point to an exam that does not exist and that would
                    // come after it.
                    return alteredCopy(folder, good, "latersitting.db",
                                       closedExam("20", "'B'", "1", "3") + "; UPDATE exams SET sitting = 2");
                },
                "the \"exams\" row with id 1 has the sitting 2, which is not the first exam closed with it"},
        BadFile{"ClassClosedTwiceInOneSitting",
                [](const QString& folder, const QString& good) {
                    // The second exam gets id 2, and its sitting 1 points to an earlier exam,
                    // which is fine by itself. What is wrong is that both rows name class 1, so
                    // the later one is reported.
                    return alteredCopy(folder, good, "twice.db",
                                       closedExam("20", "'B'", "1", "3") +
                                           "; INSERT INTO exams (class_id, class_name, title, year, term, heading,"
                                           " school_name, school_address, school_phone, class_size, closed_at, sitting)"
                                           " VALUES (1, 'Standard VII', 'OPENER', '2026', 3, 'OPENER - 2026', 'S', 'A',"
                                           " 'P', 1, 'now', 1)");
                },
                "the \"exams\" row with id 2 has the sitting 1, which closed its class already"},
        // The calendar: each term once, exams of terms it has, weights from 0 to 1000,
        // one exam at most for the year's result; the school's exams open once at most
        // and closed as a sitting of closed exams.
        BadFile{"CalendarTermFour",
                [](const QString& folder, const QString& good) {
                    // Changes the third term's number to 4, which also leaves the calendar without
                    // a term 3.
                    return alteredCopy(folder, good, "termfour.db", "UPDATE calendar_terms SET term = 4 WHERE id = 3");
                },
                "the \"calendar_terms\" row with id 3 has the term 4, which is not a term from 1 to 3 or is there "
                "twice"},
        BadFile{"PlannedExamOfNoTerm",
                [](const QString& folder, const QString& good) {
                    // The exam stays in the calendar but points to a term that is not among its
                    // terms, a link between two tables that no single value reveals.
                    return alteredCopy(folder, good, "noterm.db", "UPDATE calendar_exams SET term = 5 WHERE id = 2");
                },
                "the \"calendar_exams\" row with id 2 has the term 5, which the calendar does not have"},
        BadFile{"NegativeWeight",
                [](const QString& folder, const QString& good) {
                    // One below the lowest weight allowed, so the boundary itself is tested.
                    return alteredCopy(folder, good, "weight.db", "UPDATE calendar_exams SET weight = -1 WHERE id = 1");
                },
                "the \"calendar_exams\" row with id 1 has the weight -1, which is not a weight from 0 to 1000"},
        BadFile{"TwoYearResults",
                [](const QString& folder, const QString& good) {
                    // Each of the two marks is a valid 1. The fault lies in having both, and it is
                    // the later row, 6, that is reported.
                    return alteredCopy(folder, good, "yearresults.db",
                                       "UPDATE calendar_exams SET year_result = 1 WHERE id IN (3, 6)");
                },
                "the \"calendar_exams\" row with id 6 has the year-result mark 1, which is neither 0 nor 1 or is "
                "the second exam marked so"},
        BadFile{"SchoolExamOfNoSitting",
                [](const QString& folder, const QString& good) {
                    // The school already has one exam in this table, row 1. No exam was closed, so
                    // the sitting 7 matches nothing.
                    return alteredCopy(folder, good, "schoolsitting.db", "UPDATE school_exams SET sitting = 7");
                },
                "the \"school_exams\" row with id 1 has the sitting 7, which is not a sitting of closed exams"},
        BadFile{"TwoOpenSchoolExams",
                [](const QString& folder, const QString& good) {
                    // No sitting is given, so the new row takes the column's default of 0, which
                    // stands for an open exam. Row 1 is open already, hence the complaint about
                    // row 2.
                    return alteredCopy(folder, good, "twoopen.db",
                                       "INSERT INTO school_exams (title, year) VALUES ('MOCK', '2026')");
                },
                "the \"school_exams\" row with id 2 has the sitting 0, which another exam of the school is open "
                "or closed as already"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A backup from before sittings were kept: its closed exams arrive with the sittings
// an upgrade gives them, each close of every class one sitting.
TEST_F(Restore, aVersionSevenBackupGetsTheSittingsOfItsCloses)
{
    // Two classes are needed to tell a sitting from an exam: with one class, each close would have
    // one exam and grouping could not be seen.
    const qint64 seventh = StructureStore::classes().front().id.value();
    SchoolClass sixth;
    sixth.name = QStringLiteral("Standard VI");
    sixth.order_index = 2;
    // The id returned by the store is written back, because the subject below must refer to it.
    sixth.id = StructureStore::insertClass(sixth);
    SchoolSubject reading;
    reading.class_id = *sixth.id;
    reading.name = QStringLiteral("Reading");
    reading.order_index = 1;
    reading.id = StructureStore::insertSubject(reading);
    // The helper's pupil is moved into the new class before being inserted, so that class has
    // somebody with marks to close.
    StudentRecord sixthPupil = pupil(2, "Sixth Pupil");
    sixthPupil.class_name = sixth.name;
    sixthPupil.id = PupilStore::insert(sixthPupil);
    // The subjects the database was created with are read back, so the marks below can match their
    // number.
    const std::vector<SchoolSubject> subjects = StructureStore::subjects(seventh);
    // Both classes get marks before each close and the assertion confirms that both were closed.
    // Two rounds give four exams: 1 and 2 from the first close, 3 and 4 from the second.
    for (int close = 0; close < 2; ++close) {
        // One text for each subject, in the same order. The list is built from the number of
        // subjects so that it keeps fitting if the starting subjects change.
        MarksService::saveStudentMarks(PupilStore::inClass(QStringLiteral("Standard VII")).front(), subjects,
                                       QStringList(qsizetype(subjects.size()), QStringLiteral("30")));
        MarksService::saveStudentMarks(sixthPupil, {reading}, {QStringLiteral("40")});
        ASSERT_EQ(ExamService::closeAll().closed.size(), 2u);
    }
    const QString copy = otherFile("old_v7.db");
    QFile::copy(BackupService::createBackupFile(), copy);
    {
        SqliteConnection db(copy);
        // Removes the record of which exams were closed together, so the upgrade has to work it
        // out again from what is left in the exams.
        db.exec("ALTER TABLE exams DROP COLUMN sitting");
        db.setUserVersion(7);
    }
    // The live exams now have the sittings 1, 2, 3, 4. If the restore left them alone, the
    // comparison below would fail.
    RecordsFile::connection().exec("UPDATE exams SET sitting = id");  // to see them come back

    QString failure;
    ASSERT_TRUE(BackupService::restoreFromBackup(copy, &failure)) << failure.toStdString();
    std::vector<qint64> sittings;
    for (const ClosedExam& exam : ExamStore::all())
        sittings.push_back(exam.sitting);
    // Exams 1 and 2 share sitting 1, exams 3 and 4 share sitting 3: the id of the first exam of
    // each close. Running numbers 1, 1, 2, 2 would be wrong.
    EXPECT_EQ(sittings, (std::vector<qint64>{1, 1, 3, 3}));
}

// A backup of this version brings its school's calendar and exams as they were; one of
// version 8 gets them built as an upgrade builds them.
TEST_F(Restore, theCalendarAndTheSchoolsExamsComeBackOrAreBuilt)
{
    // The test restores twice, from two files made of the same backup: first with the calendar
    // tables in place, then without them.
    const qint64 seventh = StructureStore::classes().front().id.value();
    SchoolCalendar calendar = SchoolCalendar::tanzanianYear();
    // A date typed by the school, so that the calendar saved here differs from one built from
    // scratch and the two restores can be told apart.
    calendar.terms[0].closing_date = QStringLiteral("2026-06-05");
    CalendarService::save(calendar);
    const std::vector<SchoolSubject> subjects = StructureStore::subjects(seventh);
    MarksService::saveStudentMarks(PupilStore::inClass(QStringLiteral("Standard VII")).front(), subjects,
                                   QStringList(qsizetype(subjects.size()), QStringLiteral("30")));
    // Closing the one class leaves a closed exam in both files, which matters for the second
    // restore: the upgrade sees it and must not take it for an exam of the whole school.
    ASSERT_EQ(ExamService::closeAll().closed.size(), 1u);
    const QString current = otherFile("current.db");
    QFile::copy(BackupService::createBackupFile(), current);
    // Copied before anything is removed, so the two files differ in nothing but the three tables
    // and the version number.
    const QString older = otherFile("old_v8.db");
    QFile::copy(current, older);
    {
        SqliteConnection db(older);
        // These three tables are what separates the file from the current layout. The number 8 set
        // next makes their absence acceptable.
        db.exec("DROP TABLE calendar_terms; DROP TABLE calendar_exams; DROP TABLE school_exams");
        db.setUserVersion(8);
    }
    // Turns the calendar and the school's exams into lines of text, so that one list comparison
    // covers both. It reads through the services, so it shows what the program would show after a
    // restore.
    const auto shown = [] {
        QStringList lines;
        // The terms are listed by way of their exams, so a term without an exam adds no line.
        for (const CalendarTerm& term : CalendarService::calendar().terms) {
            for (const PlannedExam& exam : term.exams)
                lines << QStringLiteral("%1 %2 %3 %4")
                             .arg(term.name, term.closing_date, exam.title)
                             .arg(exam.weight.value_or(-1));
        }
        // These lines come after the calendar's and end in the sitting, 0 for an exam still open.
        for (const SchoolExam& exam : ExamService::schoolExams())
            lines << QStringLiteral("%1 %2 %3 %4").arg(exam.title, exam.year).arg(exam.term).arg(exam.sitting);
        return lines;
    };
    const QStringList before = shown();
    // Keeps the comparison below from succeeding on two empty lists.
    ASSERT_EQ(before.size(), 6);

    // Removed from the live records, so the lines can come back from nowhere but the file.
    RecordsFile::connection().exec("DELETE FROM calendar_exams; DELETE FROM school_exams");
    QString failure;
    ASSERT_TRUE(BackupService::restoreFromBackup(current, &failure)) << failure.toStdString();
    EXPECT_EQ(shown(), before);

    // Restored on top of the records just brought back, so anything of the earlier calendar that
    // survived would spoil the count and the first line below.
    ASSERT_TRUE(BackupService::restoreFromBackup(older, &failure)) << failure.toStdString();
    const QStringList built = shown();
    // A one-class school's close is a sitting of one: it tells no exam of the whole
    // school, so the school's one exam is its open one; the calendar is the sequence
    // of the school's titles.
    ASSERT_EQ(built.size(), 3 * 3 + 1);
    // The two spaces stand around an empty closing date, so the date set above is gone, and -1 is
    // what shown prints for an exam without a weight.
    EXPECT_EQ(built.front(), "Term 1  OPENER EXAMINATION -1");
    // Ends in the sitting 0, so the school's one exam is open even though the file holds a closed
    // exam.
    EXPECT_TRUE(built.back().endsWith(" 0"));
}

// Every kind of value the program itself writes comes back: a full mark, an absent
// paper (and with it the overall grade "INC."), marks with a decimal, a subject with
// another maximum, a pupil never given marks (overall grade ''), marks left behind by
// a deleted class, a closed exam, a promotion and a former pupil, marks above their
// subject's maximum (an older KALVO's, or under a maximum lowered since), current and
// frozen, and a version-1 file's fixed-subject columns whatever they hold.
TEST_F(Restore, everyValueTheProgramWritesComesBack)
{
    // The unusual values are written in two ways: through the services where these can produce
    // them, and by SQL for closed exams, promotions and leftovers from older versions.
    const qint64 classId = StructureStore::classes().front().id.value();
    const std::vector<SchoolSubject> subjects = StructureStore::subjects(classId);
    // Starts with 12.5 for every subject and then replaces the first two, so the list keeps the
    // length of the subjects. At least two subjects must exist.
    QStringList texts(qsizetype(subjects.size()), QStringLiteral("12.5"));
    texts[0] = QStringLiteral("50");
    // An absent paper is entered as a text in place of a mark, and it alone makes the pupil's
    // overall grade "INC.".
    texts[1] = QStringLiteral("ABS");
    MarksService::saveStudentMarks(PupilStore::all().front(), subjects, texts);
    // No marks are saved for this pupil, so the values that stand before a first save are in the
    // backup too.
    PupilStore::insert(pupil(2, "Never Given Marks"));

    SchoolClass other;
    other.name = QStringLiteral("Standard VI");
    other.order_index = 2;
    other.id = StructureStore::insertClass(other);
    SchoolSubject odd;
    odd.class_id = *other.id;
    odd.name = QStringLiteral("Reading");
    // A maximum that is no whole number. The pupil below gets exactly 37.5, so the full mark lies
    // on the limit.
    odd.max_marks = 37.5;
    odd.order_index = 1;
    odd.id = StructureStore::insertSubject(odd);
    // Created in the class first and given marks, and then the class is deleted, because that
    // order is what leaves marks whose subject is gone.
    StudentRecord moved = pupil(3, "In A Deleted Class");
    moved.class_name = other.name;
    moved.id = PupilStore::insert(moved);
    MarksService::saveStudentMarks(moved, {odd}, {QStringLiteral("37.5")});
    StructureStore::deleteClass(*other.id);
    // Confirms that the absent paper had its effect before the backup is taken; otherwise the test
    // would no longer cover that grade.
    ASSERT_EQ(PupilStore::all().front().overall_grade, "INC.");

    // A closed exam, a term, a former pupil and a promotion, as this version writes them.
    RecordsFile::connection().exec(
        "UPDATE classes SET exam_term = 3;"
        "INSERT INTO exams (class_id, class_name, title, year, term, heading, school_name, school_address,"
        " school_phone, class_size, closed_at, sitting) VALUES (1, 'Standard VII', 'END OF TERM', '2025', 2,"
        " 'END OF TERM - Term 2 - 2025', 'S', 'A\nB', 'P', 1,"
        " '2025-08-01T10:00:00.000', 1);"
        "INSERT INTO exam_subjects (exam_id, name, max_marks, order_index) VALUES (1, 'Maths', 37.5, 1),"
        " (1, 'English', 50, 2);"
        "INSERT INTO exam_results (exam_id, student_id, no, name, middle_name, surname, sex, stream, total,"
        " average, overall_grade, overall_position) VALUES (1, 1, 1, 'Live', '', 'Pupil', 'F', 'A', 37.5, 18.8,"
        " 'INC.', 1);"
        "INSERT INTO exam_marks (exam_id, student_id, exam_subject_id, marks, grade, position) VALUES"
        " (1, 1, 1, 37.5, 'A', 1), (1, 1, 2, 0, 'ABS', 0);"
        "INSERT INTO promotions (made_at, fingerprint, undone) VALUES ('2025-12-01T09:00:00.000', 'abc', 1);"
        "INSERT INTO promotion_moves (promotion_id, student_id, from_class, from_stream, to_class, to_stream,"
        " left_school, from_class_id, from_stream_id, class_teacher_remark, head_teacher_remark)"
        " VALUES (1, 4, 'Standard VII', 'A', '', '', 1, 1, 2, 'Kind to all.', NULL);"
        "INSERT INTO former_students (id, no, name, surname, sex, class_name, stream, left_at, promotion_id)"
        " VALUES (4, 4, 'Left', 'School', 'M', 'Standard VII', 'A', '2025-12-01T09:00:00.000', 1);"
        // Remarks and dates: edited defaults, a typed remark beside one that follows
        // the default (NULL), the current exam's dates and a closed exam's.
        "UPDATE default_remarks SET class_teacher = 'Superb.', head_teacher = '' WHERE grade = 'A';"
        "INSERT INTO student_remarks (student_id, class_teacher, head_teacher) VALUES (1, 'Works hard.', NULL);"
        "UPDATE classes SET closing_date = '2026-04-03', opening_date = '2026-04-27';"
        "UPDATE exams SET closing_date = '2025-08-01', opening_date = '';"
        "UPDATE exam_results SET class_teacher_remark = 'A good term.', head_teacher_remark = 'Well done.';"
        "UPDATE exam_marks SET marks = 40 WHERE id = 1;"
        "UPDATE student_marks SET marks = 50.5 WHERE id = (SELECT MIN(id) FROM student_marks);"
        // What a reopening would put back: the class's own title and year, the typed remark.
        "UPDATE exams SET class_exam_title = 'END OF TERM', class_exam_year = '', reopenable = 1;"
        "UPDATE exam_results SET class_teacher_typed = 1, head_teacher_typed = 0;");
    // Taken after all the values are in place. From here on the backup is the reference, not the
    // live records.
    const QString backup = BackupService::createBackupFile();
    // The rows of the backup as lines of text, each beginning with the name of its table, which is
    // what the filters below rely on.
    const QStringList written = recordsIn(backup);
    // These counts guard the comparison: a table left out of the listing would otherwise be left
    // out on both sides and go unnoticed.
    ASSERT_EQ(written.filter("exam_marks: ").size(), 2);
    ASSERT_EQ(written.filter("former_students: ").size(), 1);
    ASSERT_EQ(written.filter("student_remarks: ").size(), 1);
    ASSERT_EQ(written.filter("default_remarks: ").size(), 6);
    // Makes the live records differ from the backup, so that equality afterwards has to come from
    // the restore.
    PupilStore::removeAll();
    QString failure;
    ASSERT_TRUE(BackupService::restoreFromBackup(backup, &failure)) << failure.toStdString();
    // Read from the live file itself and compared as a whole, so a value that was rounded,
    // converted or dropped on the way shows up as a differing line.
    EXPECT_EQ(recordsIn(m_db.filePath()), written);

    // A second, independent restore on top of the first one. Its one pupil has a mark of 999,
    // which must not be a reason to refuse a file this old.
    const QString old = versionOneCopy();
    SqliteConnection(old).execute("UPDATE students SET maths_marks = 999");
    EXPECT_TRUE(BackupService::restoreFromBackup(old, &failure)) << failure.toStdString();
}

// A backup made by version 7 after a promotion comes back with the promotion, which
// can still be undone: its moves, recorded without class ids, find their class by name.
TEST_F(Restore, aVersionSevenBackupKeepsItsPromotionUndoable)
{
    // A lower class is needed so that one promotion covers both kinds of move: from class to class
    // and out of the school.
    SchoolClass six;
    six.name = QStringLiteral("Standard VI");
    six.order_index = 0;  // before Standard VII
    StructureStore::insertClass(six);
    // Number 2 starts in Standard VI with a stream, while number 1 is in Standard VII, the highest
    // class.
    StudentRecord moving = pupil(2, "Moves Up");
    moving.class_name = six.name;
    moving.stream = QStringLiteral("A");
    PupilStore::insert(moving);
    PromotionService::promote(PromotionService::buildPlan());  // 2 into Standard VII, 1 leaves school
    // Number 1 has left, so the list of current pupils holds the other one alone. This is the
    // state the backup preserves.
    ASSERT_EQ(pupilNames(), QStringList{"Moves Up"});
    // The backup is made after the promotion and then loses the four columns in which a move now
    // records class ids and remarks. What remains of a move names its class by text.
    const QString copy = alteredCopy(m_files.path(), BackupService::createBackupFile(), "v7.db",
                                     "ALTER TABLE promotion_moves DROP COLUMN from_class_id;"
                                     " ALTER TABLE promotion_moves DROP COLUMN from_stream_id;"
                                     " ALTER TABLE promotion_moves DROP COLUMN class_teacher_remark;"
                                     " ALTER TABLE promotion_moves DROP COLUMN head_teacher_remark;"
                                     " PRAGMA user_version = 7");
    // Takes the promotion back in the live records. They now hold both pupils, so the restored
    // state, with one pupil and a promotion in force, is clearly different.
    PromotionService::undo();
    ASSERT_EQ(pupilNames().size(), 2);

    QString failure;
    ASSERT_TRUE(BackupService::restoreFromBackup(copy, &failure)) << failure.toStdString();
    EXPECT_EQ(RecordsFile::connection().userVersion(), DatabaseSchema::kCurrentVersion);
    // The promotion is in force again, as it was when the backup was made.
    EXPECT_EQ(pupilNames(), QStringList{"Moves Up"});
    const PromotionService::UndoCheck check = PromotionService::undoCheck();
    // Checked before undoing, so that a refusal is reported with its reason instead of as a wrong
    // count.
    ASSERT_TRUE(check.allowed) << check.reason.toStdString();
    // Two moves are reversed: the one between classes and the one out of the school.
    EXPECT_EQ(PromotionService::undo(), 2);
    QStringList classes;
    for (const StudentRecord& restored : PupilStore::all())
        classes << QStringLiteral("%1 %2").arg(restored.no).arg(restored.class_name);
    // Both pupils are back in the class they started from. Counting them would not be enough,
    // since a move with an unresolved class could bring back the pupil in the wrong place.
    EXPECT_EQ(classes, QStringList({"1 Standard VII", "2 Standard VI"}));
}

// A file that SQLite would read together with a file beside it: the chosen file is
// read alone, and nothing beside it is changed or made.
struct Companion {
    // Serves as the test's name, so it is limited to letters, digits and underscores.
    const char* name;
    // Added to the full name of the chosen file, ending included, because that is where SQLite
    // looks for side files: backup.db has its log in backup.db-wal.
    const char* suffix;
    // The companion's bytes, made in `work` (a scratch folder) from the good backup.
    std::function<QByteArray(const QString& work, const QString& good)> bytes;
};
// GoogleTest finds this function through the type's namespace and uses it in its messages. Without
// it, it would print the raw bytes of the struct.
void PrintTo(const Companion& companion, std::ostream* out) { *out << companion.name; }

// Shares the fixture with the other tests and takes the side file as its parameter.
class RestoreWithAFileBeside : public Restore, public ::testing::WithParamInterface<Companion> {};

// The chosen file is good, so the restore has to succeed. What is tested is that the side file has
// no influence and that the folder is the same afterwards.
TEST_P(RestoreWithAFileBeside, readsTheChosenFileAloneAndMakesNothingBesideIt)
{
    const QString good = BackupService::createBackupFile();
    // Two folders, because making a side file creates databases and further files. These must not
    // appear in the folder whose contents are compared.
    QDir(m_files.path()).mkpath("chosen");
    QDir(m_files.path()).mkpath("work");
    const QString chosen = m_files.filePath("chosen/kalvo_backup_2025-03-07T14-05-09.db");
    ASSERT_TRUE(QFile::copy(good, chosen));
    // Written after the database, under its name plus the suffix, so that SQLite would take the
    // two as belonging together if it opened the chosen file in place.
    writeFile(chosen + GetParam().suffix, GetParam().bytes(m_files.filePath("work"), good));
    // Separates three outcomes: this name left over means nothing was restored, a name from the
    // log means the side file was read, and "Live Pupil" alone is right.
    PupilStore::insert(pupil(2, "Added After The Backup"));
    const QDir chosenFolder(m_files.filePath("chosen"));
    // Takes names and contents together, so a changed, added or removed file is noticed. Hidden
    // entries are included, since a temporary file may begin with a dot.
    const auto folderAsItIs = [&] {
        QMap<QString, QByteArray> entries;
        for (const QString& name : chosenFolder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            entries[name] = readAll(chosenFolder.filePath(name));
        return entries;
    };
    const QMap<QString, QByteArray> before = folderAsItIs();
    // The chosen file and its side file. If the side file were missing, the test would pass
    // without testing what it is for.
    ASSERT_EQ(before.size(), 2);

    // The check reads the file as well, so it must ignore the side file too. The folder is
    // compared once, after both the check and the restore.
    const BackupService::FileCheck check = BackupService::checkBackupFile(chosen);
    EXPECT_TRUE(check.ok) << check.reason.toStdString();
    QString failure;
    ASSERT_TRUE(BackupService::restoreFromBackup(chosen, &failure)) << failure.toStdString();

    EXPECT_EQ(pupilNames(), QStringList{"Live Pupil"});
    // Covers changes SQLite would make on its own when opening a database with such a neighbour,
    // such as rolling a journal back into the file or deleting it.
    EXPECT_EQ(folderAsItIs(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Companions, RestoreWithAFileBeside,
    ::testing::Values(
        // A log that would add a pupil who is not in the file.
        Companion{"WriteAheadLog", "-wal",
                  [](const QString& work, const QString& good) {
                      // A copy in the work folder gets the log. Since it starts from the same
                      // backup, the log's pages would suit the chosen file, which makes it a
                      // convincing neighbour.
                      const QString copy = work + "/logged.db";
                      QFile::copy(good, copy);
                      // Stays open until the lambda returns. When the last connection closes,
                      // SQLite writes the log into the database and removes it, so nothing would
                      // be left to read.
                      SqliteConnection db(copy);
                      // In this mode a change goes to the -wal file first, so the pupil inserted
                      // next exists in the log and not yet in the database file.
                      db.exec("PRAGMA journal_mode = WAL");
                      db.execute(
                          "INSERT INTO students (no, name, class_name) VALUES (2, 'Only In The Log', 'Standard VII')");
                      return readAll(copy + "-wal");  // taken while the log is still open
                  }},
        // The journal of a save cut off in another copy of the records.
        Companion{"HotJournal", "-journal",
                  [](const QString& work, const QString& good) {
                      // The name is the one the live records have, and the journal is later read
                      // under the same name, so the worker must find its database here.
                      QFile::copy(good, work + "/kalvo_records.db");
                      // A separate process, because the save has to die halfway, and doing that in
                      // the test's own process would end the test run.
                      QProcess worker;
                      worker.start(KALVO_RECORDS_WORKER_PATH, {"die-in-save", work});
                      // Waits up to two minutes, as the limit is given in milliseconds. A worker
                      // that hangs fails the test instead of blocking it for ever.
                      EXPECT_TRUE(worker.waitForFinished(120000));
                      // The worker must have crashed. A normal exit would mean that the save was
                      // completed or given up in order, and no journal of an interrupted save
                      // would be left.
                      EXPECT_EQ(worker.exitStatus(), QProcess::CrashExit);
                      const QByteArray journal = readAll(work + "/kalvo_records.db-journal");
                      // An empty journal means nothing to SQLite, so the case would pass without
                      // having tested anything.
                      EXPECT_FALSE(journal.isEmpty());
                      return journal;
                  }},
        Companion{"SharedMemory", "-shm", [](const QString&, const QString&) { return QByteArray(32768, '\x01'); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
