/*
 * Drives a real login screen with simulated keys and clicks, then checks both what it shows and
 * what reaches the store. The state the tests share is the login stamp in school_profile: a test
 * that needs an earlier login sets it before opening the screen, because the days are read while
 * the screen loads. Entries go through the App Password field, and success is seen in two places,
 * the callback counter and the stored stamp. Every test runs at kNow, so the expected day counts
 * and stamps are fixed values.
 */
#include "login_screen_now.h"
#include "screen_helpers.h"

#include "access/login_service.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "screens/login/change_password_dialog.h"
#include "screens/login/login_screen.h"
#include "store/records_file.h"
#include "temp_database.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class LoginScreenTest : public ::testing::Test {
protected:
    // A school that has chosen its app password: the ordinary login (a new
    // installation's first start is first_start_test.cpp's).
    void SetUp() override
    {
        // Removed before and after each test, so a setting written by one, such as the recovery
        // code, is not there for the next.
        QFile::remove(AppSettings::filePath());
        Clock::set(kNow);
        LoginService::updateAppPassword(QStringLiteral("school chalk"));
    }
    void TearDown() override { QFile::remove(AppSettings::filePath()); }

    // A login screen whose days have been read.
    std::unique_ptr<LoginScreen> openScreen()
    {
        // The callback captures the fixture, so the screen must not outlive it; each test holds
        // the screen in a local that is destroyed when its body ends.
        auto screen = std::make_unique<LoginScreen>([this] { ++m_logins; });
        screen->resize(800, 700);
        screen->show();
        // Loading is still under way straight after show(), so the wait below has to run the event
        // loop until the days arrive or kPatienceMs is used up.
        EXPECT_TRUE(screen->isLoading());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, kPatienceMs));
        return screen;
    }

    // Reads the column directly instead of asking LoginService, so a test sees what was really
    // written. With no stamp the result is an empty string, which compares equal to QString().
    static QString storedLogin()
    {
        return RecordsFile::connection().scalar(QStringLiteral("SELECT last_login_at FROM school_profile")).toString();
    }

    // The stamp is taken from Clock, so the clock moves to the wanted moment for the save and then
    // back to kNow, from which the screen counts. Call it before openScreen().
    static void loginAt(const QDateTime& moment)
    {
        Clock::set(moment);
        LoginService::saveLoginTimestamp();
        Clock::set(kNow);
    }

    TempDatabase m_database;
    int m_logins = 0;
};

