#include "screen_helpers.h"

#include "access/login_service.h"
#include "app/kalvo_app.h"
#include "app/main_shell.h"
#include "app/main_window.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "screens/login/first_password_panel.h"
#include "screens/login/login_screen.h"
#include "store/records_file.h"
#include "temp_database.h"
#include "test_school.h"
#include "ui/message_box.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A new school's first start: the login screen offers to choose the app password,
// only on records that have never held a pupil and have no password or recovery
// code; records with pupils keep to the recovery code and say so.
namespace {

const QString kWelcome = QStringLiteral("Welcome to KALVO");
const QString kChoose = QStringLiteral("Set Password and Log In");
const QString kNew = QStringLiteral("New App Password");
const QString kConfirm = QStringLiteral("Confirm App Password");

// Keeps a picture of the widget when KALVO_KEEP_SCREENSHOTS names a folder, to look at
// as a user would.
void keepShot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

class FirstStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(AppSettings::filePath());
        Clock::set(QDateTime(QDate(2026, 1, 12), QTime(7, 45)));
    }
    void TearDown() override { QFile::remove(AppSettings::filePath()); }

    std::unique_ptr<LoginScreen> openScreen()
    {
        auto screen = std::make_unique<LoginScreen>([this] { ++m_logins; });
        screen->resize(900, 760);
        screen->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }

    static void type(QWidget* screen, const QString& field, const QString& text)
    {
        auto* edit = findControl<QLineEdit>(screen, field);
        ASSERT_NE(edit, nullptr) << field.toStdString();
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    static QString storedAppPassword()
    {
        return RecordsFile::connection().scalar(QStringLiteral("SELECT app_password FROM school_profile")).toString();
    }

    TempDatabase m_database;
    int m_logins = 0;
};

TEST_F(FirstStart, anEmptyRecordsFileOffersToChooseThePasswordAndLogsIn)
{
    auto screen = openScreen();
    EXPECT_EQ(screen->entry(), LoginService::Entry::FirstPassword);
    for (const QString& name : {kWelcome, kNew, kConfirm, kChoose})
        EXPECT_TRUE(showsControl(screen.get(), name)) << name.toStdString();
    // Nothing that asks for a password which does not exist yet.
    for (const char* name : {"App Password", "Login", "Change App Password", "Session expired \u2014 login to continue",
                             "Logged out \u2014 login to continue"})
        EXPECT_FALSE(showsControl(screen.get(), QString::fromUtf8(name))) << name;
    auto* first = findControl<QLineEdit>(screen.get(), kNew);
    EXPECT_EQ(first->echoMode(), QLineEdit::Password);
    EXPECT_EQ(first->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, first), 0x2022);
    EXPECT_EQ(screen->focusWidget(), first);  // the keyboard goes to the first field
    // The way back in, should the password be lost, is named on screen.
    bool namesTheCode = false;
    for (QLabel* label : screen->findChildren<QLabel*>())
        namesTheCode |= label->isVisibleTo(screen.get()) && label->text().contains(QStringLiteral("recovery code")) &&
                        label->text().contains(LoginService::recoveryCodeCommand());
    EXPECT_TRUE(namesTheCode);

    type(screen.get(), kNew, QStringLiteral("Mwangaza 2026"));
    type(screen.get(), kConfirm, QStringLiteral("Mwangaza 2025"));
    press(screen.get(), kChoose);
    EXPECT_EQ(screen->firstPasswordPanel()->errorText(), QStringLiteral("Passwords do not match"));
    EXPECT_TRUE(showsControl(screen.get(), QStringLiteral("Passwords do not match")));
    EXPECT_EQ(m_logins, 0);
    EXPECT_EQ(storedAppPassword(), QString());

    // Enter in the second field chooses it.
    type(screen.get(), kConfirm, QStringLiteral("Mwangaza 2026"));
    QTest::keyClick(findControl<QLineEdit>(screen.get(), kConfirm), Qt::Key_Return);
    EXPECT_EQ(m_logins, 1);
    EXPECT_TRUE(storedAppPassword().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("Mwangaza 2026")));
    EXPECT_EQ(LoginService::daysRemaining(), 30);
}

