/*
 * Works the main window's shell through its navigation rail and checks which screen, title, footer
 * and dialogs result. Each test starts with a login stamped at kNow, which gives the footer its 30
 * days and lets the logout and password tests see whether the stamp was touched. Questions are
 * answered either by setting the next MessageBox answer or by a handler that works the open
 * dialog, and both must be in place before the click that asks. Choosing another section replaces
 * the screen, so the tests fetch the current screen again after each change of section.
 */
#include "login_screen_now.h"
#include "screen_helpers.h"

#include "access/login_service.h"
#include "app/about_dialog.h"
#include "app/help_dialog.h"
#include "app/main_shell.h"
#include "screens/analysis/analysis_screen.h"
#include "platform/clock.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/login/change_password_dialog.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/pupils/registration_screen.h"
#include "screens/report/report_screen.h"
#include "screens/setup/settings_screen.h"
#include "store/records_file.h"
#include "school/school_structure.h"
#include "temp_database.h"
#include "test_school.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QDir>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The fixture's members are constructed before SetUp() runs, so the temporary database is in place
// when the login is stamped. It also outlives the shell, which each test holds in a local.
class MainShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::set(kNow);
        LoginService::saveLoginTimestamp();
    }

    // Returns without waiting for any section to load; a test that reads loaded data waits for it
    // itself. The callback captures the fixture, so the shell must be destroyed before it.
    std::unique_ptr<MainShell> openShell()
    {
        auto shell = std::make_unique<MainShell>([this] { ++m_logouts; });
        shell->resize(1100, 760);
        shell->show();
        return shell;
    }

    // A missing button ends this helper only, since ASSERT_NE returns from the function it stands
    // in. The calling test goes on with the failure recorded, and the name in the message says
    // which button was missing.
    static void click(QWidget* root, const char* name)
    {
        auto* button = findControl<QAbstractButton>(root, QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Reads the stamp from the table itself, so the tests see what was written and not how
    // LoginService interprets it. An empty string means no login is stored.
    static QString storedLogin()
    {
        return RecordsFile::connection().scalar(QStringLiteral("SELECT last_login_at FROM school_profile")).toString();
    }

    TempDatabase m_database;
    int m_logouts = 0;
};

TEST_F(MainShellTest, opensOnTheDashboardWithoutATitleBar)
{
    auto shell = openShell();
    EXPECT_EQ(shell->selectedSection(), 0);
    EXPECT_EQ(shell->title(), QString());
    EXPECT_NE(qobject_cast<DashboardScreen*>(shell->currentScreen()), nullptr);
    for (const char* name :
         {"Dashboard", "Register", "Marks", "Report", "Analysis", "Setup", "Help", "About", "Pwd", "Logout"})
        EXPECT_TRUE(showsControl(shell.get(), QString::fromUtf8(name))) << name;
    EXPECT_TRUE(findControl<QToolButton>(shell.get(), QStringLiteral("Dashboard"))->isChecked());
}

TEST_F(MainShellTest, eachRailEntryShowsItsTitleAndScreen)
{
    struct Case {
        const char* label;
        const char* title;
        // The screen types differ by row, so each row carries its own qobject_cast as a predicate.
        // The cast gives null for a screen of another type.
        std::function<bool(QWidget*)> isScreen;
    };
    // Dashboard comes last because the shell opens on it: by then the click really has to change
    // the section and clear the title left by Setup.
    const Case cases[] = {
        {"Register", "Pupil Registration", [](QWidget* w) { return qobject_cast<RegistrationScreen*>(w) != nullptr; }},
        {"Marks", "Marks Entry", [](QWidget* w) { return qobject_cast<MarksEntryScreen*>(w) != nullptr; }},
        {"Report", "Exam Report", [](QWidget* w) { return qobject_cast<ReportScreen*>(w) != nullptr; }},
        {"Analysis", "Exam Analysis", [](QWidget* w) { return qobject_cast<AnalysisScreen*>(w) != nullptr; }},
        {"Setup", "System Setup", [](QWidget* w) { return qobject_cast<SettingsScreen*>(w) != nullptr; }},
        {"Dashboard", "", [](QWidget* w) { return qobject_cast<DashboardScreen*>(w) != nullptr; }},
    };
    auto shell = openShell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        click(shell.get(), c.label);
        EXPECT_EQ(shell->title(), QString::fromUtf8(c.title));
        // An empty title means no title bar. For Dashboard the right side is false, so nothing may
        // be shown under the empty name; for the other rows the title must be visible.
        EXPECT_EQ(showsControl(shell.get(), QString::fromUtf8(c.title)), *c.title != '\0');
        EXPECT_TRUE(c.isScreen(shell->currentScreen()));
        EXPECT_TRUE(shell->currentScreen()->isVisible());
        EXPECT_TRUE(findControl<QToolButton>(shell.get(), QString::fromUtf8(c.label))->isChecked());
    }
}

