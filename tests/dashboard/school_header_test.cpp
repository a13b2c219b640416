#include "screen_helpers.h"

#include "access/login_service.h"
#include "app/kalvo_app.h"
#include "app/main_shell.h"
#include "app/main_window.h"
#include "backup/backup_service.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/setup/profile_tab.h"
#include "screens/setup/settings_screen.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "temp_database.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

// The dashboard heads its page with the school's own name, address and telephone
// from the profile, so a school that saved its profile sees itself after a restart.
namespace {

// Keeps a picture of the widget when KALVO_KEEP_SCREENSHOTS names a folder.
void keepShot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QStringList shownTexts(QWidget* root)
{
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root))
            texts << label->text();
    }
    return texts;
}

class SchoolHeader : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(AppSettings::filePath());
        Clock::set(QDateTime(QDate(2026, 2, 2), QTime(9, 0)));
        LoginService::updateAppPassword(QStringLiteral("Mwangaza 2026"));
        LoginService::saveLoginTimestamp();
    }
    void TearDown() override { QFile::remove(AppSettings::filePath()); }

    static void type(QWidget* root, const QString& field, const QString& text)
    {
        auto* line = findControl<QLineEdit>(root, field);
        ASSERT_NE(line, nullptr) << field.toStdString();
        line->setText(text);
    }

    TempDatabase m_db;
};

TEST_F(SchoolHeader, showsTheProfilesSchoolAfterARestartAndAfterARestore)
{
    // Saved as the school types it on the School Profile tab...
    {
        ProfileTab tab;
        tab.show();
        type(&tab, QStringLiteral("School Name"), QStringLiteral("MWANGAZA PRIMARY SCHOOL"));
        findControl<QPlainTextEdit>(&tab, QStringLiteral("Address"))
            ->setPlainText(QStringLiteral("P.O. BOX 120, MOSHI\nKILIMANJARO"));
        type(&tab, QStringLiteral("Phone"), QStringLiteral("0755 100200"));
        press(&tab, QStringLiteral("Save All"));
    }
    const QString backup = BackupService::createBackupFile();
    RecordsFile::close();  // the program closed and started again

    MainWindow window;
    window.resize(1366, 768);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.root()->state() == KalvoApp::State::LoggedIn; }));
    auto* shell = qobject_cast<MainShell*>(window.root()->currentPage());
    ASSERT_NE(shell, nullptr);
    auto* dashboard = qobject_cast<DashboardScreen*>(shell->currentScreen());
    ASSERT_NE(dashboard, nullptr);
    QApplication::processEvents();
    keepShot(&window, QStringLiteral("dashboard-own-school"));
    QStringList texts = shownTexts(dashboard);
    EXPECT_TRUE(texts.contains(QStringLiteral("MWANGAZA PRIMARY SCHOOL")));
    EXPECT_TRUE(texts.contains(QStringLiteral("P.O. BOX 120, MOSHI")));
    EXPECT_TRUE(texts.contains(QStringLiteral("KILIMANJARO | Tel: 0755 100200")));
    EXPECT_FALSE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("KELWIN")));
    EXPECT_TRUE(showsControl(dashboard, QStringLiteral("MWANGAZA PRIMARY SCHOOL")));  // read by a screen reader too

    // A school whose name was emptied is told where it is set.
    {
        ProfileTab tab;
        type(&tab, QStringLiteral("School Name"), QString());
        press(&tab, QStringLiteral("Save All"));
    }
    dashboard->loadStats();
    EXPECT_TRUE(
        shownTexts(dashboard).contains(QStringLiteral("No school name yet: set it in Setup \u2192 School Profile")));

    // A restore from the dashboard brings the restored school's name at once.
    FileDialog::setNextFileName(backup);
    MessageBox::setNextAnswer(true);
    press(dashboard, QStringLiteral("Restore"));
    texts = shownTexts(dashboard);
    EXPECT_TRUE(texts.contains(QStringLiteral("MWANGAZA PRIMARY SCHOOL")));
}

// A school with no pupils is pointed to Setup, whose first tab says what to fill first.
TEST_F(SchoolHeader, aSchoolWithoutPupilsIsPointedToSetup)
{
    MainShell shell([] {});
    shell.resize(1366, 768);
    shell.show();
    auto* dashboard = qobject_cast<DashboardScreen*>(shell.currentScreen());
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dashboard->isLoading(); }, kPatienceMs));
    // The seeded sample school is still St. Kelwin's.
    EXPECT_TRUE(shownTexts(dashboard).contains(QStringLiteral("ST.KELWIN NURSERY AND PRIMARY SCHOOL")));
    ASSERT_TRUE(showsControl(dashboard, QStringLiteral("Open Setup")));
    QApplication::processEvents();
    keepShot(&shell, QStringLiteral("dashboard-first-start"));

    press(dashboard, QStringLiteral("Open Setup"));
    ASSERT_EQ(shell.selectedSection(), MainShell::kSetup);
    auto* settings = qobject_cast<SettingsScreen*>(shell.currentScreen());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->currentTab(), 0);
    EXPECT_TRUE(showsControl(settings, QStringLiteral("Getting started")));
    QApplication::processEvents();
    keepShot(&shell, QStringLiteral("setup-getting-started"));

    // Once a pupil is registered the note is gone.
    StudentRecord pupil;
    pupil.no = 1;
    pupil.name = QStringLiteral("Asha");
    pupil.class_name = QStringLiteral("Standard VII");
    PupilStore::insert(pupil);
    shell.select(MainShell::kDashboard);
    dashboard = qobject_cast<DashboardScreen*>(shell.currentScreen());
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dashboard->isLoading(); }, kPatienceMs));
    EXPECT_FALSE(showsControl(dashboard, QStringLiteral("Open Setup")));
}

}  // namespace
