// The reading commands of kalvo-admin (exams, export, analysis) on records whose
// close was killed half-way: a process closes every class's exam, gets part of it
// into the file and is killed before its commit, so the file is left with a hot
// journal. A user who may write the file gets the records as last committed (the
// journal rolled back, the close absent) and the command's work done; a user who may
// not gets a plain account of what happened and of who can put it right, and
// neither the file nor its journal changes. The tests run as root, for whom nothing
// is read-only, so those cases run the command as `nobody`.
#include "child_lines.h"
#include "exam_school.h"
#include "pdf_probe.h"
#include "test_files.h"

#include "store/records_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using TestFiles::bytesOf;

namespace {

struct Command {
    const char* name;
    // The arguments, given a folder to write into.
    std::function<QStringList(const QString& output)> arguments;
    // What a run that did its work printed and wrote.
    std::function<void(const QString& out, const QString& output)> check;
};
void PrintTo(const Command& command, std::ostream* out) { *out << command.name; }

const Command kExams{"exams", [](const QString&) { return QStringList{"exams"}; },
                     [](const QString& out, const QString&) {
                         // The close never committed: every class is at its current exam with
                         // its marks, and there is no closed exam.
                         EXPECT_TRUE(out.contains("current  MID-TERM EXAMINATION - Term 2 - 2026  (5 of 6 pupils "
                                                  "with marks)"))
                             << out.toStdString();
                         EXPECT_FALSE(out.contains("(closed ")) << out.toStdString();
                     }};
const Command kExport{"export",
                      [](const QString& output) {
                          return QStringList{"export", "--all", "--output", output};
                      },
                      [](const QString& out, const QString& output) {
                          EXPECT_FALSE(out.contains("Standard VII: no pupil has marks yet")) << out.toStdString();
                          const QString summary = QDir(output).filePath("Standard_VII_Results_2026.pdf");
                          ASSERT_TRUE(QFile::exists(summary)) << out.toStdString();
                          EXPECT_TRUE(PdfProbe(summary, 0).flatText().contains("Asha")) << out.toStdString();
                      }};
const Command kAnalysis{"analysis",
                        [](const QString& output) {
                            return QStringList{"analysis", "--all", "-o", QDir(output).filePath("analysis.pdf")};
                        },
                        [](const QString& out, const QString& output) {
                            const QString pdf = QDir(output).filePath("analysis.pdf");
                            ASSERT_TRUE(QFile::exists(pdf)) << out.toStdString();
                            const QString text = PdfProbe(pdf, 0).flatText();
                            EXPECT_TRUE(text.contains("Standard VII")) << text.toStdString();
                            EXPECT_TRUE(text.contains("Maths")) << text.toStdString();
                        }};
// Reads only, but opens the file as the program does (read-write): it meets the
// journal through the other road.
const Command kExportResults{
    "export-results",
    [](const QString& output) {
        return QStringList{"export-results", "--class", "Standard VII", "-o", QDir(output).filePath("results.csv")};
    },
    [](const QString& out, const QString& output) {
        const QByteArray csv = bytesOf(QDir(output).filePath("results.csv"));
        EXPECT_TRUE(csv.contains("Asha")) << out.toStdString();
    }};

class ReadingAfterACutOffClose : public ExamSchool {
protected:
    void SetUp() override
    {
        ExamSchool::SetUp();
        m_committed = dump();
        RecordsFile::close();
        m_committedBytes = bytesOf(m_database.filePath());

        // The close is killed once it says its pages are in the file.
        QProcess worker;
        worker.start(QStringLiteral(KALVO_RECORDS_WORKER_PATH), {"hold-close", m_database.directory()});
        ChildLines said(worker);
        ASSERT_TRUE(said.waitFor("ready")) << worker.readAllStandardError().toStdString();
        worker.kill();
        ASSERT_TRUE(worker.waitForFinished(60000));
        ASSERT_TRUE(QFile::exists(journal()));
        // Read without the journal, the file would give half a close.
        ASSERT_NE(bytesOf(m_database.filePath()), m_committedBytes);
    }

    void TearDown() override
    {
        // Back to the test's own, so the folder can go.
        ::chmod(QFile::encodeName(m_database.directory()).constData(), 0700);
    }

