#include "screen_helpers.h"

#include "access/login_service.h"
#include "app/kalvo_app.h"
#include "app/main_shell.h"
#include "app/main_window.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "temp_database.h"

#include <QFile>
#include <QScreen>
#include <QTest>
#include <QAbstractButton>
#include <gtest/gtest.h>
#include <memory>

// The window a school first sees fits its screen, with the footer's "Logout" and
// "Pwd" on it; it comes back where it was left; and the navigation rail stands at the
// same place on every section, so a click lands on the entry aimed at.
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(AppSettings::filePath());
        Clock::set(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        LoginService::saveLoginTimestamp();
    }
    void TearDown() override { QFile::remove(AppSettings::filePath()); }

    static std::unique_ptr<MainWindow> open()
    {
        auto window = std::make_unique<MainWindow>();
        window->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->root()->state() == KalvoApp::State::LoggedIn; }, kPatienceMs));
        QApplication::processEvents();
        return window;
    }

    static QRect onScreen(QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

    // Keeps a picture of the window when KALVO_KEEP_SCREENSHOTS names a folder, to look at
    // it as a user would (for example under xvfb-run with a 1366 x 768 screen).
    static void keepShot(QWidget* window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS");
        if (!folder.isEmpty())
            window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    TempDatabase m_database;
};

TEST_F(MainWindowTest, TheFirstWindowFitsTheScreenWithItsFooter)
{
    auto window = open();
    keepShot(window.get(), QStringLiteral("first-window"));
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->geometry())) << available.width() << "x" << available.height();
    // The preferred size where the screen allows it, never more than it offers.
    EXPECT_EQ(window->width(), std::min(1200, available.width() - 16));
    EXPECT_EQ(window->height(), std::min(800, available.height() - 48));
    for (const char* name : {"Logout", "Pwd", "Help", "About"}) {
        auto* button = findControl<QAbstractButton>(window.get(), QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_TRUE(available.contains(onScreen(button))) << name;
    }
}

TEST_F(MainWindowTest, SizeAndPlaceAreRememberedBetweenStarts)
{
    QRect left;
    {
        auto window = open();
        const QRect available = window->screen()->availableGeometry();
        window->setGeometry(available.x() + 30, available.y() + 20, 740, 530);
        QApplication::processEvents();
        left = window->geometry();
        EXPECT_TRUE(window->close());
    }
    EXPECT_FALSE(AppSettings::windowGeometry().isEmpty());
    auto again = open();
    EXPECT_EQ(again->geometry(), left);
}

TEST_F(MainWindowTest, TheRailStaysInPlaceOnEverySection)
{
    auto window = open();
    auto* shell = qobject_cast<MainShell*>(window->root()->currentPage());
    ASSERT_NE(shell, nullptr);
    const QStringList entries{"Dashboard", "Register", "Marks", "Report", "Analysis", "Setup"};
    QList<QRect> onDashboard;
    for (const QString& entry : entries)
        onDashboard << onScreen(findControl<QAbstractButton>(shell, entry));
    for (int section = 1; section < MainShell::kSectionCount; ++section) {
        SCOPED_TRACE(entries[section].toStdString());
        shell->select(section);
        QApplication::processEvents();
        keepShot(window.get(), QStringLiteral("section-%1").arg(section));
        ASSERT_FALSE(shell->title().isEmpty());
        for (int i = 0; i < entries.size(); ++i)
            EXPECT_EQ(onScreen(findControl<QAbstractButton>(shell, entries[i])), onDashboard[i])
                << entries[i].toStdString();
    }
}

}  // namespace
