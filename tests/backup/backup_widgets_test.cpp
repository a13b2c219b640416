/*
 * Drives the dashboard's backup bar and the setup's backup tab the way a user does, against a
 * local SMTP server. A test stores the settings, sets the clock, queues the answers for the coming
 * dialogs, clicks a button and then compares labels, message boxes, the stored profile and the
 * backups folder. Settings must be stored before a widget is built, because its labels are filled
 * at that point. Backups finish in the background, so those tests wait on isSending(); restores
 * are checked straight after the click.
 */
#include "backup_test_support.h"
#include "screen_helpers.h"
#include "smtp_test_server.h"
#include "temp_database.h"
#include "test_certificates.h"
#include "trusted_smtp_test.h"

#include "backup/backup_service.h"
#include "backup/smtp_client.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "screens/dashboard/backup_bar.h"
#include "screens/setup/backup_tab.h"
#include "store/profile_store.h"
#include "store/records_file.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

using namespace BackupTestSupport;
using namespace std::chrono_literals;

namespace {

// The accessible name of the first label whose text starts with `prefix`.
QString labelStartingWith(QWidget* root, const QString& prefix)
{
    // The label is found by its visible text but its accessible name is returned, so comparing the
    // result checks both texts at once.
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->objectName() != "notice" && label->text().startsWith(prefix))
            return label->accessibleName();
    }
    // A visible marker keeps a missing label from passing for one whose accessible name is empty.
    return "(none)";
}

// Looks among the direct children of the top-level window, not inside the widget itself. The
// colour is matched as the "#rrggbb" text in the style sheet.
bool noticeIn(QWidget* widget, const QColor& color)
{
    auto* notice = widget->window()->findChild<QLabel*>("notice", Qt::FindDirectChildrenOnly);
    return notice && notice->styleSheet().contains(color.name());
}

// A null label counts as not coloured, so the result of findControl can be passed in unchecked.
bool colouredAs(QLabel* label, const QColor& color)
{
    return label && label->styleSheet().contains("color: " + color.name());
}

