/*
 * Puts the records file into one state after another, runs RecordsFileCheck::check() on it and
 * compares the problem it reports, or its absence, with what the case expects. A table of cases
 * drives one parameterised test: each case prepares a temporary folder, then the test takes the
 * file's bytes, runs the check and looks at the file again before it reads the message. A separate
 * test goes on using the shared connection after a check that found nothing wrong.
 */
#include "access/login_service.h"
#include "models/database_error.h"
#include "read_only_folder.h"
#include "store/database_schema.h"
#include "store/profile_store.h"
#include "store/records_file.h"
#include "store/records_file_check.h"
#include "store/sqlite_connection.h"
#include "temp_database.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using TestFiles::bytesOf;
using TestFiles::writeFile;

// A file of this program, with one school name to recognise it by.
void makeRecords(const QString& path)
{
    RecordsFile::connection().execute(QStringLiteral("UPDATE school_profile SET school_name = 'Mlimani Primary'"));
    // Closes the shared connection so that the update is finished on disk before a test takes the
    // file's bytes or makes the folder read-only.
    RecordsFile::close();
    ASSERT_TRUE(QFile::exists(path));
}

// One state of the file and the expected answer. When usable is true the test returns before it
// reads stage, heading, reason or detail, so those entries are only fillers there.
struct Case {
    const char* name;
    // Prepares the folder (and may return a guard that lives through the check).
    std::function<std::unique_ptr<ReadOnlyFolder>(const TempDatabase&)> prepare;
    bool usable;
    RecordsFileCheck::Stage stage;
    const char* heading;
    const char* reason;  // a part of the reason, with %1 for the folder
    const char* detail;  // a part of SQLite's message, '' when none is shown
    bool fileKept;       // the file must be byte for byte as before the check
};

class RecordsFileCheckTest : public ::testing::TestWithParam<Case> {
protected:
    TempDatabase m_temp;
};

TEST_P(RecordsFileCheckTest, explainsAFileThatCannotBeUsedAndChangesNothing)
{
    const Case c = GetParam();
    // The guard stays in a local variable so that it outlives the check. It is also destroyed
    // before m_temp, a member of the fixture, so the folder's guard is gone before the folder's
    // owner.
    const auto guard = c.prepare(m_temp);
    const QString path = m_temp.filePath();
    // Taken after prepare, so the comparison covers the check alone and not the setup.
    const QByteArray before = bytesOf(path);

    const auto problem = RecordsFileCheck::check();

    EXPECT_EQ(problem.has_value(), !c.usable);
    if (c.fileKept) {
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    }
    // Ends the usable cases. It also keeps an unexpectedly missing problem, already reported by
    // the first expectation, from being dereferenced below.
    if (!problem)
        return;
    EXPECT_EQ(problem->path, QDir::toNativeSeparators(path));
    EXPECT_EQ(problem->stage, c.stage);
    EXPECT_EQ(problem->heading, QString::fromUtf8(c.heading));
    // A reason without %1 passes through unchanged. With the folder /tmp/a, "Its folder %1 is
    // read-only" becomes "Its folder /tmp/a is read-only".
    const QString reason =
        QString::fromUtf8(c.reason).replace(QStringLiteral("%1"), QDir::toNativeSeparators(m_temp.directory()));
    EXPECT_TRUE(problem->reason.contains(reason)) << problem->reason.toStdString();
    // The first character tells whether a detail is expected. If none is, the problem must carry
    // no detail at all, rather than go unchecked.
    if (*c.detail) {
        EXPECT_TRUE(problem->detail.contains(QString::fromUtf8(c.detail))) << problem->detail.toStdString();
    } else {
        EXPECT_EQ(problem->detail, QString());
    }
}

const char* const kCannotOpen = "The records file cannot be opened.";
const char* const kCannotWrite = "The records file cannot be written.";

INSTANTIATE_TEST_SUITE_P(
    Files, RecordsFileCheckTest,
    ::testing::Values(
        Case{"newFolder", [](const TempDatabase&) { return nullptr; }, true, {}, "", "", "", false},
        Case{"ownFile",
             [](const TempDatabase& db) {
                 makeRecords(db.filePath());
                 return nullptr;
             },
             true,
             {},
             "",
             "",
             "",
             true},
        Case{"textFile",
             [](const TempDatabase& db) {
                 writeFile(db.filePath(), "Class list for Standard VII\nAsha, Baraka, Neema\n");
                 return nullptr;
             },
             false, RecordsFileCheck::Stage::Open, kCannotOpen, "It is not a database", "file is not a database", true},
        Case{"folderInItsPlace",
             [](const TempDatabase& db) {
                 QDir().mkpath(db.filePath());
                 return nullptr;
             },
             false, RecordsFileCheck::Stage::Open, kCannotOpen, "There is a folder of that name", "unable to open",
             false},
        Case{"anotherProgramsFile",
             [](const TempDatabase& db) {
                 // The table shares the name students with this program's own but has other
                 // columns, so the name alone cannot tell the two apart. The connection is a
                 // temporary and is gone at the end of the statement, before the check runs.
                 SqliteConnection(db.filePath())
                     .exec(QStringLiteral("CREATE TABLE students (id INTEGER PRIMARY KEY, "
                                          "pupil TEXT); INSERT INTO students VALUES (1, 'x')"));
                 return nullptr;
             },
             false, RecordsFileCheck::Stage::Open, kCannotOpen, "another program's tables", "", true},
        Case{"readOnlyFolder",
             [](const TempDatabase& db) {
                 // The records must be made first, since a file cannot be created once the folder
                 // is read-only. As the file exists and opens, the failure is expected at the
                 // Write stage; the next case has no file and fails at Open.
                 makeRecords(db.filePath());
                 return std::make_unique<ReadOnlyFolder>(db.directory());
             },
             false, RecordsFileCheck::Stage::Write, kCannotWrite, "Its folder %1 is read-only", "readonly", true},
        Case{"readOnlyFolderWithoutFile",
             [](const TempDatabase& db) { return std::make_unique<ReadOnlyFolder>(db.directory()); }, false,
             RecordsFileCheck::Stage::Open, kCannotOpen, "in its folder %1", "Permission denied", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordsFileCheck, aUsableFileKeepsItsRecordsAndTheConnectionWorksAfterwards)
{
    TempDatabase temp;
    makeRecords(temp.filePath());
    ASSERT_FALSE(RecordsFileCheck::check().has_value());
    // The probe's rolled-back write left nothing open and nothing changed.
    EXPECT_EQ(ProfileStore::first()->school_name, QStringLiteral("Mlimani Primary"));
    EXPECT_EQ(RecordsFile::connection().userVersion(), DatabaseSchema::kCurrentVersion);
    // A real write after the check, read back on the next line, shows that the file still accepts
    // changes.
    LoginService::saveLoginTimestamp();
    EXPECT_FALSE(ProfileStore::first()->last_login_at.isEmpty());
}

}  // namespace