TEST_F(LoginScreenTest, showsTheBrandAndTheControls)
{
    auto screen = openScreen();
    for (const char* name : {"KALVO logo", "KALVO", "Examination Records System", "App Password", "Login",
                             "Show password", "Change App Password", "Logged out \u2014 login to continue"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(showsControl(screen.get(), QString::fromUtf8(name)));
    }
    // Zero days alone does not tell "never logged in" from "expired"; here, with no stamp stored,
    // the banner is the "Logged out" one.
    EXPECT_EQ(screen->days(), 0);
    EXPECT_EQ(screen->errorText(), QString());
    auto* field = findControl<QLineEdit>(screen.get(), QStringLiteral("App Password"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    // The hint gives the masking character as a Unicode code point. It is asked of the field's own
    // style, with the field passed in, so styling applied to the field counts.
    EXPECT_EQ(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field), 0x2022);
}

TEST_F(LoginScreenTest, bannerShowsTheDaysLeftBlueAboveFiveAndRedOtherwise)
{
    struct Case {
        qint64 loggedInDaysAgo;
        const char* banner;
        bool red;
    };
    // Days left are 30 minus the days since login: 25 days ago leaves 5, the last red value, and
    // 24 leaves 6, the first blue one. At 30 nothing is left and the text changes to expired. The
    // -2 row is a login stamped two days ahead of the clock, which gives 32, so the count is not
    // capped at 30.
    const Case cases[] = {
        {29, "Login required: 1 day remaining", true},    {25, "Login required: 5 days remaining", true},
        {24, "Login required: 6 days remaining", false},  {18, "Login required: 12 days remaining", false},
        {-2, "Login required: 32 days remaining", false}, {30, "Session expired \u2014 login to continue", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        // For the first row this stamps 3 May 10:00, 29 days before kNow. The screen is opened
        // anew for each row so that it reads the new stamp.
        loginAt(kNow.addDays(-c.loggedInDaysAgo));
        auto screen = openScreen();
        auto* banner = findControl<QLabel>(screen.get(), QString::fromUtf8(c.banner));
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(banner->isVisibleTo(screen.get()));
        const QString colour = (c.red ? Theme::danger() : Theme::info()).name();
        EXPECT_TRUE(banner->styleSheet().contains(colour)) << qPrintable(banner->styleSheet());
    }
}

TEST_F(LoginScreenTest, blankEntryAsksForThePassword)
{
    auto screen = openScreen();
    auto* field = findControl<QLineEdit>(screen.get(), QStringLiteral("App Password"));
    QTest::mouseClick(findControl<QPushButton>(screen.get(), QStringLiteral("Login")), Qt::LeftButton);
    EXPECT_EQ(screen->errorText(), QStringLiteral("Enter the app password"));
    EXPECT_TRUE(showsControl(screen.get(), QStringLiteral("Enter the app password")));

    // Spaces alone count as blank, and Return submits just as the button does. Neither attempt may
    // call back or leave a stamp.
    QTest::keyClicks(field, QStringLiteral("   "));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(screen->errorText(), QStringLiteral("Enter the app password"));
    EXPECT_EQ(m_logins, 0);
    EXPECT_EQ(storedLogin(), QString());
}

TEST_F(LoginScreenTest, wrongPasswordShowsTheErrorAndKeepsTheText)
{
    LoginService::updateAppPassword(QStringLiteral("blackboard"));
    auto screen = openScreen();
    auto* field = findControl<QLineEdit>(screen.get(), QStringLiteral("App Password"));
    QTest::keyClicks(field, QStringLiteral("whiteboard"));
    QTest::mouseClick(findControl<QPushButton>(screen.get(), QStringLiteral("Login")), Qt::LeftButton);
    EXPECT_EQ(screen->errorText(), QStringLiteral("Incorrect password. Try the App Password or SMTP Password."));
    EXPECT_EQ(field->text(), QStringLiteral("whiteboard"));
    EXPECT_EQ(m_logins, 0);
    EXPECT_EQ(storedLogin(), QString());

    // The next attempt replaces the error.
    field->clear();
    // An empty entry fails for a different reason than a wrong one, so the text has to change;
    // repeating the wrong password would give the same message and prove nothing.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(screen->errorText(), QStringLiteral("Enter the app password"));
}

TEST_F(LoginScreenTest, rightPasswordWithSurroundingSpacesLogsInAndStoresTheTime)
{
    LoginService::updateAppPassword(QStringLiteral("blackboard"));
    auto screen = openScreen();
    auto* field = findControl<QLineEdit>(screen.get(), QStringLiteral("App Password"));
    // Only the spaces around the entry are dropped: "  blackboard " is accepted as "blackboard".
    QTest::keyClicks(field, QStringLiteral("  blackboard "));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(m_logins, 1);
    EXPECT_EQ(screen->errorText(), QString());
    // The stamp is kNow as ISO text with milliseconds and no zone offset; a change of format would
    // show here.
    EXPECT_EQ(storedLogin(), QStringLiteral("2026-06-01T10:00:00.000"));
    EXPECT_EQ(LoginService::daysRemaining(), 30);
}

TEST_F(LoginScreenTest, smtpPasswordAndRecoveryCodeAlsoLogIn)
{
    RecordsFile::connection().execute(QStringLiteral("UPDATE school_profile SET smtp_password = 'mail-key'"));
    AppSettings::setRecoveryCode(QStringLiteral("rescue-key"));
    for (const char* entry : {"mail-key", "rescue-key"}) {
        SCOPED_TRACE(entry);
        // Both are reset for each entry. Otherwise the stamp left by "mail-key" would keep the
        // login unexpired and hide a failure of "rescue-key".
        LoginService::clearLoginTimestamp();
        m_logins = 0;
        auto screen = openScreen();
        QTest::keyClicks(findControl<QLineEdit>(screen.get(), QStringLiteral("App Password")),
                         QString::fromUtf8(entry));
        QTest::mouseClick(findControl<QPushButton>(screen.get(), QStringLiteral("Login")), Qt::LeftButton);
        EXPECT_EQ(m_logins, 1);
        EXPECT_FALSE(LoginService::isLoginExpired());
    }
}

TEST_F(LoginScreenTest, eyeButtonShowsAndHidesTheText)
{
    auto screen = openScreen();
    auto* field = findControl<QLineEdit>(screen.get(), QStringLiteral("App Password"));
    QTest::mouseClick(findControl<QToolButton>(screen.get(), QStringLiteral("Show password")), Qt::LeftButton);
    EXPECT_FALSE(screen->isMasked());
    EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
    // The button's name changes with its state, so it is looked up again under the new name before
    // the second click.
    auto* hide = findControl<QToolButton>(screen.get(), QStringLiteral("Hide password"));
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->toolTip(), QStringLiteral("Hide password"));
    QTest::mouseClick(hide, Qt::LeftButton);
    EXPECT_TRUE(screen->isMasked());
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
}

TEST_F(LoginScreenTest, unreadableStoreStillShowsTheForm)
{
    // Dropped before the screen opens, so both the reading of the days and the later password
    // check fail.
    RecordsFile::connection().exec(QStringLiteral("DROP TABLE school_profile"));
    auto screen = openScreen();
    EXPECT_EQ(screen->days(), 0);
    EXPECT_TRUE(showsControl(screen.get(), QStringLiteral("Session expired \u2014 login to continue")));
    // Some text is needed here: a blank entry would end in "Enter the app password" instead of the
    // notice.
    QTest::keyClicks(findControl<QLineEdit>(screen.get(), QStringLiteral("App Password")), QStringLiteral("x"));
    QTest::mouseClick(findControl<QPushButton>(screen.get(), QStringLiteral("Login")), Qt::LeftButton);
    EXPECT_EQ(m_logins, 0);  // the failed check ends the attempt with a notice, not a wrong-password error
    EXPECT_EQ(screen->errorText(), QString());
    EXPECT_TRUE(Notice::current(screen.get())
                    .startsWith(QStringLiteral("Could not log in\nThe records file reported a problem (")))
        << qPrintable(Notice::current(screen.get()));
}

TEST_F(LoginScreenTest, changeAppPasswordOpensTheDialogAndNotifiesOnSuccess)
{
    AppSettings::setRecoveryCode(QStringLiteral("rescue-key"));
    auto screen = openScreen();
    QString title;
    // The handler is registered before the click that opens the dialog, because the checks after
    // that click rely on the dialog having been filled in and closed already. The recovery code is
    // accepted as the current password.
    whenModalOpens<ChangePasswordDialog>([&title](ChangePasswordDialog* dialog) {
        title = dialog->windowTitle();
        QTest::keyClicks(findControl<QLineEdit>(dialog, QStringLiteral("Current Password")),
                         QStringLiteral("rescue-key"));
        QTest::keyClicks(findControl<QLineEdit>(dialog, QStringLiteral("New Password")), QStringLiteral("chalk"));
        QTest::keyClicks(findControl<QLineEdit>(dialog, QStringLiteral("Confirm New Password")),
                         QStringLiteral("chalk"));
        QTest::mouseClick(findControl<QPushButton>(dialog, QStringLiteral("Change")), Qt::LeftButton);
    });
    QTest::mouseClick(findControl<QPushButton>(screen.get(), QStringLiteral("Change App Password")), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Change App Password"));
    EXPECT_EQ(Notice::current(screen.get()), QStringLiteral("App password changed"));
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("chalk")));
    EXPECT_EQ(m_logins, 0);  // changing the password is not a login
    EXPECT_EQ(storedLogin(), QString());
}

}  // namespace
