/*
 * Fills a temporary database with sample pupils, then shows each screen and dialog, lets pending
 * events run and saves a picture of it under /tmp. It asserts nothing about the pictures, so they
 * are there to be looked at.
 */
#include "screens/dashboard_screen.h"
#include "screens/settings_screen.h"
#include "screens/class_dialog.h"
#include "screens/name_dialog.h"
#include "screens/profile_tab.h"
#include "services/database_service.h"
#include "temp_database.h"
#include <QApplication>
#include <QScrollArea>
#include <gtest/gtest.h>

TEST(Snapshot, Take)
{
    // Declared first so that it is destroyed last, after the settings screen below.
    TempDatabase temp;
    qint64 no = 1;
    // Only the first entry names its type; the others convert to it. Numbers run on across the
    // groups: A takes 1 to 12, B 13 to 21, and the four pupils without a grade 33 to 36.
    for (auto [g, t, n] : {std::tuple{"A", 310.0, 12}, {"B", 240.0, 9}, {"C", 170.0, 7}, {"D", 100.0, 3}, {"E", 30.0, 1}, {"", 0.0, 4}}) {
        for (int i = 0; i < n; ++i) {
            StudentRecord p; p.no = no++; p.name = "X"; p.class_name = "Standard VII"; p.total = t; p.overall_grade = g;
            DatabaseService::insert(p);
        }
    }
    {
        DashboardScreen screen; screen.resize(1100, 720); screen.show(); QApplication::processEvents();
        screen.grab().save("/tmp/kalvo_dashboard.png");
    }
    SettingsScreen settings; settings.resize(1000, 720); settings.show();
    for (int i = 0; i < 5; ++i) {
        settings.setCurrentTab(i); QApplication::processEvents(); QApplication::processEvents();
        settings.grab().save(QString("/tmp/kalvo_settings_%1.png").arg(i));
    }
    {
        ProfileTab tab; tab.resize(900, 1500); tab.show(); QApplication::processEvents();
        tab.grab().save("/tmp/kalvo_profile_full.png");
    }
    {
        ClassDialog d({"", "", ""}); d.show(); QApplication::processEvents(); d.grab().save("/tmp/kalvo_class_dialog.png");
        NameDialog n("Subject", "Maths"); n.show(); QApplication::processEvents(); n.grab().save("/tmp/kalvo_name_dialog.png");
    }
    DatabaseService::database().exec("DELETE FROM subjects; DELETE FROM streams; DELETE FROM classes");
    // The loop above ended on tab 4, so this call does change the tab.
    settings.setCurrentTab(2); QApplication::processEvents();
    settings.grab().save("/tmp/kalvo_settings_noclass.png");
    settings.setCurrentTab(1); QApplication::processEvents();
    settings.grab().save("/tmp/kalvo_settings_noclasses.png");
}
