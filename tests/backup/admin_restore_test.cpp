/*
 * Runs the real kalvo-admin program on temporary folders and checks what it prints, its exit code
 * and what is left on disk. The fixture makes two databases that differ in the school's name, so
 * reading the name back tells which of them is in place. Where a command must refuse, the records
 * file is read before and after and the bytes compared. The other tests cover folders without
 * records, a folder the user may not write to, and the question asked on a terminal.
 */
#include "admin_run.h"
#include "backup_test_support.h"
#include "temp_database.h"

#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace BackupTestSupport;

// kalvo-admin restore FILE: the terminal's way back in, through the real binary.
namespace {

using TestFiles::writeFile;

AdminRun runRestore(const QStringList& args) { return runAdmin(QStringList{"restore"} + args); }

// The file is opened read-only, so looking at a name cannot alter a file that a test is about to
// judge.
QString schoolNameIn(const QString& path)
{
    SqliteConnection db(path, SqliteConnection::Mode::ReadOnly);
    return db.scalar(QStringLiteral("SELECT school_name FROM school_profile")).toString();
}

class AdminRestore : public ::testing::Test {
protected:
    // The order matters: the name is set, the file copied, and only then is the live name changed.
    // Both files therefore come from one database and differ in the school's name alone.
    void SetUp() override
    {
        // The backup: a school's records kept aside. The live file: another school's.
        setSchoolName(QStringLiteral("Mlimani Primary"));
        m_backup = m_aside.filePath(QStringLiteral("kalvo_backup_2026-05-31T18-00-00.db"));
        // QFile::copy does not overwrite an existing file and reports failure by returning false.
        // A fatal failure in SetUp keeps the test body from running without a backup.
        ASSERT_TRUE(QFile::copy(m_db.filePath(), m_backup));
        setSchoolName(QStringLiteral("Live School"));
    }

    // Closes the records file after the update, so that SetUp copies a file no longer in use here
    // and the command later finds it closed. The UPDATE has no WHERE, so it relies on the profile
    // row being there already.
    static void setSchoolName(const QString& name)
    {
        RecordsFile::connection().execute(QStringLiteral("UPDATE school_profile SET school_name = ?"), {name});
        RecordsFile::close();
    }