// A failed ASSERT here leaves only this helper: the calling test records the failure and runs on.
// The enabled check matters because QPushButton::click() silently does nothing on a disabled
// button.
void click(QWidget* root, const QString& name)
{
    auto* button = findControl<QPushButton>(root, name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    button->click();
}

// Fixture of all the tests below. settings() may be called again within a test, but it needs a
// stored profile row each time, since configureEmail starts from the existing one.
class BackupWidgets : public TrustedSmtpTest {
protected:
    // Complete settings pointing at `port`, then one field changed.
    void settings(int port, const std::function<void(SchoolProfile&)>& change = {})
    {
        // configureEmail already saves the complete settings; the save below stores them again
        // with the change applied. Fields that neither of them sets keep their stored value.
        SchoolProfile profile = configureEmail(port, SmtpTestServer::kPassword);
        if (change)
            change(profile);
        ProfileStore::save(profile);
    }
};

// One way to make the settings incomplete: the name labels a failure, and clear empties the field
// in a profile that is otherwise complete.
struct Missing {
    const char* name;
    void (*clear)(SchoolProfile&);
};
// Each entry empties a single field, which shows that every one of the four is required on its
// own.
const Missing kMissing[] = {
    {"backup address", [](SchoolProfile& p) { p.backup_email.clear(); }},
    {"SMTP server", [](SchoolProfile& p) { p.smtp_server.clear(); }},
    {"SMTP user", [](SchoolProfile& p) { p.smtp_user.clear(); }},
    {"SMTP password", [](SchoolProfile& p) { p.smtp_password.clear(); }},
};

// Without complete e-mail settings a backup is still a file: both controls save the
// checked copy in the backups folder, send nothing and say so.
TEST_F(BackupWidgets, withoutCompleteSettingsBothControlsKeepTheCopyAndSendNothing)
{
    SmtpTestServer server(SmtpTestServer::Mode::StartTls);
    // Counts the files expected so far. The folder is not emptied between rounds, so with two
    // copies a round the count runs from 1 to 8.
    int made = 0;
    for (const Missing& missing : kMissing) {
        SCOPED_TRACE(missing.name);
        settings(server.port(), missing.clear);

        BackupBar bar(nullptr);
        bar.show();
        QSignalSpy reloads(&bar, &BackupBar::reloadRequested);
        MessageBox::setNextAnswer(false);  // "OK" on the outcome
        click(&bar, "Back Up Now");
        ASSERT_TRUE(waitUntil([&] { return !bar.isSending(); }));
        EXPECT_EQ(MessageBox::lastTitle(), "Backup Saved");
        EXPECT_TRUE(MessageBox::lastText().contains("E-mail is not set up, so this copy stays on this computer."))
            << MessageBox::lastText().toStdString();
        EXPECT_EQ(reloads.count(), 1);
        EXPECT_EQ(backupFiles().size(), ++made);

        BackupTab tab(nullptr);
        tab.show();
        EXPECT_EQ(labelStartingWith(&tab, "Email"), "Email not configured");
        EXPECT_TRUE(colouredAs(findControl<QLabel>(&tab, "Email not configured"), Theme::warning()));
        Clock::set(Clock::now().addSecs(1));  // a copy of its own name
        MessageBox::setNextAnswer(false);
        click(&tab, "Back Up Now");
        ASSERT_TRUE(waitUntil([&] { return !tab.isSending(); }));
        EXPECT_TRUE(tab.status().endsWith("(e-mail is not set up)")) << tab.status().toStdString();
        // A copy that was saved but not e-mailed for want of settings is a success and shows
        // green; the warning colour belongs to the setup label alone.
        EXPECT_TRUE(colouredAs(findControl<QLabel>(&tab, tab.status()), Theme::success()));
        EXPECT_EQ(backupFiles().size(), ++made);
        // File names carry the time to the second, so the next round's first copy needs a later
        // second than this one.
        Clock::set(Clock::now().addSecs(1));
    }
    EXPECT_TRUE(server.messages().isEmpty());  // nothing was sent
    for (const QString& name : backupFiles())
        EXPECT_TRUE(BackupService::checkBackupFile(BackupService::backupDirectory() + "/" + name).ok)
            << name.toStdString();
}

TEST_F(BackupWidgets, bothControlsShowTheLastBackupTime)
{
    // An empty and an unreadable date both show as "Never". A readable one is cut to the minute,
    // so 14:05:09.482113 shows as 14:05.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Last backup: Never"},
        {"2025-03-07T14:05:09.482113", "Last backup: 2025-03-07 14:05"},
        {"not a date", "Last backup: Never"},
    };
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding by its plain name. Port 25 is only stored here; nothing in this test connects to
        // it.
        settings(25, [stored = stored](SchoolProfile& p) { p.last_backup_date = stored; });
        BackupBar bar(nullptr);
        BackupTab tab(nullptr);
        EXPECT_EQ(labelStartingWith(&bar, "Last backup:"), shown);
        EXPECT_EQ(labelStartingWith(&tab, "Last backup:"), shown);
    }
}

TEST_F(BackupWidgets, theTabCardShowsTheSetupAndAddress)
{
    settings(25);
    {
        BackupTab tab(nullptr);
        EXPECT_EQ(labelStartingWith(&tab, "Email"), "Email configured");
        EXPECT_TRUE(colouredAs(findControl<QLabel>(&tab, "Email configured"), Theme::success()));
        EXPECT_EQ(labelStartingWith(&tab, "Backup email:"), "Backup email: office@school.example");
    }
    // A stored but empty address leaves nothing after the colon, unlike the "Not set" shown below
    // when there is no profile at all.
    settings(25, [](SchoolProfile& p) { p.backup_email.clear(); });
    {
        BackupTab tab(nullptr);
        EXPECT_EQ(labelStartingWith(&tab, "Backup email:"), "Backup email: ");
    }
    // This must stay the last step: settings() dereferences the stored profile and could not run
    // once the row is gone.
    RecordsFile::connection().execute("DELETE FROM school_profile");
    {
        BackupTab tab(nullptr);
        EXPECT_EQ(labelStartingWith(&tab, "Backup email:"), "Backup email: Not set");
        EXPECT_EQ(labelStartingWith(&tab, "Email"), "Email not configured");
        EXPECT_EQ(labelStartingWith(&tab, "Last backup:"), "Last backup: Never");
    }
}

