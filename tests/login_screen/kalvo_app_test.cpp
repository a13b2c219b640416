#include "login_screen_now.h"
#include "screen_helpers.h"

#include "access/login_service.h"
#include "app/kalvo_app.h"
#include "app/main_shell.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "read_only_folder.h"
#include "screens/login/login_screen.h"
#include "store/records_file.h"
#include "temp_database.h"
#include "ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class KalvoAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(AppSettings::filePath());
        Clock::set(kNow);
    }
    void TearDown() override { QFile::remove(AppSettings::filePath()); }

    // A new root, as at the start of the program, once its start-up check is done.
    static std::unique_ptr<KalvoApp> start()
    {
        auto app = std::make_unique<KalvoApp>();
        app->resize(1100, 760);
        app->setVisible(true);
        EXPECT_EQ(app->state(), KalvoApp::State::Checking);
        EXPECT_TRUE(QTest::qWaitFor([&] { return app->state() != KalvoApp::State::Checking; }, kPatienceMs));
        return app;
    }

    static void loginDaysAgo(int days)
    {
        Clock::set(kNow.addDays(-days));
        LoginService::saveLoginTimestamp();
        Clock::set(kNow);
        RecordsFile::close();  // the next start opens the file afresh
    }

    TempDatabase m_database;
};

TEST_F(KalvoAppTest, aFreshDatabaseShowsTheLoginScreen)
{
    auto app = start();
    EXPECT_EQ(app->state(), KalvoApp::State::LoggedOut);
    EXPECT_NE(qobject_cast<LoginScreen*>(app->currentPage()), nullptr);
    EXPECT_TRUE(QFile::exists(RecordsFile::databasePath()));  // created by the check
}

TEST_F(KalvoAppTest, aStoredLoginInsideTheWindowShowsTheMainShell)
{
    struct Case {
        int daysAgo;
        KalvoApp::State state;
    };
    for (const Case& c : {Case{0, KalvoApp::State::LoggedIn}, Case{29, KalvoApp::State::LoggedIn},
                          Case{30, KalvoApp::State::LoggedOut}, Case{45, KalvoApp::State::LoggedOut}}) {
        SCOPED_TRACE(c.daysAgo);
        loginDaysAgo(c.daysAgo);
        auto app = start();
        EXPECT_EQ(app->state(), c.state);
        if (c.state == KalvoApp::State::LoggedIn)
            EXPECT_NE(qobject_cast<MainShell*>(app->currentPage()), nullptr);
        else
            EXPECT_NE(qobject_cast<LoginScreen*>(app->currentPage()), nullptr);
    }
}

TEST_F(KalvoAppTest, anUnopenableDatabaseShowsTheLoginScreen)
{
    QFile blocker(m_database.directory() + QStringLiteral("/not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RecordsFile::setDatabasesDirectory(blocker.fileName() + QStringLiteral("/databases"));
    auto app = start();
    EXPECT_EQ(app->state(), KalvoApp::State::LoggedOut);
    auto* screen = qobject_cast<LoginScreen*>(app->currentPage());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !screen->isLoading(); }, kPatienceMs));  // not left on the progress indicator
    // The screen says why instead of offering a login that cannot work.
    EXPECT_TRUE(screen->showsFileProblem());
    EXPECT_TRUE(showsControl(screen, QStringLiteral("The records file cannot be opened.")));
    EXPECT_TRUE(
        showsControl(screen, QStringLiteral("Records file: ") + QDir::toNativeSeparators(RecordsFile::databasePath())));
}

// A records file replaced by a text file, or one in a folder nobody may write: the
// start neither crashes nor hangs, and even a stored login inside its 30 days leads
// to the login screen that explains the file, not into a shell where nothing saves.
TEST_F(KalvoAppTest, aFileThatCannotBeUsedLeadsToTheLoginScreenThatExplainsIt)
{
    struct Case {
        const char* name;
        bool readOnlyFolder;
        const char* heading;
    };
    for (const Case& c : {Case{"textFile", false, "The records file cannot be opened."},
                          Case{"readOnlyFolder", true, "The records file cannot be written."}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(RecordsFile::databasePath());
        loginDaysAgo(2);
        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (c.readOnlyFolder) {
            readOnly = std::make_unique<ReadOnlyFolder>(m_database.directory());
        } else {
            QFile text(RecordsFile::databasePath());
            ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
            text.write("Class list for Standard VII\n");
        }
        auto app = start();
        EXPECT_EQ(app->state(), KalvoApp::State::LoggedOut);
        auto* screen = qobject_cast<LoginScreen*>(app->currentPage());
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, kPatienceMs));
        EXPECT_TRUE(showsControl(screen, QString::fromUtf8(c.heading)));
        app.reset();
        RecordsFile::close();
    }
}

// The first use of an installation: the recovery code is set with kalvo-admin, it
// logs in, logout returns to the login screen, and so does the next start.
TEST_F(KalvoAppTest, recoveryCodeFromTheAdminToolLogsInAndLogoutLasts)
{
    QProcess admin;
    admin.start(QStringLiteral(KALVO_ADMIN_PATH), {QStringLiteral("set-recovery-code")});
    ASSERT_TRUE(admin.waitForStarted());
    admin.write("Shule Rescue 1\n");
    admin.closeWriteChannel();
    ASSERT_TRUE(admin.waitForFinished(60000));
    ASSERT_EQ(admin.exitCode(), 0) << admin.readAll().constData();

    auto app = start();
    ASSERT_EQ(app->state(), KalvoApp::State::LoggedOut);
    auto* screen = qobject_cast<LoginScreen*>(app->currentPage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, kPatienceMs));
    // No app password yet: the field asks for the recovery code, and the screen says why.
    EXPECT_EQ(screen->entry(), LoginService::Entry::RecoveryCodeOnly);
    EXPECT_TRUE(showsControl(screen, LoginService::entryNote(LoginService::Entry::RecoveryCodeOnly)));
    auto* field = findControl<QLineEdit>(screen, QStringLiteral("Recovery Code"));
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, QStringLiteral("Shule Rescue 1"));
    QTest::mouseClick(findControl<QPushButton>(screen, QStringLiteral("Login")), Qt::LeftButton);
    ASSERT_EQ(app->state(), KalvoApp::State::LoggedIn);
    auto* shell = qobject_cast<MainShell*>(app->currentPage());
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->days(), 30);

    MessageBox::setNextAnswer(true);
    QTest::mouseClick(findControl<QAbstractButton>(shell, QStringLiteral("Logout")), Qt::LeftButton);
    EXPECT_EQ(app->state(), KalvoApp::State::LoggedOut);
    EXPECT_NE(qobject_cast<LoginScreen*>(app->currentPage()), nullptr);

    app.reset();
    RecordsFile::close();
    auto restarted = start();
    EXPECT_EQ(restarted->state(), KalvoApp::State::LoggedOut);
    EXPECT_NE(qobject_cast<LoginScreen*>(restarted->currentPage()), nullptr);
}

}  // namespace
