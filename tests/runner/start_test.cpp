#include "store/sqlite_connection.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// Starts the real program in an empty folder, as a school would on its first day,
// and checks what it leaves on disk.
TEST(Runner, FirstStartCreatesTheDatabaseUnderTheWorkingDirectory)
{
    QTemporaryDir folder;
    QProcess kalvo;
    kalvo.setWorkingDirectory(folder.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path() + QStringLiteral("/config"));
    kalvo.setProcessEnvironment(env);
    kalvo.start(QStringLiteral(KALVO_RUNNER_PATH), {});
    ASSERT_TRUE(kalvo.waitForStarted(10000));

    const QString dbPath = folder.path() + QStringLiteral("/databases/kalvo_records.db");
    int version = -1;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000 && kalvo.state() == QProcess::Running) {
        if (QFileInfo::exists(dbPath)) {
            try {
                SqliteConnection db(dbPath, SqliteConnection::Mode::ReadOnly);
                version = db.userVersion();
                if (version == 5 && db.scalar(QStringLiteral("SELECT COUNT(*) FROM subjects")).toInt() == 7)
                    break;
            } catch (const std::exception&) {
                // Still being written; look again shortly.
            }
        }
        QThread::msleep(100);
    }
    EXPECT_EQ(kalvo.state(), QProcess::Running) << kalvo.readAllStandardError().constData();
    kalvo.terminate();
    if (!kalvo.waitForFinished(5000))
        kalvo.kill();
    kalvo.waitForFinished(5000);

    ASSERT_EQ(version, 5);
    SqliteConnection db(dbPath, SqliteConnection::Mode::ReadOnly);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT name FROM classes")).toString(), QStringLiteral("Standard VII"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM school_profile")).toInt(), 1);
}
