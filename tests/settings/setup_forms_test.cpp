/*
 * Shows real widgets at fixed sizes and works them with key presses and scrolling, then checks
 * both the stored result and the geometry on screen. Key presses depend on focus, so a window is
 * shown and made active before keyIn is called. Geometry is read only after processEvents has let
 * the layout settle, and positions are mapped to the window so that they can be compared.
 */
#include "access/login_service.h"
#include "app/main_shell.h"
#include "screen_helpers.h"
#include "screens/setup/class_dialog.h"
#include "screens/setup/profile_tab.h"
#include "screens/setup/settings_screen.h"
#include "store/profile_store.h"
#include "temp_database.h"
#include "ui/notice.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

// The Setup forms as a user meets them: the profile saved from the keyboard, Save All
// away from the destructive button, a refusal in a class dialog read whole, and the
// section's name written once.
namespace {

class SetupForms : public ::testing::Test {
protected:
    TempDatabase m_db;

    static void keepShot(QWidget* widget, const QString& name)
    {
        // Without KALVO_KEEP_SCREENSHOTS this does nothing. The folder it names must exist
        // already, as saving a pixmap creates none.
        if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty())
            widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    static void keyIn(QWidget* widget, Qt::Key key)
    {
        widget->setFocus(Qt::TabFocusReason);
        // A focus change may need events to run first. ASSERT leaves only this helper, so after a
        // failure here the calling test still goes on.
        ASSERT_TRUE(spinUntil([widget] { return widget->hasFocus(); }));
        // The key goes to whichever widget has the focus, as from a real keyboard, and not
        // straight to `widget`.
        QTest::keyClick(QApplication::focusWidget(), key);
    }
};

TEST_F(SetupForms, TheProfileSavesOnEnterInAnyOneLineFieldAndTheAddressTakesLineBreaks)
{
    ProfileTab tab;
    tab.resize(1100, 640);
    tab.show();
    // A widget reports hasFocus only within the active window, so keyIn would wait in vain without
    // this.
    QApplication::setActiveWindow(&tab);
    const QString storedAddress = ProfileStore::first()->address;

    findControl<QLineEdit>(&tab, QStringLiteral("School Name"))->setText(QStringLiteral("MWANGAZA PRIMARY SCHOOL"));
    auto* address = findControl<QPlainTextEdit>(&tab, QStringLiteral("Address"));
    // With the cursor at the end the break is appended, which is what the expected text, stored
    // address plus one newline, relies on.
    address->moveCursor(QTextCursor::End);
    keyIn(address, Qt::Key_Return);
    EXPECT_EQ(address->toPlainText(), storedAddress + QLatin1Char('\n')) << "Enter types a line break there";
    // The name typed above is still unsaved, so Return in the address did not trigger a save.
    EXPECT_EQ(ProfileStore::first()->school_name, QStringLiteral("ST.KELWIN NURSERY AND PRIMARY SCHOOL"));

    keyIn(findControl<QLineEdit>(&tab, QStringLiteral("Phone")), Qt::Key_Return);
    EXPECT_EQ(ProfileStore::first()->school_name, QStringLiteral("MWANGAZA PRIMARY SCHOOL"));
    EXPECT_EQ(Notice::current(&tab), QStringLiteral("School profile saved"));

    // The masked fields save too: a new app password typed and Enter pressed logs in.
    auto* password = findControl<QLineEdit>(&tab, QStringLiteral("App Password"));
    password->setText(QStringLiteral("kalvo-2026"));
    // Key_Enter is the key on the number pad, Key_Return the main one used above; both have to
    // save.
    keyIn(password, Qt::Key_Enter);
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("kalvo-2026")));
}

