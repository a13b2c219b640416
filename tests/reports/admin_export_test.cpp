/*
 * Runs the KALVO admin tool as a separate process and checks its exit code, its error text and the
 * PDFs it leaves. The fixture fills a temporary records file and closes it before the tool starts;
 * each run then works inside a temporary output folder, so relative paths such as "out" end up
 * there. The tests cover which files are written, where the records are looked for, the refusals,
 * that the records file stays the same byte for byte, and a run without a display.
 * DisplayWithoutServer reserves a display number for that last one.
 */
#include "admin_run.h"
#include "pdf_probe.h"
#include "platform/app_settings.h"
#include "store/records_file.h"
#include "test_school.h"
#include "store/sqlite_connection.h"
#include "temp_database.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <functional>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using TestFiles::bytesOf;

// A database with Standard VII (2 pupils with marks, one without), Standard VI
// (no pupil with marks) and Standard V (1 pupil with marks, its own year 2025).
class AdminExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSchool school;
        const qint64 seven = school.addClass(QStringLiteral("Standard VII"));
        school.addClass(QStringLiteral("Standard VI"));
        const qint64 five = school.addClassWithExam(QStringLiteral("Standard V"), QString(), QStringLiteral("2025"));
        const std::vector<qint64> subjects = school.addSubjects(seven, {"Maths", "English"});
        const std::vector<qint64> fiveSubjects = school.addSubjects(five, {"Reading"});
        // The grades are handed in and not worked out from the marks, so they only need to agree
        // with what a test looks for.
        school.giveMarks(school.addPupil(1, "Amina", "Juma", "Standard VII"), subjects, {40, 35}, "B", "B");
        school.giveMarks(school.addPupil(2, "Baraka", "Moshi", "Standard VII"), subjects, {20, 25}, "C", "C");
        school.addPupil(3, "No", "Marks", "Standard VII");
        school.addPupil(4, "Empty", "Class", "Standard VI");
        school.giveMarks(school.addPupil(5, "Chausiku", "Ali", "Standard V"), fiveSubjects, {45}, "A", "A");
        // Ranking comes after the marks it is based on; the cards test reads "1 out of 2" from it.
        // Standard VI has no marks and is not ranked.
        school.rank(seven);
        school.rank(five);
        // Closes this process's hold on the records file before the tool opens it and before tests
        // copy or replace it.
        RecordsFile::close();
    }

    AdminRun run(const QStringList& args,
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        return runAdmin(QStringList{QStringLiteral("export")} + args, environment);
    }

    // The leading :: is needed: inside the class this method hides the free function of the same
    // name. The working folder is m_output, which is why "-o out" and written() mean the same
    // place.
    AdminRun runAdmin(const QStringList& args, const QProcessEnvironment& environment)
    {
        return ::runAdmin(args, AdminRunOptions().withEnvironment(environment).inFolder(m_output.path()));
    }

    // Gives an empty list when the folder does not exist, so the failure cases can ask without
    // creating it. The names come sorted, so expected lists must be in that order.
    QStringList written() const
    {
        return QDir(m_output.filePath(QStringLiteral("out"))).entryList(QDir::Files, QDir::Name);
    }

    TempDatabase m_database;
    QTemporaryDir m_output;
};