TEST_F(BackupWidgets, theBarSendsInTheBackgroundShowingSending)
{
    // With hold set, the send stays unfinished after the message has arrived until release() is
    // called, so the state in between can be checked without a race.
    SmtpTestServer server(SmtpTestServer::Mode::StartTls, /*hold=*/true);
    settings(server.port());
    Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
    BackupBar bar(nullptr);
    bar.show();
    QSignalSpy reloads(&bar, &BackupBar::reloadRequested);

    // The answer is queued before the click because the outcome box opens while waitUntil is
    // running the event loop, where the test has no chance to reply.
    MessageBox::setNextAnswer(false);
    click(&bar, "Back Up Now");
    ASSERT_TRUE(waitUntil([&] { return server.messageArrived(); }));
    // The button is looked up by its new text, so finding it also proves that the caption changed.
    auto* sending = findControl<QPushButton>(&bar, "Backing up...");
    ASSERT_NE(sending, nullptr);
    EXPECT_FALSE(sending->isEnabled());
    EXPECT_FALSE(findControl<QPushButton>(&bar, "Restore")->isEnabled());
    EXPECT_FALSE(findControl<QPushButton>(&bar, "Save Backup As\u2026")->isEnabled());
    EXPECT_EQ(reloads.count(), 0);

    server.release();
    ASSERT_TRUE(waitUntil([&] { return !bar.isSending(); }));
    // The same moment appears in three forms: 14-05-09 in the file name, 14:05 on the label and
    // 14:05:09.000 in the profile.
    const QString copy = BackupService::backupDirectory() + "/kalvo_backup_2025-03-07T14-05-09.db";
    EXPECT_EQ(MessageBox::lastTitle(), "Backup Saved");
    EXPECT_EQ(MessageBox::lastText(), "A checked copy of the records was saved in the backups folder and e-mailed to "
                                      "office@school.example:\n" +
                                          copy);
    EXPECT_EQ(backupFiles(), QStringList{"kalvo_backup_2025-03-07T14-05-09.db"});
    EXPECT_EQ(labelStartingWith(&bar, "Last backup:"), "Last backup: 2025-03-07 14:05");
    EXPECT_EQ(storedLastBackupDate(), "2025-03-07T14:05:09.000");
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_NE(findControl<QPushButton>(&bar, "Back Up Now"), nullptr);
    EXPECT_TRUE(findControl<QPushButton>(&bar, "Restore")->isEnabled());
}

TEST_F(BackupWidgets, theBarReportsAFailedSend)
{
    const int port = SmtpTestServer::closedPort();
    // The older date makes it visible whether the failed send touches the stored value.
    settings(port, [](SchoolProfile& p) { p.last_backup_date = "2025-03-01T08:00:00.000"; });
    Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
    BackupBar bar(nullptr);
    bar.show();
    QSignalSpy reloads(&bar, &BackupBar::reloadRequested);

    MessageBox::setNextAnswer(false);
    click(&bar, "Back Up Now");
    ASSERT_TRUE(waitUntil([&] { return !bar.isSending(); }));

    // The copy is kept and says where; why the e-mail failed follows; never the password.
    const QString copy = BackupService::backupDirectory() + "/kalvo_backup_2025-03-07T14-05-09.db";
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("A checked copy of the records was saved in the backups folder:\n%1\n\nIt could not be "
                             "e-mailed: Could not connect to 127.0.0.1 on port %2. Check the e-mail settings in Setup "
                             "\u2192 Backup & Email.")
                  .arg(copy)
                  .arg(port));
    EXPECT_FALSE(MessageBox::lastText().contains(SmtpTestServer::kPassword));
    EXPECT_EQ(storedLastBackupDate(), "2025-03-01T08:00:00.000");  // the e-mail stays due
    // The label and the stored date part here: the copy saved on 7 March moves the label, while
    // the profile still holds 1 March.
    EXPECT_EQ(labelStartingWith(&bar, "Last backup:"), "Last backup: 2025-03-07 14:05");
    EXPECT_EQ(reloads.count(), 1);
}