TEST_F(MainShellTest, aSectionsScreenIsMadeAfreshEachTime)
{
    auto shell = openShell();
    click(shell.get(), "Marks");
    // A QPointer turns null when its object is deleted, so the old screen's end can be observed
    // without touching a dangling pointer.
    QPointer<QWidget> firstMarks = shell->currentScreen();
    click(shell.get(), "Report");
    click(shell.get(), "Marks");
    // Sound whether or not the old screen has been deleted by now: if it has, data() is null,
    // which differs from the new screen too.
    EXPECT_NE(shell->currentScreen(), firstMarks.data());
    // An object released with deleteLater() goes only when its DeferredDelete event is handled.
    // The test does not return to an event loop here, so the pending events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstMarks.isNull());  // the old screen is gone, with whatever it held
    EXPECT_EQ(shell->findChildren<MarksEntryScreen*>().size(), 1);
    QWidget* shown = shell->currentScreen();
    click(shell.get(), "Marks");  // choosing the section already shown keeps its screen
    EXPECT_EQ(shell->currentScreen(), shown);
}

// Marks and Report open on the class the user last chose in either, when the user
// comes back from another section; a class deleted meanwhile gives way to the first.
TEST_F(MainShellTest, marksAndReportKeepTheChosenClassAcrossSections)
{
    TestSchool school;
    std::map<QString, qint64> ids;
    for (const char* name : {"Standard V", "Standard VI", "Standard VII"}) {
        // The class is added to the map before its pupil is made, so ids.size() is 1, 2 and 3 in
        // turn and gives each pupil a different number. One pupil in each class is what lets the
        // row count below show that the list is limited to the chosen class.
        ids[QString::fromUtf8(name)] = school.addClass(QString::fromUtf8(name), {QStringLiteral("A")}, {50});
        school.addPupil(qint64(ids.size()), QStringLiteral("Pupil"), QString::fromUtf8(name).remove(QLatin1Char(' ')),
                        QString::fromUtf8(name));
    }
    auto shell = openShell();
    // The class each section shows when it is opened from the rail.
    const auto marksClass = [&] {
        click(shell.get(), "Marks");
        auto* marks = qobject_cast<MarksEntryScreen*>(shell->currentScreen());
        // Waits for the list to load before the choice and the rows are read. The null check makes
        // a screen of the wrong type fail the wait instead of being dereferenced in it.
        EXPECT_TRUE(spinUntil([marks] { return marks && !marks->isLoading(); }));
        QComboBox* choice = shownControl<QComboBox>(marks, QStringLiteral("Class"));
        // The list shows that class's pupil alone.
        EXPECT_EQ(marks->listView()->model()->rowCount(), 1);
        return choice ? choice->currentText() : QString();
    };
    const auto reportClass = [&] {
        click(shell.get(), "Report");
        auto* report = qobject_cast<ReportScreen*>(shell->currentScreen());
        EXPECT_TRUE(spinUntil([report] { return report && !report->isLoading(); }));
        QComboBox* choice = shownControl<QComboBox>(report, QStringLiteral("Class"));
        // Compares the class the report is built for with the one its box displays, so a restored
        // choice that reached only one of them fails.
        EXPECT_EQ(report->state().className(), choice ? choice->currentText() : QString());
        return choice ? choice->currentText() : QString();
    };
    // Acts on whichever section is open, so it must follow marksClass() or reportClass(), which
    // leave a loaded screen behind. It checks that the shell learns of the choice at once, since
    // the screen holding the box is gone after the next change of section.
    const auto choose = [&](const QString& name) {
        auto* choice = shownControl<QComboBox>(shell->currentScreen(), QStringLiteral("Class"));
        ASSERT_NE(choice, nullptr);
        choice->setCurrentIndex(choice->findText(name));
        EXPECT_EQ(shell->chosenClassId(), ids[name]);
    };

    EXPECT_EQ(marksClass(), QStringLiteral("Standard V"));  // nothing chosen yet: the first
    // The choice passes both ways: VI chosen in Marks comes back in Marks and in Report, then VII
    // chosen in Report comes back in both. The visits to Dashboard and Setup make sure the class
    // survives a section that has no part in the choice.
    choose(QStringLiteral("Standard VI"));
    click(shell.get(), "Dashboard");
    EXPECT_EQ(marksClass(), QStringLiteral("Standard VI"));
    EXPECT_EQ(reportClass(), QStringLiteral("Standard VI"));
    choose(QStringLiteral("Standard VII"));
    click(shell.get(), "Setup");
    EXPECT_EQ(marksClass(), QStringLiteral("Standard VII"));
    EXPECT_EQ(reportClass(), QStringLiteral("Standard VII"));

    // Leaves the class screens before deleting, so the next visit has to deal with a remembered id
    // that no longer exists. The fallback is Standard V, the first class left, and not Standard
    // VI, which was chosen earlier.
    click(shell.get(), "Dashboard");
    SchoolStructure::deleteClass(ids[QStringLiteral("Standard VII")]);
    EXPECT_EQ(reportClass(), QStringLiteral("Standard V"));
    EXPECT_EQ(marksClass(), QStringLiteral("Standard V"));
}

