/*
 * Works the change password dialog as a user does, with key presses and mouse clicks on controls
 * found by name. Each test starts with "old pass" stored and the dialog on screen, fills the
 * fields, presses a button, and then looks at the dialog's state, its texts, or what LoginService
 * now accepts. Asking the service as well as the dialog shows whether a password really changed or
 * only the window closed.
 */
#include "screen_helpers.h"

#include "access/login_service.h"
#include "platform/app_settings.h"
#include "screens/login/change_password_dialog.h"
#include "store/records_file.h"
#include "temp_database.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ChangePasswordDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(AppSettings::filePath());
        // The dialog is a member, so it is built before SetUp runs; the password is stored after
        // that but before the dialog is shown.
        LoginService::updateAppPassword(QStringLiteral("old pass"));
        m_dialog.show();
    }
    void TearDown() override { QFile::remove(AppSettings::filePath()); }

    QLineEdit* field(const char* name) { return findControl<QLineEdit>(&m_dialog, QString::fromUtf8(name)); }

    // Types the three texts (replacing what the fields held) and presses "Change".
    void change(const char* current, const char* fresh, const char* confirmation)
    {
        const std::pair<const char*, const char*> entries[] = {
            {"Current Password", current}, {"New Password", fresh}, {"Confirm New Password", confirmation}};
        for (const auto& [name, text] : entries) {
            // keyClicks adds to the text already there. Two steps in a row type "wrong", and
            // without clearing, the second would leave "wrongwrong" in the field.
            field(name)->clear();
            QTest::keyClicks(field(name), QString::fromUtf8(text));
        }
        QTest::mouseClick(findControl<QPushButton>(&m_dialog, QStringLiteral("Change")), Qt::LeftButton);
    }

    // Declared before the dialog so that it is built first and destroyed last, which keeps the
    // database in place for the dialog's whole life.
    TempDatabase m_database;
    ChangePasswordDialog m_dialog;
};

TEST_F(ChangePasswordDialogTest, hasThreeMaskedFieldsAndTwoButtons)
{
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Change App Password"));
    for (const char* name : {"Current Password", "New Password", "Confirm New Password"}) {
        SCOPED_TRACE(name);
        // ASSERT rather than EXPECT, since the next lines call through the pointer.
        ASSERT_NE(field(name), nullptr);
        EXPECT_EQ(field(name)->echoMode(), QLineEdit::Password);
        // The field is passed to its own style so that a style sheet applied to it counts too. The
        // hint is the Unicode number of the masking character, here the bullet.
        EXPECT_EQ(field(name)->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field(name)), 0x2022);
    }
    EXPECT_NE(findControl<QPushButton>(&m_dialog, QStringLiteral("Cancel")), nullptr);
    EXPECT_NE(findControl<QPushButton>(&m_dialog, QStringLiteral("Change")), nullptr);
    EXPECT_EQ(m_dialog.errorText(), QString());
}

TEST_F(ChangePasswordDialogTest, messagesComeInOrderUntilTheChangeGoesThrough)
{
    struct Step {
        const char* current;
        const char* fresh;
        const char* confirmation;
        const char* error;
    };
    // The same dialog goes through the rows one after another, each getting closer to a valid
    // entry: the third fills the last empty field, the fourth corrects the current password, and
    // the call after the loop corrects the confirmation.
    const Step steps[] = {
        {"", "", "", "Fill all fields"},
        {"wrong", "new pass", "", "Fill all fields"},
        {"wrong", "new pass", "other pass", "Current password is incorrect"},
        {"old pass", "new pass", "other pass", "Passwords do not match"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.error);
        change(step.current, step.fresh, step.confirmation);
        EXPECT_EQ(m_dialog.errorText(), QString::fromUtf8(step.error));
        EXPECT_TRUE(showsControl(&m_dialog, QString::fromUtf8(step.error)));
        EXPECT_TRUE(m_dialog.isVisible());  // stays open
        EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("old pass")));
    }
    change("old pass", "new pass", "new pass");
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("new pass")));
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("old pass")));
}

TEST_F(ChangePasswordDialogTest, cancelChangesNothing)
{
    // The three entries would be accepted if "Change" were pressed, so only the choice of "Cancel"
    // can account for the password staying as it was.
    QTest::keyClicks(field("Current Password"), QStringLiteral("old pass"));
    QTest::keyClicks(field("New Password"), QStringLiteral("new pass"));
    QTest::keyClicks(field("Confirm New Password"), QStringLiteral("new pass"));
    QTest::mouseClick(findControl<QPushButton>(&m_dialog, QStringLiteral("Cancel")), Qt::LeftButton);
    EXPECT_FALSE(m_dialog.isVisible());
    // Rejected is also the result a QDialog starts with, so it proves little without the
    // visibility check before it.
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("old pass")));
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("new pass")));
}

TEST_F(ChangePasswordDialogTest, aStoreFailureKeepsTheDialogOpenAndSaysWhy)
{
    // With the table gone the profile can be neither read nor written, so valid entries still end
    // in a failure from the store.
    RecordsFile::connection().exec(QStringLiteral("DROP TABLE school_profile"));
    change("old pass", "new pass", "new pass");
    EXPECT_TRUE(m_dialog.isVisible());
    // Compares only up to the opening bracket, leaving the detail that follows it free to vary;
    // the whole text is printed if the check fails.
    EXPECT_TRUE(m_dialog.errorText().startsWith(
        QStringLiteral("The password was not changed\nThe records file reported a problem (")))
        << qPrintable(m_dialog.errorText());
    EXPECT_FALSE(m_dialog.errorText().contains(QStringLiteral("new pass")));
}

TEST_F(ChangePasswordDialogTest, noErrorOrNoticeTextHoldsAPassword)
{
    // The mismatch brings up an error while all three fields still hold passwords.
    change("old pass", "new pass", "other pass");
    // findChildren goes through nested widgets and returns hidden labels as well as visible ones.
    for (QLabel* label : m_dialog.findChildren<QLabel*>()) {
        EXPECT_FALSE(label->text().contains(QStringLiteral("pass ")) ||
                     label->text().contains(QStringLiteral("old pass")))
            << qPrintable(label->text());
    }
}

}  // namespace