TEST_F(FirstStart, recordsWithPupilsAndNoPasswordAreNotOfferedAndSayHowToGetIn)
{
    TestSchool school;
    school.addClass(QStringLiteral("Standard VII"), {QStringLiteral("A")}, {50});
    school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Standard VII"));

    auto screen = openScreen();
    EXPECT_EQ(screen->entry(), LoginService::Entry::RecoveryCodeOnly);
    EXPECT_FALSE(showsControl(screen.get(), kWelcome));
    EXPECT_FALSE(showsControl(screen.get(), kNew));
    const QString note = LoginService::entryNote(LoginService::Entry::RecoveryCodeOnly);
    EXPECT_TRUE(showsControl(screen.get(), note));
    EXPECT_TRUE(note.contains(LoginService::recoveryCodeCommand())) << note.toStdString();
    QApplication::processEvents();
    keepShot(screen.get(), QStringLiteral("login-pupils-no-password"));

    type(screen.get(), QStringLiteral("Recovery Code"), QStringLiteral("a guess"));
    press(screen.get(), QStringLiteral("Login"));
    EXPECT_TRUE(screen->errorText().startsWith(QStringLiteral("Nothing can log in yet")))
        << screen->errorText().toStdString();
    EXPECT_EQ(m_logins, 0);

    // Even a panel made for these records (an old window, a script) is refused below the screen.
    FirstPasswordPanel panel;
    type(&panel, kNew, QStringLiteral("intruder"));
    type(&panel, kConfirm, QStringLiteral("intruder"));
    QSignalSpy loggedIn(&panel, &FirstPasswordPanel::loggedIn);
    panel.choose();
    EXPECT_EQ(loggedIn.count(), 0);
    EXPECT_EQ(storedAppPassword(), QString());
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("intruder")));

    // With a recovery code set, that code is the way in.
    AppSettings::setRecoveryCode(QStringLiteral("Shule Rescue 1"));
    screen = openScreen();
    EXPECT_TRUE(showsControl(screen.get(), LoginService::entryNote(LoginService::Entry::RecoveryCodeOnly)));
    type(screen.get(), QStringLiteral("Recovery Code"), QStringLiteral("Shule Rescue 1"));
    press(screen.get(), QStringLiteral("Login"));
    EXPECT_EQ(m_logins, 1);
}

// Two windows showed the offer; the second to answer finds the password set and is
// shown the ordinary login, with the first window's password kept.
TEST_F(FirstStart, theSecondWindowDoesNotSetAPasswordOverTheFirst)
{
    auto first = openScreen();
    auto second = openScreen();
    ASSERT_TRUE(showsControl(second.get(), kChoose));

    type(first.get(), kNew, QStringLiteral("first window"));
    type(first.get(), kConfirm, QStringLiteral("first window"));
    press(first.get(), kChoose);
    ASSERT_EQ(m_logins, 1);

    type(second.get(), kNew, QStringLiteral("second window"));
    type(second.get(), kConfirm, QStringLiteral("second window"));
    press(second.get(), kChoose);
    EXPECT_EQ(m_logins, 1);
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("first window")));
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("second window")));
    EXPECT_EQ(second->entry(), LoginService::Entry::Password);
    EXPECT_FALSE(showsControl(second.get(), kChoose));
    EXPECT_TRUE(showsControl(second.get(), QStringLiteral("App Password")));
    EXPECT_TRUE(second->errorText().startsWith(QStringLiteral("A password was set meanwhile")))
        << second->errorText().toStdString();
}

// The whole first hour's door, as the program shows it: first start, the password
// chosen, the shell, Logout, and the login screen that says "Logged out".
TEST_F(FirstStart, theWindowOnFirstStartThenLoggedOut)
{
    MainWindow window;
    window.resize(1366, 768);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.root()->state() == KalvoApp::State::LoggedOut; }));
    auto* screen = qobject_cast<LoginScreen*>(window.root()->currentPage());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    QApplication::processEvents();
    keepShot(&window, QStringLiteral("login-first-start"));
    // Every control of the offer is on the 1366 x 768 screen.
    for (const QString& name : {kNew, kConfirm, kChoose}) {
        QWidget* control = shownControl(screen, name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        const QRect onWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window.rect().contains(onWindow)) << name.toStdString();
    }

    type(screen, kNew, QStringLiteral("Mwangaza 2026"));
    type(screen, kConfirm, QStringLiteral("Mwangaza 2026"));
    press(screen, kChoose);
    ASSERT_EQ(window.root()->state(), KalvoApp::State::LoggedIn);
    auto* shell = qobject_cast<MainShell*>(window.root()->currentPage());
    ASSERT_NE(shell, nullptr);

    MessageBox::setNextAnswer(true);
    shell->logout();
    ASSERT_EQ(window.root()->state(), KalvoApp::State::LoggedOut);
    screen = qobject_cast<LoginScreen*>(window.root()->currentPage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    EXPECT_EQ(screen->entry(), LoginService::Entry::Password);
    EXPECT_TRUE(showsControl(screen, QStringLiteral("Logged out \u2014 login to continue")));
    EXPECT_FALSE(showsControl(screen, QStringLiteral("Session expired \u2014 login to continue")));
    EXPECT_FALSE(showsControl(screen, kChoose));
    QApplication::processEvents();
    keepShot(&window, QStringLiteral("login-logged-out"));
}

}  // namespace