TEST_F(MainShellTest, footerShowsTheDaysLeftInGreyAboveFiveAndRedOtherwise)
{
    struct Case {
        int loggedInDaysAgo;
        const char* line;
        bool red;
    };
    // The limit is the login banner's: 24 days ago leaves 6, still grey, and 25 leaves 5, already
    // red. The last row covers the singular "1 day".
    const Case cases[] = {{0, "30 days", false}, {24, "6 days", false}, {25, "5 days", true}, {29, "1 day", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The clock goes back for the stamp only and returns to kNow before the shell opens, so
        // the shell counts the days from kNow.
        Clock::set(kNow.addDays(-c.loggedInDaysAgo));
        LoginService::saveLoginTimestamp();
        Clock::set(kNow);
        auto shell = openShell();
        auto* line = findControl<QLabel>(shell.get(), QString::fromUtf8(c.line));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(shell->days(), 30 - c.loggedInDaysAgo);
        EXPECT_TRUE(line->styleSheet().contains((c.red ? Theme::danger() : Theme::grey()).name()));
    }
}

TEST_F(MainShellTest, anUnreadableStoreLeavesThirtyDays)
{
    // The login saved in SetUp() goes with the table. For the same failure the login screen falls
    // back to 0 days, while the shell falls back to a full 30.
    RecordsFile::connection().exec(QStringLiteral("DROP TABLE school_profile"));
    auto shell = openShell();
    EXPECT_EQ(shell->days(), 30);
    EXPECT_TRUE(showsControl(shell.get(), QStringLiteral("30 days")));
}

TEST_F(MainShellTest, logoutAsksFirstThenClearsTheLoginAndCallsBack)
{
    auto shell = openShell();
    // The first pass answers no, and both the callback count and the stamp must be unchanged. The
    // second answers yes: the stamp is cleared as well as the callback made, so a later start
    // would find the login expired.
    MessageBox::setNextAnswer(false);
    click(shell.get(), "Logout");
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Logout"));
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("You will need to enter the app password to login again."));
    EXPECT_EQ(m_logouts, 0);
    EXPECT_EQ(storedLogin(), QStringLiteral("2026-06-01T10:00:00.000"));

    MessageBox::setNextAnswer(true);
    click(shell.get(), "Logout");
    EXPECT_EQ(m_logouts, 1);
    EXPECT_EQ(storedLogin(), QString());
    EXPECT_TRUE(LoginService::isLoginExpired());
}

TEST_F(MainShellTest, logoutDialogHasCancelAndARedLogoutButton)
{
    auto shell = openShell();
    QStringList buttons;
    QString style;
    // Works on the real message box instead of a preset answer, because the buttons and their
    // styling are what is tested. The texts are copied out while the box is open and compared
    // after it has closed.
    whenModalOpens<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        style = findControl<QPushButton>(box, QStringLiteral("Logout"))->styleSheet();
        box->reject();  // dismissed: same as "Cancel"
    });
    click(shell.get(), "Logout");
    // Sorted so that the check does not depend on the order in which the box lists its buttons.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Logout")}));
    EXPECT_TRUE(style.contains(Theme::danger().name()));
    EXPECT_EQ(m_logouts, 0);
    EXPECT_FALSE(LoginService::isLoginExpired());
}

TEST_F(MainShellTest, aFailedLogoutKeepsTheShell)
{
    auto shell = openShell();
    // Dropped after the shell has opened, so the failure falls on clearing the stamp. The answer
    // is yes, so a count of 0 means that the failed clearing held the callback back, not that the
    // user cancelled.
    RecordsFile::connection().exec(QStringLiteral("DROP TABLE school_profile"));
    MessageBox::setNextAnswer(true);
    click(shell.get(), "Logout");
    EXPECT_EQ(m_logouts, 0);
}