TEST_F(AdminExport, WritesTheChosenDocumentsUnderTheAppsFileNames)
{
    struct Case {
        QStringList args;
        QStringList files;
    };
    // "Standard_VII_" comes before "Standard_V_" because 'I' sorts ahead of '_'. With --all,
    // Standard VI is passed over as it has no marks, and Standard V carries the year 2025 of its
    // own exam.
    const std::vector<Case> cases{
        {{"--class", "Standard VII"}, {"Standard_VII_Report_Cards_2026.pdf", "Standard_VII_Results_2026.pdf"}},
        {{"--class", "Standard VII", "--cards"}, {"Standard_VII_Report_Cards_2026.pdf"}},
        {{"--all", "--summary"}, {"Standard_VII_Results_2026.pdf", "Standard_V_Results_2025.pdf"}},
        {{"--all"},
         {"Standard_VII_Report_Cards_2026.pdf", "Standard_VII_Results_2026.pdf", "Standard_V_Report_Cards_2025.pdf",
          "Standard_V_Results_2025.pdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Files left by the case before would otherwise turn up in this one's list.
        QDir(m_output.filePath(QStringLiteral("out"))).removeRecursively();
        const AdminRun result = run(c.args + QStringList{"--databases", m_database.directory(), "-o", "out"});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(written(), c.files);
    }
    // Reads what the last case, --all, left behind. There are two pages for three pupils, since
    // the one without marks gets no card.
    PdfProbe cards(m_output.filePath(QStringLiteral("out/Standard_VII_Report_Cards_2026.pdf")), 0);
    EXPECT_EQ(cards.pages(), 2);
    EXPECT_TRUE(cards.flatText().contains(QStringLiteral("Overall Position: 1 out of 2")));
    PdfProbe summary(m_output.filePath(QStringLiteral("out/Standard_VII_Results_2026.pdf")), 0);
    EXPECT_TRUE(summary.flatText().contains(QStringLiteral("Standard VII EXAMINATION RECORDS")));
    EXPECT_FALSE(summary.flatText().contains(QStringLiteral("No Marks")));
}

TEST_F(AdminExport, ReadsDatabasesUnderTheCurrentFolderByDefault)
{
    // Neither --databases nor --user-data is given below, so the tool has to find this folder from
    // its working directory.
    ASSERT_TRUE(QDir(m_output.path()).mkpath(QStringLiteral("databases")));
    ASSERT_TRUE(QFile::copy(m_database.filePath(), m_output.filePath(QStringLiteral("databases/kalvo_records.db"))));
    const AdminRun result = run({"--class", "Standard V", "--output", "out"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(written(), (QStringList{"Standard_V_Report_Cards_2025.pdf", "Standard_V_Results_2025.pdf"}));
}

TEST_F(AdminExport, UserDataReadsTheRecordsOfTheMenusKalvo)
{
    // The test programs give the user a data folder of their own (XDG_DATA_HOME).
    const QString userFolder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/KALVO/databases");
    ASSERT_TRUE(QDir().mkpath(userFolder));
    ASSERT_TRUE(QFile::copy(m_database.filePath(), userFolder + QStringLiteral("/kalvo_records.db")));
    const AdminRun result = run({"--class", "Standard V", "--user-data", "--output", "out"});
    // This folder lies outside the fixture's temporary ones and would outlast the test;
    // FailsWithAClearMessage counts on finding no records there.
    QDir(userFolder).removeRecursively();
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(written(), (QStringList{"Standard_V_Report_Cards_2025.pdf", "Standard_V_Results_2025.pdf"}));
}

TEST_F(AdminExport, FailsWithAClearMessage)
{
    // A plain file where a parent folder is needed: "a-file/out" can't be created, whatever rights
    // the user running the test has.
    QFile blocker(m_output.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    const QString db = m_database.directory();
    // Exit code 2 marks a command line that is wrong in itself, such as a missing or contradictory
    // option; 1 marks a proper request that could not be carried out.
    const std::vector<Case> cases{
        {{"--class", "Standard IX", "--databases", db, "-o", "out"},
         1,
         "no class named 'Standard IX' (classes: Standard VII, Standard VI, Standard V)"},
        {{"--class", "Standard VI", "--databases", db, "-o", "out"}, 1, "no pupil has marks yet"},
        {{"--all", "--databases", db, "-o", "a-file/out"}, 1, "cannot create the folder"},
        {{"--all", "--databases", m_output.filePath("nowhere"), "-o", "out"}, 1, "no database at"},
        {{"--databases", db, "-o", "out"}, 2, "name one class with --class NAME, or give --all"},
        {{"--all", "--databases", db}, 2, "--output FOLDER"},
        {{"--all", "--colour"}, 2, "Unknown option 'colour'"},
        {{"--all", "--user-data", "--databases", db, "-o", "out"},
         2,
         "give either --databases or --user-data, not both"},
        // The menu's KALVO of this test's user has no records yet.
        {{"--all", "--user-data", "-o", "out"}, 1, "no database at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const AdminRun result = run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
        EXPECT_TRUE(written().isEmpty());
    }
    // Looking for a missing records file must not create one, which an ordinary SQLite open would
    // do.
    EXPECT_FALSE(QFile::exists(m_output.filePath("nowhere/kalvo_records.db")));
}

// Export only reads: the file is opened read-only, never migrated or written. A file
// of an earlier version is refused with what to do; another program's file is refused.
TEST_F(AdminExport, NeverWritesTheRecordsFile)
{
    struct Case {
        const char* name;
        std::function<void(SqliteConnection&)> change;  // applied to the file first
        int exitCode;
        const char* message;  // on standard error, '' when none is expected
    };
    const std::vector<Case> cases{
        // Without its lookup indexes a current file used to get them written by any open.
        {"currentWithoutIndexes",
         [](SqliteConnection& db) {
             db.exec("DROP INDEX idx_student_marks_student; DROP INDEX idx_student_marks_subject;"
                     "DROP INDEX idx_students_class_name");
         },
         0, ""},
        {"versionFour", [](SqliteConnection& db) { db.setUserVersion(4); }, 1,
         "earlier version of KALVO and must be brought up to date first: start KALVO once"},
        {"anotherProgram",
         [](SqliteConnection& db) { db.exec("DROP TABLE students; CREATE TABLE students (id INTEGER, x TEXT)"); }, 1,
         "another program's tables"},
    };
    const QString path = m_database.filePath();
    // Taken once, before any case has changed the file, so each case starts from the same bytes.
    const QByteArray original = bytesOf(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile::remove(path);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(original);
        }
        {
            // The inner block closes this connection before the bytes are read below, so the
            // change is complete in the file and the tool finds it free.
            SqliteConnection db(path);
            c.change(db);
        }
        // Read after the case's own change: compared with original, the test's edit would look
        // like a write by the tool.
        const QByteArray before = bytesOf(path);
        QDir(m_output.filePath(QStringLiteral("out"))).removeRecursively();
        const AdminRun result = run({"--all", "--databases", m_database.directory(), "-o", "out"});
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        // An empty message means the run should succeed, so there is no text to look for.
        if (*c.message) {
            EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
        }
        EXPECT_EQ(written().isEmpty(), c.exitCode != 0);
        EXPECT_EQ(bytesOf(path), before);
        // SQLite keeps a rollback journal beside the file during a write, so one left there would
        // point to a write that was begun.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    }
}

// A display number that no X server runs on, kept so for the life of the object: its
// lock file, /tmp/.X<n>-lock, is created exclusively and holds this process's id, as
// an X server writes it before starting on that display. A server started meanwhile
// leaves the display alone, and so does a test running beside this one, which takes
// the next free number. A lock left by a killed test names a process gone, which an X
// server clears as stale.
class DisplayWithoutServer {
public:
    // Tries 150 to 999 and stops at the first number it can lock. A number is passed over if its
    // socket exists or its lock file can't be created.
    DisplayWithoutServer()
    {
        for (int display = 150; display < 1000; ++display) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
                continue;
            const QByteArray lock = "/tmp/.X" + QByteArray::number(display) + "-lock";
            // O_EXCL makes checking and creating one step: of two processes trying the same
            // number, only one gets the file and the other moves on.
            const int fd = ::open(lock.constData(), O_WRONLY | O_CREAT | O_EXCL, 0444);
            if (fd < 0)
                continue;
            // The id is padded on the left to ten characters and ended with a newline, so an id of
            // 1234 gets six spaces in front.
            const QByteArray pid = QByteArray::number(qint64(::getpid())).rightJustified(10, ' ') + '\n';
            const bool written = ::write(fd, pid.constData(), size_t(pid.size())) == pid.size();
            ::close(fd);
            // A lock without a complete id would be of no use to a server reading it, so it is
            // removed again before the next number is tried.
            if (!written) {
                ::unlink(lock.constData());
                continue;
            }
            m_display = display;
            m_lock = lock;
            return;
        }
    }
    // Removes only a lock this object created; m_lock stays empty when no number was free.
    ~DisplayWithoutServer()
    {
        if (!m_lock.isEmpty())
            ::unlink(m_lock.constData());
    }
    // A copy would remove the lock when it went away, while the first object still relied on it.
    DisplayWithoutServer(const DisplayWithoutServer&) = delete;
    DisplayWithoutServer& operator=(const DisplayWithoutServer&) = delete;

    // The display's number; -1 when every number was taken.
    int number() const { return m_display; }

private:
    // Set together with m_lock and only once the lock is fully written, so a number of 0 or more
    // means that the lock is held.
    int m_display = -1;
    QByteArray m_lock;
};

// The tool needs no display: with DISPLAY naming an X server that is not running
// (Qt's X11 platform used to abort there, exit 134), every command still works, and
// the PDFs still embed their fonts.
TEST_F(AdminExport, RunsWithoutADisplay)
{
    // Must be a named object that lasts for the whole test, since the number is given up when it
    // is destroyed.
    const DisplayWithoutServer noServer;
    ASSERT_GE(noServer.number(), 0) << "no display number is free";
    const int display = noServer.number();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These two could lead Qt away from X11, and the unreachable DISPLAY would then prove nothing.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));

    // Started by hand and not through runAdmin because the code has to be written to the tool's
    // standard input.
    QProcess setCode;
    setCode.setProcessEnvironment(environment);
    setCode.start(QStringLiteral(KALVO_ADMIN_PATH), {QStringLiteral("set-recovery-code")});
    ASSERT_TRUE(setCode.waitForStarted());
    setCode.write("Headless Code 3\n");
    // Ends the input, so that the tool can't go on waiting for more.
    setCode.closeWriteChannel();
    ASSERT_TRUE(setCode.waitForFinished(60000));
    // An abort is reported as a crash exit, and the exit code means something only after a normal
    // one.
    EXPECT_EQ(setCode.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(setCode.exitCode(), 0) << setCode.readAllStandardError().constData();
    // Asked from this process, which shows that the tool stored the code in the settings the
    // test's user shares with it.
    EXPECT_TRUE(AppSettings::matchesRecoveryCode(QStringLiteral("Headless Code 3")));

    const AdminRun check = runAdmin({QStringLiteral("set-recovery-code"), QStringLiteral("--check")}, environment);
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();

    const AdminRun result =
        run({"--class", "Standard VII", "--databases", m_database.directory(), "-o", "out"}, environment);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(written(), (QStringList{"Standard_VII_Report_Cards_2026.pdf", "Standard_VII_Results_2026.pdf"}));
    for (const QString& name : written()) {
        SCOPED_TRACE(name.toStdString());
        const PdfProbe pdf(m_output.filePath(QStringLiteral("out/") + name), 0);
        // Listed for each PDF on its own: both the cards and the results must carry the regular
        // and the bold font.
        const QStringList fonts = pdf.embeddedFonts();
        EXPECT_TRUE(fonts.contains(QStringLiteral("Nunito-Regular"))) << fonts.join(',').toStdString();
        EXPECT_TRUE(fonts.contains(QStringLiteral("Nunito-Bold"))) << fonts.join(',').toStdString();
    }
    // The recovery code was written to the settings file, not to the temporary folders, so it is
    // removed here and does not reach other tests.
    QFile::remove(AppSettings::filePath());
}

}  // namespace
