/*
 * Runs the built program as a separate process and judges it by its open files, its exit code and
 * what is on disk afterwards. Each test gives it a temporary home, waits until the records file is
 * open and seeded, and lets RunningKalvo's destructor stop it before the file is read or changed.
 * Several tests start it again in the same home to see which records it finds. The open file is
 * found through /proc, so these tests need Linux.
 */
#include "qstring_printer.h"
#include "store/sqlite_connection.h"
#include "store/database_schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// Starts the real program, as a school would, and checks what it leaves on disk and
// which records file it holds open.
namespace {

// One run of the kalvo program with a home of its own: configuration under
// home/config, user data under home/data, the offscreen platform.
class RunningKalvo {
public:
    // The working folder is separate from the home because a plain start keeps its records under
    // the first and a start with --user-data under the second. The environment and the folder only
    // affect a process started after they are set, so start comes last.
    RunningKalvo(const QString& home, const QString& folder, const QStringList& arguments)
    {
        // Begins with the tester's own environment, so that paths to libraries and the like still
        // hold, and replaces only what would lead to real user data or need a display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(folder);
        m_process.start(QStringLiteral(KALVO_RUNNER_PATH), arguments);
    }
    // Asks the program to end, kills it after five seconds if it has not, and waits again so that
    // the process is gone when the object is. The blocks in the tests rely on this: after the
    // closing brace no program holds the records file.
    ~RunningKalvo()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    // The records file the program holds open once its start-up check has run (its
    // one connection stays open for the life of the process), read from /proc; ''
    // when none is open within half a minute or the program ended.
    QString openRecordsFile()
    {
        if (!m_process.waitForStarted(10000))
            return {};
        // Each entry in this folder is a link from a descriptor number to the file it has open.
        const QString fds = QStringLiteral("/proc/%1/fd").arg(m_process.processId());
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000 && m_process.state() == QProcess::Running) {
            for (const QFileInfo& fd :
                 QDir(fds).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                const QString target = fd.symLinkTarget();
                // Matching the end of the path passes over files SQLite keeps beside the database,
                // such as one ending in '-journal' or '-wal'. The wait for the seeding has a time
                // limit of its own, apart from this loop's.
                if (target.endsWith(QStringLiteral("/kalvo_records.db")) && waitUntilSeeded(target))
                    return target;
            }
            QThread::msleep(50);
        }
        return {};
    }

    // The first start creates, migrates and seeds the file in one transaction; the
    // program is not stopped before that is done, so every test reads a whole file.
    bool waitUntilSeeded(const QString& file)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000 && m_process.state() == QProcess::Running) {
            try {
                // Opened afresh on each round and only for reading, so the check does not alter
                // the file the program is still filling.
                SqliteConnection db(file, SqliteConnection::Mode::ReadOnly);
                // The version is tested first, so the subjects are counted only once the schema is
                // the current one. A query or an opening that fails lands in the catch and is
                // tried again.
                if (db.userVersion() == DatabaseSchema::kCurrentVersion &&
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM subjects")).toInt() > 0)
                    return true;
            } catch (const std::exception&) {
                // Still being written; look again shortly.
            }
            QThread::msleep(50);
        }
        return false;
    }

    // Waits for a program that ends by itself; its exit code, or -1.
    int exitCode()
    {
        // A program that hangs and one that crashes both give -1, which differs from the 0 and 2
        // the tests expect.
        if (!m_process.waitForFinished(30000))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    // Reading takes the text out of the process's buffer, so a second call returns only what came
    // since. A test that needs the text twice keeps it in a variable.
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }
    QString output() { return QString::fromLocal8Bit(m_process.readAllStandardOutput()); }

private:
    QProcess m_process;
};

