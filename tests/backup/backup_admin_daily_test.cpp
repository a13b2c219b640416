#include "admin_run.h"
#include "backup_test_support.h"
#include "smtp_test_server.h"
#include "temp_database.h"
#include "test_certificates.h"
#include "trusted_smtp_test.h"

#include "app/daily_backup.h"
#include "backup/smtp_client.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "store/profile_store.h"
#include "store/records_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BackupTestSupport;
using namespace std::chrono_literals;

namespace {

AdminRun runBackup(const QStringList& args) { return runAdmin(QStringList{"backup"} + args); }

// The admin tool reads the same configuration file (the test's own folder), so it
// trusts the same authority.
class BackupAdminAndDaily : public TrustedSmtpTest {};

TEST_F(BackupAdminAndDaily, theAdminCommandSendsWithTheStoredSettings)
{
    SmtpTestServer server(SmtpTestServer::Mode::StartTls);
    configureEmail(server.port(), SmtpTestServer::kPassword);
    RecordsFile::close();  // the tool opens the file itself

    const AdminRun run = runBackup({"--databases", m_db.directory()});

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("office@school.example")) << run.out.toStdString();
    EXPECT_EQ(server.messages().size(), 1);
    EXPECT_FALSE(storedLastBackupDate().isEmpty());
    EXPECT_EQ(backupFiles().size(), 1);
}

TEST_F(BackupAdminAndDaily, theAdminCommandFailsClearly)
{
    struct Case {
        const char* name;
        std::function<QStringList()> prepare;
        const char* message;
    };
    QTemporaryDir empty;
    SmtpTestServer server(SmtpTestServer::Mode::StartTls);
    const Case cases[] = {
        {"no database",
         [&] {
             return QStringList{"--databases", empty.path()};
         },
         "no database"},
        {"no settings",
         [&] {
             ProfileStore::first();
             return QStringList{"--databases", m_db.directory()};
         },
         "not set up"},
        {"refused connection",
         [&] {
             configureEmail(SmtpTestServer::closedPort(), SmtpTestServer::kPassword);
             return QStringList{"--databases", m_db.directory()};
         },
         "connect"},
        {"wrong password",
         [&] {
             configureEmail(server.port(), "not the password");
             return QStringList{"--databases", m_db.directory()};
         },
         "Login denied"},
        {"unknown option", [&] { return QStringList{"--bogus"}; }, "unknown option"},
        {"two folders",
         [&] {
             return QStringList{"--user-data", "--databases", m_db.directory()};
         },
         "not both"},
        // The menu's KALVO of this test's user (XDG_DATA_HOME) has no records yet.
        {"no records in the user's folder", [&] { return QStringList{"--user-data"}; }, "KALVO/databases"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList args = c.prepare();
        RecordsFile::close();
        const AdminRun run = runBackup(args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(c.message, Qt::CaseInsensitive)) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(SmtpTestServer::kPassword));
        EXPECT_FALSE(run.err.contains("not the password"));
        EXPECT_EQ(storedLastBackupDate(), "");
    }
    EXPECT_FALSE(QFile::exists(empty.filePath(RecordsFile::kFileName)));  // no database made by mistake
}

TEST_F(BackupAdminAndDaily, theDailyCheckSendsOnlyWhenDue)
{
    SmtpTestServer server(SmtpTestServer::Mode::StartTls);
    SchoolProfile profile = configureEmail(server.port(), SmtpTestServer::kPassword);
    Clock::set(QDateTime(QDate(2025, 3, 8), QTime(10, 0)));

    // Backed up 23 hours ago: the e-mail is not due, but today's copy is kept.
    profile.last_backup_date = "2025-03-07T11:00:00.000";
    ProfileStore::save(profile);
    DailyBackup::startInBackground();
    ASSERT_TRUE(waitUntil([] { return !DailyBackup::isRunning(); }));
    EXPECT_EQ(backupFiles(), QStringList{"kalvo_backup_2025-03-08T10-00-00.db"});
    EXPECT_TRUE(server.messages().isEmpty());
    EXPECT_EQ(storedLastBackupDate(), "2025-03-07T11:00:00.000");

    // 24 hours ago: due; the checked copy is made and e-mailed in the background.
    Clock::set(QDateTime(QDate(2025, 3, 8), QTime(11, 0)));
    DailyBackup::startInBackground();
    ASSERT_TRUE(waitUntil([] { return !DailyBackup::isRunning(); }));
    EXPECT_EQ(backupFiles().size(), 2);
    EXPECT_EQ(server.messages().size(), 1);
    EXPECT_EQ(storedLastBackupDate(), "2025-03-08T11:00:00.000");

    // Just sent, and today's copy is there: the next login's check finds nothing due.
    DailyBackup::startInBackground();
    EXPECT_FALSE(DailyBackup::isRunning());
    EXPECT_EQ(backupFiles().size(), 2);
}

TEST_F(BackupAdminAndDaily, theDailyCheckDropsFailuresSilently)
{
    configureEmail(SmtpTestServer::closedPort(), SmtpTestServer::kPassword);
    EXPECT_NO_THROW(DailyBackup::startInBackground());
    ASSERT_TRUE(waitUntil([] { return !DailyBackup::isRunning(); }));
    EXPECT_EQ(storedLastBackupDate(), "");  // still due at the next start or login

    // A database that cannot be read: nothing thrown either.
    RecordsFile::close();
    QFile file(m_db.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_NO_THROW(DailyBackup::startInBackground());
    EXPECT_FALSE(DailyBackup::isRunning());
}

}  // namespace