TEST_F(BackupWidgets, theTabStatusLineIsGreenAfterSuccessAndRedAfterFailure)
{
    // Held by pointer so that the server can be destroyed halfway through the test, while the tab
    // lives on.
    auto server = std::make_unique<SmtpTestServer>(SmtpTestServer::Mode::StartTls, /*hold=*/true);
    settings(server->port());
    Clock::set(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)));
    BackupTab tab(nullptr);
    tab.show();

    MessageBox::setNextAnswer(false);
    click(&tab, "Back Up Now");
    ASSERT_TRUE(waitUntil([&] { return server->messageArrived(); }));
    EXPECT_EQ(tab.status(), "Backing up...");
    ASSERT_NE(findControl<QPushButton>(&tab, "Backing up..."), nullptr);
    EXPECT_FALSE(findControl<QPushButton>(&tab, "Backing up...")->isEnabled());

    server->release();
    ASSERT_TRUE(waitUntil([&] { return !tab.isSending(); }));
    // The label is searched by its whole text, so a null result means that the wording or the file
    // name differs.
    auto* success = findControl<QLabel>(&tab, "Backup saved as kalvo_backup_2025-03-07T14-05-09.db and e-mailed");
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE(success->isVisible());
    EXPECT_TRUE(colouredAs(success, Theme::success()));
    EXPECT_EQ(labelStartingWith(&tab, "Last backup:"), "Last backup: 2025-03-07 14:05");

    // The mail server goes away; the next e-mail fails, the copy is kept and the red line stays.
    const int port = server->port();
    // The port is read before this line because the server object no longer exists afterwards, and
    // the expected error text still names it.
    server.reset();
    // A new time gives the second copy its own name and lets the label move from 14:05 to 15:00.
    Clock::set(QDateTime(QDate(2025, 3, 7), QTime(15, 0)));
    MessageBox::setNextAnswer(false);
    click(&tab, "Back Up Now");
    ASSERT_TRUE(waitUntil([&] { return !tab.isSending(); }));
    auto* failure = findControl<QLabel>(
        &tab, QStringLiteral("Backup saved as kalvo_backup_2025-03-07T15-00-00.db, but not e-mailed: Could not connect "
                             "to 127.0.0.1 on port %1")
                  .arg(port));
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_TRUE(colouredAs(failure, Theme::danger()));
    EXPECT_EQ(labelStartingWith(&tab, "Last backup:"), "Last backup: 2025-03-07 15:00");
    // Still the time of the first backup, the one that was e-mailed, although the label above
    // already shows 15:00.
    EXPECT_EQ(storedLastBackupDate(), "2025-03-07T14:05:09.000");
}