    TempDatabase m_db;
    // The backup lives outside the records folder, so it cannot be mistaken for a safety copy that
    // the restore makes.
    QTemporaryDir m_aside;
    QString m_backup;
};

TEST_F(AdminRestore, aGoodBackupReplacesTheRecordsAndKeepsTheOldFile)
{
    const AdminRun run = runRestore({m_backup, "--databases", m_db.directory()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Restored successfully"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QDir::toNativeSeparators(m_db.filePath()))) << run.out.toStdString();
    EXPECT_EQ(schoolNameIn(m_db.filePath()), QStringLiteral("Mlimani Primary"));
    // The replaced records are kept as the safety copy.
    const QStringList kept = QDir(m_db.directory() + QStringLiteral("/backups"))
                                 .entryList({QStringLiteral("kalvo_before_restore_*.db")}, QDir::Files);
    // Exactly one safety copy is expected, and the fatal check also protects first() below, which
    // needs a list that is not empty.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(schoolNameIn(m_db.directory() + QStringLiteral("/backups/") + kept.first()),
              QStringLiteral("Live School"));
}

// Locked out: the records file was replaced by a text file. The terminal restores it.
TEST_F(AdminRestore, restoresOverARecordsFileThatNoLongerOpens)
{
    // Plain text takes the place of the live database, so the restore cannot depend on opening the
    // old records first.
    writeFile(m_db.filePath(), "Class list for Standard VII\n");
    const AdminRun run = runRestore({m_backup, "--databases", m_db.directory()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(schoolNameIn(m_db.filePath()), QStringLiteral("Mlimani Primary"));
}

TEST_F(AdminRestore, aRefusedFileLeavesTheRecordsByteForByte)
{
    struct Case {
        const char* name;
        // The arguments are built when the loop reaches the case. The lambdas capture the test's
        // locals by reference, so those have to outlive the loop.
        std::function<QStringList()> arguments;
        // The expected code is 1 when the file or folder is refused and 2 when the command line
        // itself is wrong, as with no file named or an unknown option.
        int exitCode;
        const char* message;
    };
    const QString textFile = m_aside.filePath(QStringLiteral("notes.db"));
    writeFile(textFile, "not a backup\n");
    const QString foreign = m_aside.filePath(QStringLiteral("library.db"));
    // This is a real SQLite database with a students table, but not KALVO's, so neither the file
    // format nor that table name may be enough to accept it. The unnamed connection is destroyed
    // at the end of the statement, which closes the file before the command reads it.
    SqliteConnection(foreign).exec(QStringLiteral("CREATE TABLE students (id INTEGER PRIMARY KEY, borrower TEXT)"));
    const QString dir = m_db.directory();
    const Case cases[] = {
        {"textFile",
         [&] {
             return QStringList{textFile, "--databases", dir};
         },
         1, "This file is not a KALVO backup: it is not an SQLite database file"},
        {"anotherProgramsFile",
         [&] {
             return QStringList{foreign, "--databases", dir};
         },
         1, "This file is not a KALVO backup"},
        {"missingFile",
         [&] {
             return QStringList{m_aside.filePath("gone.db"), "--databases", dir};
         },
         1, "gone.db does not exist"},
        {"noFileNamed",
         [&] {
             return QStringList{"--databases", dir};
         },
         2, "name the backup file"},
        {"unknownOption",
         [&] {
             return QStringList{m_backup, "--force", "--databases", dir};
         },
         2, "unknown option"},
        // Only ordinary files are read: a device is named for what it is (never "it is empty").
        {"device",
         [&] {
             return QStringList{"/dev/zero", "--databases", dir};
         },
         1, "/dev/zero is a device, not a backup file"},
        // A mistyped records folder is refused, not made and filled.
        {"mistypedFolder",
         [&] {
             return QStringList{m_backup, "--yes", "--databases", dir + "/databsaes"};
         },
         1, "does not exist. A restore replaces the records in an existing records folder"},
    };
    // Read after SetUp has closed the live file and before the first command runs, so every case
    // is held against the same bytes.
    const QByteArray before = readAll(m_db.filePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AdminRun run = runRestore(c.arguments());
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("Restored successfully")));
        // Compared after each case, not once at the end, so the trace names the case that touched
        // the records.
        EXPECT_EQ(readAll(m_db.filePath()), before);
    }
    // The mistyped case passes --yes, so this shows that agreeing in advance does not get the
    // folder made either.
    EXPECT_FALSE(QFileInfo::exists(m_db.directory() + "/databsaes"));
}

// Every command that works on a school's records, pointed at a folder without them,
// says that KALVO makes the records file on its first start, and makes nothing.
TEST(AdminCommandsWithoutRecords, sayHowTheRecordsFileComesAbout)
{
    // The folder holds the CSV file but no "databases" folder inside it. That missing path is what
    // each command is given.
    QTemporaryDir empty;
    const QString csv = empty.filePath("pupils.csv");
    writeFile(csv, "First Name,Middle Name,Surname,Sex,Class,Stream\nAmina,,Juma,F,Standard VII,A\n");
    const QStringList commands[] = {
        {"backup"},
        {"export", "--all", "-o", empty.filePath("out")},
        {"import-pupils", csv},
        {"import-marks", csv, "--class", "Standard VII"},
        {"export-results", "--class", "Standard VII", "-o", empty.filePath("results.csv")},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        QProcess process;
        process.start(KALVO_ADMIN_PATH, command + QStringList{"--databases", empty.filePath("databases")});
        // Closing the input means that a command which tries to read an answer gets end of file
        // and does not wait until the timeout.
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString said = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), 1) << said.toStdString();
        EXPECT_TRUE(said.contains("no database at " + empty.filePath("databases/kalvo_records.db")))
            << said.toStdString();
        EXPECT_TRUE(said.contains("KALVO makes its records file the first time it starts")) << said.toStdString();
        // Checks the folder itself and not just the records file, since a command could leave an
        // empty folder behind.
        EXPECT_FALSE(QFileInfo::exists(empty.filePath("databases")));
    }
}

