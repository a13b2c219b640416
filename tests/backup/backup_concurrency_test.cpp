// Backups taken while another process saves marks: every copy is whole and every
// save goes through.
#include "temp_database.h"

#include "backup/backup_service.h"
#include "platform/clock.h"
#include "store/pupil_store.h"
#include "store/sqlite_connection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

constexpr int kPupils = 40;
constexpr int kBackups = 30;

TEST(BackupWhileSaving, everyCopyIsWholeAndNoSaveFails)
{
    TempDatabase db;
    // The pupils are stored before the other process starts, so it has marks to save from its
    // first round.
    for (int no = 1; no <= kPupils; ++no) {
        StudentRecord pupil;
        pupil.no = no;
        pupil.name = QStringLiteral("Pupil %1").arg(no);
        pupil.class_name = "Standard VII";
        PupilStore::insert(pupil);
    }
    // Only the path is made here. Creating the file later is the signal that tells the saver to
    // stop.
    const QString stopFile = QDir(db.directory()).filePath("stop");

    QProcess saver;
    saver.setProcessChannelMode(QProcess::SeparateChannels);
    saver.start(KALVO_RECORDS_WORKER_PATH, {"save-marks", db.directory(), "1000000", stopFile});
    ASSERT_TRUE(saver.waitForStarted());
    // The saver is under way before the first copy.
    ASSERT_TRUE(saver.waitForReadyRead(120000)) << saver.readAllStandardError().toStdString();
    // Reading this line also removes it from the output, so what is read at the end can start with
    // "saved ".
    ASSERT_EQ(saver.readLine().trimmed(), "ready");

    QStringList copies;
    QString failure;
    const QDateTime start(QDate(2025, 3, 7), QTime(14, 0, 0));
    // The loop stops at the first failure but keeps its text instead of leaving the test, so the
    // saver is still told to stop and waited for before anything is judged.
    for (int round = 0; round < kBackups && failure.isEmpty(); ++round) {
        // Backup file names carry the time to the second, so the clock moves from 14:00:00 to
        // 14:00:29 over the 30 rounds and no two copies share a name.
        Clock::set(start.addSecs(round));  // one file per round
        try {
            copies << BackupService::createBackupFile();
        } catch (const std::exception& error) {
            failure = QStringLiteral("backup %1: %2").arg(round + 1).arg(QString::fromUtf8(error.what()));
        }
    }
    QFile stop(stopFile);
    ASSERT_TRUE(stop.open(QIODevice::WriteOnly));
    stop.close();
    ASSERT_TRUE(saver.waitForFinished(120000));
    const QString saverOutput = QString::fromLocal8Bit(saver.readAllStandardOutput()).trimmed();
    const QString saverErrors = QString::fromLocal8Bit(saver.readAllStandardError()).trimmed();

    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(saver.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(saver.exitCode(), 0) << saverErrors.toStdString();
    EXPECT_TRUE(saverOutput.startsWith("saved ")) << saverOutput.toStdString();
    std::printf("%lld copies taken while the other process made %s\n", qint64(copies.size()), qPrintable(saverOutput));
    ASSERT_EQ(copies.size(), kBackups);

    for (const QString& copy : copies) {
        SCOPED_TRACE(copy.toStdString());
        const BackupService::FileCheck check = BackupService::checkBackupFile(copy);
        EXPECT_TRUE(check.ok) << check.reason.toStdString();
        // Each pupil's marks are all of one save (a save gives every subject the same
        // mark) and the stored total is their sum.
        SqliteConnection file(copy, SqliteConnection::Mode::ReadOnly);
        // A pupil with 40 in one subject and 41 in another has a MIN unlike its MAX and is
        // counted, which would mean the copy caught a save halfway.
        EXPECT_EQ(file.scalar("SELECT COUNT(*) FROM (SELECT student_id FROM student_marks GROUP BY student_id"
                              " HAVING MIN(marks) <> MAX(marks))")
                      .toInt(),
                  0);
        // SUM over no rows is NULL, and a comparison with NULL is never true, so COALESCE makes it
        // 0. A pupil without marks but with a total of 50 is then counted instead of slipping
        // through.
        EXPECT_EQ(file.scalar("SELECT COUNT(*) FROM students s WHERE s.total <>"
                              " (SELECT COALESCE(SUM(m.marks), 0) FROM student_marks m WHERE m.student_id = s.id)")
                      .toInt(),
                  0);
    }
}

}  // namespace