TEST_F(BackupWidgets, theBarRestoresAfterConfirmationAndReloads)
{
    settings(25, [](SchoolProfile& p) { p.last_backup_date = "2025-03-01T08:00:00.000"; });
    Clock::set(QDateTime(QDate(2025, 3, 1), QTime(8, 0)));
    // The copy is taken while the profile says 1 March; the live profile then moves on to 5 March.
    // Whichever date is stored later tells whether the restore took place.
    const QString backup = BackupService::createBackupFile();
    SchoolProfile later = *ProfileStore::first();
    later.last_backup_date = "2025-03-05T09:30:00.000";
    ProfileStore::save(later);

    BackupBar bar(nullptr);
    bar.show();
    QSignalSpy reloads(&bar, &BackupBar::reloadRequested);
    // The copy in the folder dates from 1 March, so the later stored date is the one shown.
    EXPECT_EQ(labelStartingWith(&bar, "Last backup:"), "Last backup: 2025-03-05 09:30");

    // Cancelled file dialog, then a declined question: nothing happens.
    FileDialog::setNextFileName("");
    click(&bar, "Restore");
    // The empty name before this stood for a cancelled dialog. With a real file the click gets as
    // far as the question, which is answered with no.
    FileDialog::setNextFileName(backup);
    MessageBox::setNextAnswer(false);
    click(&bar, "Restore");
    EXPECT_EQ(MessageBox::lastTitle(), "Restore Backup");
    EXPECT_EQ(MessageBox::lastText(), "This will replace all current data. Continue?");
    EXPECT_EQ(Notice::current(&bar), "");
    EXPECT_EQ(reloads.count(), 0);
    EXPECT_EQ(storedLastBackupDate(), "2025-03-05T09:30:00.000");

    FileDialog::setNextFileName(backup);
    MessageBox::setNextAnswer(true);
    click(&bar, "Restore");
    EXPECT_EQ(Notice::current(&bar), "Restored successfully");
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(labelStartingWith(&bar, "Last backup:"), "Last backup: 2025-03-01 08:00");

    // The name ends in .db but the content is plain text, so the refusal has to come from what is
    // in the file.
    QTemporaryDir other;
    const QString text = other.filePath("notes.db");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a database");
    file.close();
    FileDialog::setNextFileName(text);
    MessageBox::setNextAnswer(true);
    click(&bar, "Restore");
    EXPECT_EQ(Notice::current(&bar),
              "Restore failed\nThis file is not a KALVO backup: it is not an SQLite database file.");
    EXPECT_TRUE(noticeIn(&bar, Theme::danger()));
    // The failed restore asks for a reload as well, taking the count from 1 to 2.
    EXPECT_EQ(reloads.count(), 2);
}

TEST_F(BackupWidgets, theTabRestoresWithItsOwnTextsAndReloadsNothing)
{
    settings(25, [](SchoolProfile& p) { p.last_backup_date = "2025-03-01T08:00:00.000"; });
    Clock::set(QDateTime(QDate(2025, 3, 1), QTime(8, 0)));
    // As in the bar's test, the copy holds 1 March and the live profile 5 March, so the stored
    // date shows which records are in place.
    const QString backup = BackupService::createBackupFile();
    SchoolProfile later = *ProfileStore::first();
    later.last_backup_date = "2025-03-05T09:30:00.000";
    ProfileStore::save(later);
    BackupTab tab(nullptr);
    tab.show();

    FileDialog::setNextFileName(backup);
    MessageBox::setNextAnswer(true);
    click(&tab, "Restore from File");

    EXPECT_EQ(MessageBox::lastTitle(), "Restore Backup");
    EXPECT_EQ(MessageBox::lastText(), "This will replace all current data with the backup. Continue?");
    EXPECT_EQ(Notice::current(&tab), "Backup restored successfully");
    EXPECT_EQ(storedLastBackupDate(), "2025-03-01T08:00:00.000");
    // The profile already holds 1 March again, but this tab keeps the text it was built with.
    EXPECT_EQ(labelStartingWith(&tab, "Last backup:"), "Last backup: 2025-03-05 09:30");  // as built

    // Nothing in this test creates a file of that name, so the restore fails, and the notice gives
    // the full path below its heading.
    FileDialog::setNextFileName(m_db.directory() + "/missing.db");
    MessageBox::setNextAnswer(true);
    click(&tab, "Restore from File");
    EXPECT_EQ(Notice::current(&tab), "Restore failed\nThe file " + m_db.directory() + "/missing.db does not exist.");
    EXPECT_TRUE(noticeIn(&tab, Theme::danger()));
}

}  // namespace
