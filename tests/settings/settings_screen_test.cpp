/*
 * Checks how the settings screen switches between its tabs. The screen keeps one content widget at
 * a time: choosing a tab, through the tab bar or setCurrentTab, destroys the old widget and builds
 * the new one from the stored data. Pointers from currentContent therefore last only until the
 * next switch.
 */
#include "screen_helpers.h"
#include "school/school_structure.h"
#include "screens/setup/backup_tab.h"
#include "screens/setup/classes_tab.h"
#include "screens/setup/profile_tab.h"
#include "screens/setup/settings_screen.h"
#include "screens/setup/streams_tab.h"
#include "screens/setup/subjects_tab.h"
#include "temp_database.h"

#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

class SettingsScreenTest : public ::testing::Test {
protected:
    TempDatabase m_temp;
};

TEST_F(SettingsScreenTest, EightTabsStartingOnTheProfile)
{
    SettingsScreen screen;
    auto* tabs = findControl<QTabBar>(&screen, QStringLiteral("Setup tabs"));
    ASSERT_NE(tabs, nullptr);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->accessibleTabName(i);
    EXPECT_EQ(titles,
              QStringList({QStringLiteral("School Profile"), QStringLiteral("Classes"), QStringLiteral("Streams"),
                           QStringLiteral("Subjects"), QStringLiteral("Backup & Email"),
                           QStringLiteral("Promote Pupils"), QStringLiteral("Remarks"), QStringLiteral("Year")}));
    EXPECT_TRUE(tabs->usesScrollButtons());
    EXPECT_EQ(screen.currentTab(), 0);
    EXPECT_NE(qobject_cast<ProfileTab*>(screen.currentContent()), nullptr);
    // The shell's title bar names the section: the screen does not say it a second time.
    bool heading = false;
    for (QLabel* label : screen.findChildren<QLabel*>())
        heading = heading || label->text() == QStringLiteral("System Setup");
    EXPECT_FALSE(heading);
}

TEST_F(SettingsScreenTest, ChoosingATabBuildsItAfreshAndDropsTheOldOne)
{
    SettingsScreen screen;
    auto* tabs = screen.findChild<QTabBar*>();
    // QPointer turns null when its widget is destroyed. It is checked right after the switch, with
    // no event loop run in between, so the old tab has to be deleted at once and not with
    // deleteLater.
    QPointer<QWidget> profile = screen.currentContent();
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(profile.isNull());
    EXPECT_NE(qobject_cast<ClassesTab*>(screen.currentContent()), nullptr);
    tabs->setCurrentIndex(2);
    EXPECT_NE(qobject_cast<StreamsTab*>(screen.currentContent()), nullptr);
    tabs->setCurrentIndex(3);
    EXPECT_NE(qobject_cast<SubjectsTab*>(screen.currentContent()), nullptr);
    tabs->setCurrentIndex(4);
    EXPECT_NE(qobject_cast<BackupTab*>(screen.currentContent()), nullptr);
    // A sum of 0 means that none of the four earlier tabs lives on hidden inside the screen.
    EXPECT_EQ(screen.findChildren<ClassesTab*>().size() + screen.findChildren<StreamsTab*>().size() +
                  screen.findChildren<SubjectsTab*>().size() + screen.findChildren<ProfileTab*>().size(),
              0);
}

TEST_F(SettingsScreenTest, AChangeOnOneTabIsSeenWhenAnotherIsShown)
{
    SettingsScreen screen;
    screen.setCurrentTab(2);
    auto* streams = qobject_cast<StreamsTab*>(screen.currentContent());
    ASSERT_NE(streams, nullptr);
    EXPECT_EQ(streams->streams().size(), 2u);

    // Added through the service, so the open tab is not told. Going to tab 1 and back makes the
    // screen build the streams tab again, and that one reads three streams.
    SchoolStructure::addStream(streams->selectedClass(), QStringLiteral("C"));
    screen.setCurrentTab(1);
    screen.setCurrentTab(2);
    // The earlier pointer belongs to a destroyed tab and has to be fetched again.
    streams = qobject_cast<StreamsTab*>(screen.currentContent());
    ASSERT_NE(streams, nullptr);
    EXPECT_EQ(streams->streams().size(), 3u);
}

}  // namespace