TEST_F(SetupForms, SaveAllStaysInViewAndAwayFromClearingEveryPupil)
{
    ProfileTab tab;
    // Low enough that the page has to scroll; in a taller window both buttons could be in view at
    // once.
    tab.resize(1100, 640);
    tab.show();
    QApplication::processEvents();
    auto* save = shownControl<QPushButton>(&tab, QStringLiteral("Save All"));
    auto* clear = shownControl<QPushButton>(&tab, QStringLiteral("Clear All Pupil Data"));
    auto* page = findControl<QScrollArea>(&tab, QStringLiteral("School Profile page"));
    ASSERT_NE(save, nullptr);
    ASSERT_NE(clear, nullptr);
    ASSERT_NE(page, nullptr);
    // Gives a widget's rectangle in the tab's coordinates. The two buttons and the viewport have
    // different parents, so their own positions could not be compared.
    const auto onScreen = [&tab](QWidget* widget) { return QRect(widget->mapTo(&tab, QPoint(0, 0)), widget->size()); };
    // Taken once for both halves of the test: scrolling moves the page's content, not the
    // viewport.
    const QRect viewport = onScreen(page->viewport());
    keepShot(&tab, QStringLiteral("profile-top"));

    // At the top of the page Save All is in view and the destructive button is not.
    EXPECT_TRUE(tab.rect().contains(onScreen(save)));
    EXPECT_FALSE(viewport.intersects(onScreen(clear)));

    // Scrolled to the Danger Zone, Save All is still where it was, above the page.
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    QApplication::processEvents();
    keepShot(&tab, QStringLiteral("profile-bottom"));
    EXPECT_TRUE(viewport.contains(onScreen(clear)));
    EXPECT_TRUE(tab.rect().contains(onScreen(save)));
    // Save All lies outside the scrolled area, so it cannot move with the page.
    EXPECT_LE(onScreen(save).bottom(), viewport.top());
    EXPECT_GT(onScreen(clear).top() - onScreen(save).bottom(), 200) << "the two buttons stand far apart";
}

TEST_F(SetupForms, ADateTheClassDialogRefusesIsShownWhole)
{
    ClassDialog dialog({QStringLiteral("Standard VII"), QStringLiteral("TERMINAL EXAMINATION"), QStringLiteral("2026"),
                        1, QString(), QString()});
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    auto* closing = findControl<QLineEdit>(&dialog, QStringLiteral("Closing Date"));
    // Neither the day nor the month exists, so the dialog has to refuse it.
    closing->setText(QStringLiteral("40/13/2026"));
    keyIn(closing, Qt::Key_Return);  // Enter presses "Save"
    QApplication::processEvents();
    ASSERT_TRUE(dialog.isVisible()) << "the refusal keeps the dialog open";
    const QString refusal = dialog.message();
    ASSERT_TRUE(refusal.startsWith(QStringLiteral("Write the closing date as day/month/year")))
        << refusal.toStdString();
    QLabel* line = nullptr;
    // Looks for the label by the complete message; one that held a shortened text would not match
    // and `line` would stay null.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == refusal)
            line = label;
    }
    ASSERT_NE(line, nullptr);
    keepShot(&dialog, QStringLiteral("edit-class-date-refused"));
    // The line has the height its words need at its width: none of it is cut off.
    EXPECT_TRUE(line->wordWrap());
    EXPECT_GE(line->height(), line->heightForWidth(line->width()))
        << line->height() << " < " << line->heightForWidth(line->width()) << " at width " << line->width();
    // A label of the right height could still reach past the dialog's edge, so its place is
    // checked as well.
    EXPECT_TRUE(dialog.rect().contains(QRect(line->mapTo(&dialog, QPoint(0, 0)), line->size())));
}

TEST_F(SetupForms, TheSetupSectionIsNamedOnce)
{
    MainShell shell([] {});
    shell.resize(1350, 720);
    shell.show();
    shell.select(MainShell::kSetup);
    QApplication::processEvents();
    EXPECT_EQ(shell.title(), QStringLiteral("System Setup"));
    int shown = 0;
    // Each visible label with this text adds true, which counts as 1. The shell has been shown, so
    // isVisible can be used directly.
    for (QLabel* label : shell.findChildren<QLabel*>())
        shown += label->isVisible() && label->text() == QStringLiteral("System Setup");
    EXPECT_EQ(shown, 1);
    keepShot(&shell, QStringLiteral("setup-profile"));
}

}  // namespace