// The arguments of the menu entry's command line, read from the desktop file the
// package installs: a start "from the menu" is a start with exactly these.
QStringList menuEntryArguments()
{
    QFile entry(QStringLiteral(KALVO_SOURCE_DIR "/packaging/kalvo.desktop"));
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "no desktop file";
        return {};
    }
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1String("Exec=")))
            continue;
        // 'Exec=' is five characters long. 'Exec=kalvo --user-data' gives the words 'kalvo' and
        // '--user-data'; takeFirst removes the program's name and leaves the arguments. The words
        // are split at spaces only, so quoting in the line is not understood.
        QStringList words = line.mid(5).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The empty case must be tested first, because takeFirst needs a list with something in
        // it.
        if (words.isEmpty() || words.takeFirst() != QLatin1String("kalvo"))
            ADD_FAILURE() << "the menu entry does not start kalvo: " << line.toStdString();
        return words;
    }
    ADD_FAILURE() << "the desktop file has no Exec line";
    return {};
}

// Reads the class with the lowest id. Call it when the program has stopped, so that the name is
// the one left on disk.
QString className(const QString& file)
{
    SqliteConnection db(file, SqliteConnection::Mode::ReadOnly);
    return db.scalar(QStringLiteral("SELECT name FROM classes ORDER BY id LIMIT 1")).toString();
}

void renameFirstClass(const QString& file, const QString& name)
{
    SqliteConnection db(file);
    // The statement has no WHERE, so every class in the file takes the name; className then finds
    // it on the first one.
    db.execute(QStringLiteral("UPDATE classes SET name = ?"), {name});
}

TEST(Runner, FirstStartCreatesTheDatabaseUnderTheWorkingDirectory)
{
    QTemporaryDir folder;
    const QString dbPath = folder.path() + QStringLiteral("/databases/kalvo_records.db");
    {
        // The home and the working folder are the same here, and no argument is given, so the
        // records belong in 'databases' under the working folder. The program's error output is
        // read only if the check fails.
        RunningKalvo kalvo(folder.path(), folder.path(), {});
        EXPECT_EQ(kalvo.openRecordsFile(), dbPath) << kalvo.errors().toStdString();
    }
    SqliteConnection db(dbPath, SqliteConnection::Mode::ReadOnly);
    EXPECT_EQ(db.userVersion(), DatabaseSchema::kCurrentVersion);
    // The seeding has put these rows there: nobody has entered anything yet.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM subjects")).toInt(), 7);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT name FROM classes")).toString(), QStringLiteral("Standard VII"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM school_profile")).toInt(), 1);
}

TEST(Runner, TheMenuEntryFindsTheSameRecordsFromAnyFolder)
{
    QTemporaryDir home;
    const QString records = home.path() + QStringLiteral("/data/KALVO/databases/kalvo_records.db");
    const QStringList arguments = menuEntryArguments();
    EXPECT_EQ(arguments, QStringList{QStringLiteral("--user-data")});

    // The working folders have to exist before a program can be started in them.
    QDir(home.path()).mkpath(QStringLiteral("first"));
    QDir(home.path()).mkpath(QStringLiteral("second/deeper"));
    {
        RunningKalvo kalvo(home.path(), home.path() + QStringLiteral("/first"), arguments);
        EXPECT_EQ(kalvo.openRecordsFile(), records) << kalvo.errors().toStdString();
    }
    // The school's own change between the two starts.
    renameFirstClass(records, QStringLiteral("Standard VI Blue"));
    {
        RunningKalvo kalvo(home.path(), home.path() + QStringLiteral("/second/deeper"), arguments);
        EXPECT_EQ(kalvo.openRecordsFile(), records) << kalvo.errors().toStdString();
    }
    EXPECT_EQ(className(records), QStringLiteral("Standard VI Blue"));
    // With --user-data neither start may leave a 'databases' folder in the place it was started
    // from.
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/first/databases")));
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/second/deeper/databases")));
}