    QString journal() const { return m_database.filePath() + QStringLiteral("-journal"); }

    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };
    // Runs kalvo-admin on the records, as `user` when one is named.
    Run admin(const QStringList& arguments, const QString& workingFolder, const char* user = nullptr)
    {
        QProcess process;
        process.setWorkingDirectory(workingFolder);
        const QStringList all = arguments + QStringList{"--databases", m_database.directory()};
        if (user)
            process.start(QStringLiteral("runuser"), QStringList{"-u", user, "--", KALVO_ADMIN_PATH} + all);
        else
            process.start(QStringLiteral(KALVO_ADMIN_PATH), all);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    QStringList m_committed;
    QByteArray m_committedBytes;
};

class ReadingCommand : public ReadingAfterACutOffClose, public ::testing::WithParamInterface<Command> {};

// A user who may write the file: the command rolls the journal back and does its work.
TEST_P(ReadingCommand, rollsTheCutOffCloseBackAndDoesItsWork)
{
    QTemporaryDir output;
    const Run run = admin(GetParam().arguments(output.path()), output.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    GetParam().check(run.out, output.path());
    EXPECT_FALSE(QFile::exists(journal()));
    EXPECT_EQ(dump(), m_committed);
    EXPECT_EQ(bytesOf(m_database.filePath()), m_committedBytes);
}

INSTANTIATE_TEST_SUITE_P(Commands, ReadingCommand, ::testing::Values(kExams, kExport, kAnalysis, kExportResults),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// What the user who runs the command may not change.
enum class Closed { File, Folder };

class ReadingCommandOfAnotherUser : public ReadingAfterACutOffClose,
                                    public ::testing::WithParamInterface<std::tuple<Command, Closed>> {};

// A user who may not: the command says what happened and who can put it right, and
// changes nothing.
TEST_P(ReadingCommandOfAnotherUser, saysASaveWasCutOffAndWhoCanPutItRight)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as nobody needs root";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const auto [command, closed] = GetParam();
    const auto give = [&](const QString& path, uid_t uid, mode_t mode) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), uid, nobody->pw_gid), 0) << path.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
    };
    QTemporaryDir output;
    give(output.path(), nobody->pw_uid, 0700);
    const QString folder = m_database.directory();
    if (closed == Closed::File) {
        // nobody's folder, with another user's file that nobody may only read
        give(folder, nobody->pw_uid, 0700);
        give(m_database.filePath(), 0, 0644);
        give(journal(), 0, 0644);
    } else {
        // nobody's own file, in a folder nobody may not change
        give(folder, 0, 0755);
        give(m_database.filePath(), nobody->pw_uid, 0600);
        give(journal(), nobody->pw_uid, 0600);
    }
    const QByteArray fileBefore = bytesOf(m_database.filePath());
    const QByteArray journalBefore = bytesOf(journal());

    const Run run = admin(command.arguments(output.path()), output.path(), "nobody");
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("KALVO was stopped in the middle of a save")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("so that last change was not finished")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("The file is read-only")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("The disk reported an error")) << run.err.toStdString();
    if (closed == Closed::File) {
        EXPECT_TRUE(run.err.contains("run this command again, as the user who owns the file (root)"))
            << run.err.toStdString();
    } else {
        EXPECT_TRUE(run.err.contains("let you change the folder " + QDir::toNativeSeparators(folder)))
            << run.err.toStdString();
    }
    EXPECT_EQ(bytesOf(journal()), journalBefore);
    // A reading command touches nothing; one that opens the file read-write finds
    // SQLite has written the old pages back before it could not delete the journal,
    // which every reader then plays again: the records are the committed ones.
    if (QByteArray(command.name) != "export-results" || closed == Closed::File) {
        EXPECT_EQ(bytesOf(m_database.filePath()), fileBefore);
    }

    // Whoever may write the file (here root) puts it right by running the command.
    const Run again = admin(command.arguments(output.path()), output.path());
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    command.check(again.out, output.path());
    EXPECT_FALSE(QFile::exists(journal()));
    EXPECT_EQ(dump(), m_committed);
}

INSTANTIATE_TEST_SUITE_P(Commands, ReadingCommandOfAnotherUser,
                         ::testing::Combine(::testing::Values(kExams, kExport, kAnalysis, kExportResults),
                                            ::testing::Values(Closed::File, Closed::Folder)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name +
                                    (std::get<1>(info.param) == Closed::File ? "_ReadOnlyFile" : "_ReadOnlyFolder");
                         });

}  // namespace
