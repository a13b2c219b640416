// A restore after a save was cut off: the live file is left with a hot journal by a
// process killed in the middle of its commit, then a good backup is restored. The
// restored file must be whole and hold exactly the backup's records, and the safety
// copy must hold the records as last committed (the journal rolled back), not the
// half-written pages.
#include "backup_test_support.h"
#include "temp_database.h"

#include "backup/backup_service.h"
#include "platform/clock.h"
#include "store/pupil_store.h"
#include "store/records_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace BackupTestSupport;

namespace {

// Leaves the records in `folder` with a hot journal: a worker process begins a save,
// lets part of it reach the file and is killed before its commit.
void cutOffASave(const QString& folder)
{
    QProcess worker;
    worker.start(KALVO_RECORDS_WORKER_PATH, {"die-in-save", folder});
    ASSERT_TRUE(worker.waitForFinished(120000));
    ASSERT_EQ(worker.exitStatus(), QProcess::CrashExit) << worker.readAllStandardError().toStdString();
    ASSERT_EQ(worker.readAllStandardOutput().trimmed(), "dying");
    ASSERT_TRUE(QFile::exists(QDir(folder).filePath("kalvo_records.db-journal")));
}

struct Way {
    const char* name;
    // Restores `backup` over the records in `folder`; true when it says it did.
    std::function<bool(const QString& folder, const QString& backup, QString* said)> restore;
};
void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

class RestoreAfterACutOffSave : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override
    {
        Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
        for (int no = 1; no <= 40; ++no)
            PupilStore::insert(pupil(no, QStringLiteral("In The Backup %1").arg(no)));
        m_backup = BackupService::createBackupFile();
        PupilStore::insert(pupil(41, "Committed After The Backup"));
        RecordsFile::close();
        m_committed = recordsIn(m_db.filePath());
        m_committedBytes = readAll(m_db.filePath());
    }

    // Restores the backup the way of this case and expects the live file whole, with
    // exactly the backup's records and no journal beside it.
    void restoreTheBackup()
    {
        QString said;
        ASSERT_TRUE(GetParam().restore(m_db.directory(), m_backup, &said)) << said.toStdString();
        RecordsFile::close();
        EXPECT_EQ(integrityOf(m_db.filePath()), "ok");
        EXPECT_EQ(recordsIn(m_db.filePath()), recordsIn(m_backup));
        EXPECT_FALSE(QFile::exists(m_db.filePath() + "-journal"));
    }

    TempDatabase m_db;
    QString m_backup;
    QStringList m_committed;  // the live records as last committed, before the cut-off save
    QByteArray m_committedBytes;
};

TEST_P(RestoreAfterACutOffSave, givesTheBackupWholeAndKeepsTheLastCommittedRecords)
{
    cutOffASave(m_db.directory());
    // The file on disk is not the committed state: the killed save wrote into it.
    ASSERT_NE(readAll(m_db.filePath()), m_committedBytes);

    restoreTheBackup();
    if (HasFatalFailure())
        return;
    // It stays whole when opened the way the program opens it, and takes saves.
    EXPECT_EQ(pupilNames().size(), 40);
    PupilStore::insert(pupil(42, "Saved After The Restore"));
    EXPECT_EQ(pupilNames().size(), 41);
    RecordsFile::close();

    const QStringList safety = backupFiles().filter(QRegularExpression("^kalvo_before_restore_.*\\.db$"));
    ASSERT_EQ(safety.size(), 1);
    const QString kept = QDir(BackupService::backupDirectory()).filePath(safety.first());
    EXPECT_EQ(integrityOf(kept), "ok");
    EXPECT_EQ(recordsIn(kept), m_committed);
    EXPECT_EQ(readAll(kept), m_committedBytes);  // the journal rolled back, byte for byte
}

// A live file overwritten with other bytes, with the journal of a cut-off save beside
// it: whatever SQLite makes of the two (it plays the journal back into the file when
// it can, and the file is kept as it is when it still does not open), the journal's
// pages never reach the restored file.
TEST_P(RestoreAfterACutOffSave, overADamagedFileKeepsItsJournalAwayFromTheRestoredOne)
{
    cutOffASave(m_db.directory());
    QFile live(m_db.filePath());
    ASSERT_TRUE(live.open(QIODevice::WriteOnly | QIODevice::Truncate));
    live.write(QByteArray(8192, 'x'));
    live.close();

    restoreTheBackup();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(backupFiles().filter(QRegularExpression("^kalvo_before_restore_.*\\.db$")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RestoreAfterACutOffSave,
    ::testing::Values(Way{"InTheProgram", [](const QString&, const QString& backup,
                                             QString* said) { return BackupService::restoreFromBackup(backup, said); }},
                      Way{"KalvoAdmin",
                          [](const QString& folder, const QString& backup, QString* said) {
                              QProcess admin;
                              admin.start(KALVO_ADMIN_PATH, {"restore", "--yes", "--databases", folder, backup});
                              admin.closeWriteChannel();
                              if (!admin.waitForFinished(60000))
                                  return false;
                              *said = QString::fromUtf8(admin.readAllStandardOutput() + admin.readAllStandardError());
                              return admin.exitStatus() == QProcess::NormalExit && admin.exitCode() == 0 &&
                                     said->contains("Restored successfully");
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