// A records folder the user may not change: the command names the folder and says
// what to do, beyond SQLite's own words. The tests run as root, for whom no folder
// is read-only, so the command runs as `nobody`.
TEST_F(AdminRestore, aFolderThatCannotBeWrittenIsNamedWithWhatToDo)
{
    // Changing a file's owner and running a program as another user both need root, so for anyone
    // else the test is skipped, not failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as nobody needs root";
    // getpwnam returns null when the account does not exist, and its user and group ids are read
    // below.
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const QString csv = m_aside.filePath("pupils.csv");
    writeFile(csv, "First Name,Middle Name,Surname,Sex,Class,Stream\nAmina,,Juma,F,Standard VII,A\n");
    // The inputs change owner as well as the records. A QTemporaryDir is open to its owner only,
    // so otherwise nobody could not reach the CSV file or the backup, and the commands would fail
    // for the wrong reason.
    for (const QString& path : {m_aside.path(), csv, m_backup, m_db.directory(), m_db.filePath()})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    // Octal 0500 lets the owner list and enter the folder but not create, rename or delete
    // anything in it. The records file stays readable, so it is the folder that stops the change.
    ASSERT_EQ(::chmod(QFile::encodeName(m_db.directory()).constData(), 0500), 0);
    const QByteArray before = readAll(m_db.filePath());
    const QString folder = QDir::toNativeSeparators(m_db.directory());

    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"import-pupils", csv, "--databases", folder}, "is read-only, so no change can be saved. Run the command as"},
        {{"restore", "--yes", m_backup, "--databases", folder},
         "The records folder cannot be written: you are not allowed to change "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.first().toStdString());
        QProcess process;
        // The "--" ends runuser's own options, so that --yes and --databases reach kalvo-admin.
        process.start("runuser", QStringList{"-u", "nobody", "--", KALVO_ADMIN_PATH} + c.arguments);
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString said = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(c.says)) << said.toStdString();
        EXPECT_TRUE(said.contains(folder)) << said.toStdString();
        // The test still runs as root, so it can read the file whatever its owner and mode.
        EXPECT_EQ(readAll(m_db.filePath()), before);
    }
    ::chmod(QFile::encodeName(m_db.directory()).constData(), 0700);
}

// On a terminal the command asks first; anything but "y" changes nothing.
TEST_F(AdminRestore, onATerminalItAsksFirst)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is needed to drive a pseudo-terminal";
    const QByteArray before = readAll(m_db.filePath());
    // "n" has to come first: the "y" run replaces the records, after which they would no longer
    // match the bytes read above.
    for (const char* answer : {"n", "y"}) {
        SCOPED_TRACE(answer);
        QProcess process;
        // The question and any error arrive in one text, so the check below finds the question
        // whichever stream carried it.
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The driver takes the answer before the "--" and the command to run after it. No --yes is
        // passed, since that would defeat the question being tested.
        process.start(QStringLiteral("python3"),
                      {QStringLiteral(KALVO_SOURCE_DIR "/tests/login/tty_driver.py"), QString::fromLatin1(answer),
                       QStringLiteral("--"), QStringLiteral(KALVO_ADMIN_PATH), QStringLiteral("restore"), m_backup,
                       QStringLiteral("--databases"), m_db.directory()});
        ASSERT_TRUE(process.waitForFinished(90000));
        const QString shown = QString::fromUtf8(process.readAll());
        EXPECT_TRUE(shown.contains(QStringLiteral("Continue? (y/N):"))) << shown.toStdString();
        // Wrapping the answer in a QByteArray compares the characters; two plain char pointers
        // would be compared by address.
        if (QByteArray(answer) == "n") {
            // Declining is reported as 1, so a script can tell it from a finished restore.
            EXPECT_EQ(process.exitCode(), 1);
            EXPECT_EQ(readAll(m_db.filePath()), before);
        } else {
            EXPECT_EQ(process.exitCode(), 0) << shown.toStdString();
            EXPECT_EQ(schoolNameIn(m_db.filePath()), QStringLiteral("Mlimani Primary"));
        }
    }
}

}  // namespace