TEST_F(MainShellTest, pwdChangesThePasswordWithoutRenewingTheLogin)
{
    LoginService::updateAppPassword(QStringLiteral("old pass"));
    // Three days on, a renewed login would be stamped 4 June. The stamp still reading 1 June at
    // the end shows that changing the password left it alone.
    Clock::set(kNow.addDays(3));
    auto shell = openShell();
    QStringList errors;
    whenModalOpens<ChangePasswordDialog>([&errors](ChangePasswordDialog* dialog) {
        // Clears the field before typing, because keyClicks adds to what is there: without it the
        // second confirmation would become "new pasnew pass".
        auto type = [dialog](const char* name, const char* text) {
            auto* field = findControl<QLineEdit>(dialog, QString::fromUtf8(name));
            field->clear();
            QTest::keyClicks(field, QString::fromUtf8(text));
        };
        auto* change = findControl<QPushButton>(dialog, QStringLiteral("Change"));
        // One dialog takes three attempts: nothing filled in, a confirmation one letter short,
        // then a matching one. The first two must leave it open for the next attempt, and their
        // messages are collected in order; the third succeeds and closes it.
        QTest::mouseClick(change, Qt::LeftButton);
        errors << dialog->errorText();
        type("Current Password", "old pass");
        type("New Password", "new pass");
        type("Confirm New Password", "new pas");
        QTest::mouseClick(change, Qt::LeftButton);
        errors << dialog->errorText();
        type("Confirm New Password", "new pass");
        QTest::mouseClick(change, Qt::LeftButton);
    });
    click(shell.get(), "Pwd");
    EXPECT_EQ(errors, (QStringList{QStringLiteral("Fill all fields"), QStringLiteral("Passwords do not match")}));
    EXPECT_EQ(Notice::current(shell.get()), QStringLiteral("App password changed"));
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("new pass")));
    EXPECT_EQ(storedLogin(), QStringLiteral("2026-06-01T10:00:00.000"));
    EXPECT_EQ(m_logouts, 0);
}

TEST_F(MainShellTest, helpShowsNameVersionAndTheHowTo)
{
    auto shell = openShell();
    QStringList shown;
    bool hasLicenses = false;
    // Only the names that are really shown are collected, in a fixed order, so a failed comparison
    // prints what was there and makes the missing one plain.
    whenModalOpens<HelpDialog>([&](HelpDialog* dialog) {
        for (const char* name : {"KALVO", "Examination Records System", "Help text"})
            if (showsControl(dialog, QString::fromUtf8(name)))
                shown << QString::fromUtf8(name);
        if (showsControl(dialog, HelpDialog::versionText()))
            shown << HelpDialog::versionText();
        hasLicenses = showsControl(dialog, QStringLiteral("View licenses"));
        QTest::mouseClick(findControl<QPushButton>(dialog, QStringLiteral("Close")), Qt::LeftButton);
    });
    click(shell.get(), "Help");
    // The version is spelled out here as well as taken from versionText(), so a new version number
    // needs this text changed too.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("KALVO"), QStringLiteral("Examination Records System"),
                                  QStringLiteral("Help text"), QStringLiteral("Version 1.0.0")}));
    EXPECT_TRUE(hasLicenses);
}