TEST(Runner, APlainStartKeepsUsingTheDatabasesFolderWhereItStarts)
{
    QTemporaryDir home;
    // A school that has always started KALVO from its own folder, on a computer
    // where the menu's KALVO has records of its own too.
    const QString school = home.path() + QStringLiteral("/school");
    const QString ownRecords = school + QStringLiteral("/databases/kalvo_records.db");
    const QString menuRecords = home.path() + QStringLiteral("/data/KALVO/databases/kalvo_records.db");
    QDir(home.path()).mkpath(QStringLiteral("school"));
    {
        RunningKalvo kalvo(home.path(), school, {});
        // An ASSERT, since the renaming and the last checks need both files to have been created.
        ASSERT_EQ(kalvo.openRecordsFile(), ownRecords) << kalvo.errors().toStdString();
    }
    {
        RunningKalvo kalvo(home.path(), school, menuEntryArguments());
        ASSERT_EQ(kalvo.openRecordsFile(), menuRecords) << kalvo.errors().toStdString();
    }
    // Only one of the two files is changed, so a start that used the wrong one, or copied between
    // them, would show in the names at the end.
    renameFirstClass(ownRecords, QStringLiteral("Class of the school folder"));
    {
        RunningKalvo kalvo(home.path(), school, {});
        EXPECT_EQ(kalvo.openRecordsFile(), ownRecords) << kalvo.errors().toStdString();
    }
    EXPECT_EQ(className(ownRecords), QStringLiteral("Class of the school folder"));
    EXPECT_EQ(className(menuRecords), QStringLiteral("Standard VII"));
}

TEST(Runner, DatabasesOptionNamesTheFolder)
{
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("elsewhere"));
    struct Case {
        QString argument;
        QString expected;
    };
    // A relative folder is taken from the working folder, an absolute one as it stands. Neither
    // exists yet, so the program also has to create them, including the missing 'shared' above
    // 'kalvo'.
    const std::vector<Case> cases = {
        {QStringLiteral("records"), home.path() + QStringLiteral("/elsewhere/records/kalvo_records.db")},
        {home.path() + QStringLiteral("/shared/kalvo"), home.path() + QStringLiteral("/shared/kalvo/kalvo_records.db")},
    };
    for (const Case& c : cases) {
        RunningKalvo kalvo(home.path(), home.path() + QStringLiteral("/elsewhere"),
                           {QStringLiteral("--databases"), c.argument});
        EXPECT_EQ(kalvo.openRecordsFile(), c.expected) << kalvo.errors().toStdString();
    }
    // Naming a folder replaces the default one, which must not appear beside it.
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/elsewhere/databases")));
}

TEST(Runner, RefusedCommandLinesSayWhyAndCreateNothing)
{
    QTemporaryDir home;
    const QString work = home.path() + QStringLiteral("/work");
    QDir(home.path()).mkpath(QStringLiteral("work"));
    // Serves twice: as the file wrongly given for a folder, and as the only thing the working
    // folder may hold at the end.
    QFile file(work + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        QStringList arguments;
        QString message;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("--user-date")}, QStringLiteral("kalvo: unknown option '--user-date'")},
        {{QStringLiteral("--databases")},
         QStringLiteral("kalvo: --databases needs the folder that holds kalvo_records.db")},
        {{QStringLiteral("--user-data"), QStringLiteral("--databases"), QStringLiteral("x")},
         QStringLiteral("kalvo: give either --databases or --user-data, not both")},
        {{QStringLiteral("--databases"), file.fileName()}, QStringLiteral("is a file, not a folder")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        RunningKalvo kalvo(home.path(), work, c.arguments);
        // A refused command line ends the program by itself with code 2. Waiting for that end also
        // means the whole error text has arrived before it is read.
        EXPECT_EQ(kalvo.exitCode(), 2);
        const QString errors = kalvo.errors();
        EXPECT_TRUE(errors.contains(c.message)) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("Run 'kalvo --help' for the options."))) << errors.toStdString();
    }
    // The list must match exactly, so a 'databases' folder or the 'x' named in one of the cases
    // would be noticed. The next check does the same for the user data folder.
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("notes.txt")});
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/data/KALVO")));

    // Asking for help is no error: the code is 0 and the text goes to standard output, where the
    // refusals used standard error.
    RunningKalvo help(home.path(), work, {QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode(), 0);
    const QString text = help.output();
    EXPECT_TRUE(text.contains(QStringLiteral("--user-data"))) << text.toStdString();
    // The path printed follows the XDG_DATA_HOME given to this run, so the help names the folder
    // that --user-data would really use.
    EXPECT_TRUE(text.contains(home.path() + QStringLiteral("/data/KALVO/databases"))) << text.toStdString();
}

}  // namespace