// The help is a guide to the school's year in the window's own words: it covers the
// year from the first start to promotion, and every section, tab and button it names
// is one the window shows under that name. Nothing it names is gone or renamed.
TEST_F(MainShellTest, helpTellsTheYearInTheNamesTheWindowShows)
{
    const QString help = HelpDialog::helpText();
    for (const char* topic : {"recovery code", "Close Exam\u2026", "History", "Analysis", "Remarks", "Promote Pupils",
                              "Undo Promotion", "Back Up Now", "Save Backup As\u2026", "USB stick"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(topic))) << topic;
    // Names of sections and tabs that do not exist.
    for (const char* gone : {"Settings", "Backup tab", "SMTP email in"})
        EXPECT_FALSE(help.contains(QString::fromUtf8(gone))) << gone;

    // Every control the help names, as the window names it.
    const QStringList named = {"Dashboard",
                               "Register",
                               "Marks",
                               "Report",
                               "Analysis",
                               "Setup",
                               "Logout",
                               "Import\u2026",
                               "Former Pupils\u2026",
                               "Grid",
                               "Close Exam\u2026",
                               "History",
                               "Class Summary",
                               "Report Cards",
                               "Save All Classes\u2026",
                               "Exam",
                               "Whole School",
                               "Promote",
                               "Undo Promotion",
                               "Back Up Now",
                               "Save Backup As\u2026",
                               "Restore",
                               "Clear All Pupil Data"};
    const QStringList tabs = {"School Profile", "Classes",        "Streams",        "Subjects",
                              "Remarks",        "Backup & Email", "Promote Pupils", "Year"};
    // Gathers every name met while walking through all the sections. Screens exist only while
    // their section is open, so the names have to be collected on the way and checked at the end.
    // Names met twice do no harm.
    QStringList seen;
    auto shell = openShell();
    for (int section = 0; section < MainShell::kSectionCount; ++section) {
        shell->select(section);
        QWidget* screen = shell->currentScreen();
        // Searches from the shell and not from the screen, so the rail's own buttons, such as
        // Logout, are included.
        for (QWidget* widget : shell->findChildren<QWidget*>())
            seen << widget->accessibleName();
        // A choice in a list ("Whole School") is named by its item.
        for (QComboBox* box : shell->findChildren<QComboBox*>())
            for (int i = 0; i < box->count(); ++i)
                seen << box->itemText(i);
        // Setup needs a second walk, through its tabs. A tab is not a widget, so its name comes
        // from the tab bar, and the content is searched after the tab has been made current.
        if (auto* settings = qobject_cast<SettingsScreen*>(screen)) {
            auto* bar = settings->findChild<QTabBar*>();
            ASSERT_NE(bar, nullptr);
            for (int tab = 0; tab < bar->count(); ++tab) {
                seen << bar->accessibleTabName(tab);
                settings->setCurrentTab(tab);
                for (QWidget* widget : settings->currentContent()->findChildren<QWidget*>())
                    seen << widget->accessibleName();
            }
        }
    }
    // Checked both ways: the help must still mention the name, and the window must still use it.
    // The help is searched for the name anywhere in its text, while a control must match it
    // exactly, so "Promote" needs a control called just that and is not met by "Promote Pupils".
    for (const QString& name : named) {
        EXPECT_TRUE(help.contains(name)) << name.toStdString();
        EXPECT_TRUE(seen.contains(name)) << "the help names \"" << name.toStdString()
                                         << "\", which no control is called";
    }
    for (const QString& tab : tabs) {
        EXPECT_TRUE(help.contains(tab)) << tab.toStdString();
        EXPECT_TRUE(seen.contains(tab)) << tab.toStdString();
    }
}

TEST_F(MainShellTest, aboutShowsTheLogoNameTheTeamsContactsAndTheRecordsFile)
{
    auto shell = openShell();
    QString title;
    QStringList labels;
    whenModalOpens<AboutDialog>([&](AboutDialog* dialog) {
        title = dialog->windowTitle();
        // Only labels ending in a colon are captions, which keeps the logo, the name and the
        // values out of the list. Their order matters in the comparison below.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().endsWith(QLatin1Char(':')))
                labels << label->text();
        EXPECT_TRUE(showsControl(dialog, QStringLiteral("KALVO logo")));
        EXPECT_TRUE(showsControl(dialog, QStringLiteral("Examination Records System")));
        for (const auto& [label, value] : AboutDialog::contacts())
            EXPECT_TRUE(showsControl(dialog, value)) << qPrintable(label);
        // Below the contacts, the folder whose records this start opened.
        EXPECT_TRUE(showsControl(dialog, QDir::toNativeSeparators(RecordsFile::databasesDirectory())));
        // Where the data lives: the full path of the records file this process uses.
        EXPECT_TRUE(showsControl(dialog, QDir::toNativeSeparators(RecordsFile::databasePath())));
        // Closes the dialog so that the click on About can return and the collected texts can be
        // compared.
        QTest::mouseClick(findControl<QPushButton>(dialog, QStringLiteral("OK")), Qt::LeftButton);
    });
    click(shell.get(), "About");
    EXPECT_EQ(title, QStringLiteral("About KALVO"));
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Developer:"), QStringLiteral("Contact:"), QStringLiteral("Email:"),
                                   QStringLiteral("GitHub:"), QStringLiteral("LinkedIn:"),
                                   QStringLiteral("Records folder:"), QStringLiteral("Records file:")}));
    // The dialog was compared with contacts() itself, so this separately requires each entry to
    // have a value.
    for (const auto& [label, value] : AboutDialog::contacts())
        EXPECT_FALSE(value.isEmpty()) << qPrintable(label);
}

}  // namespace
