/*
 * Drives the login screen against a records file that is plain text or sits in a read-only folder.
 * The fixture first writes a good school database, closes it and copies it aside; a test then
 * damages the live file, opens a LoginScreen and works it through the accessible names of its
 * controls. Results are read from the screen's texts, from the bytes of the live file and from a
 * counter that the login callback raises. The file dialog and the question box are answered ahead,
 * so each answer is set before the press that needs it.
 */
#include "screen_helpers.h"

#include "access/login_service.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "read_only_folder.h"
#include "screens/login/login_screen.h"
#include "screens/login/records_file_panel.h"
#include "store/profile_store.h"
#include "store/records_file.h"
#include "temp_database.h"
#include "test_files.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The login screen when the records file cannot be used: it names the file and the
// reason, takes only the recovery code, and offers the restore from there.
namespace {

using TestFiles::bytesOf;
using TestFiles::writeFile;

const QString kCode = QStringLiteral("Mlimani Rescue 4");
const QByteArray kText = "Class list for Standard VII\nAsha, Baraka, Neema\n";

class RecordsFileProblem : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without this, a recovery code saved by an earlier test would still be set.
        QFile::remove(AppSettings::filePath());
        Clock::set(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        // A school's records, with its app password, kept aside as its backup file.
        RecordsFile::connection().execute(QStringLiteral("UPDATE school_profile SET school_name = 'Mlimani Primary'"));
        // The backup carries this password too, as it is copied only after the change and after
        // the connection is closed.
        LoginService::updateAppPassword(QStringLiteral("Mlimani chalk"));
        RecordsFile::close();
        // The copy lies in its own temporary folder, so neither damage to the live file nor a
        // read-only database folder touches it.
        m_backup = m_aside.filePath(QStringLiteral("kalvo_backup_2026-05-31T18-00-00.db"));
        ASSERT_TRUE(QFile::copy(m_database.filePath(), m_backup));
    }
    void TearDown() override { QFile::remove(AppSettings::filePath()); }

    // The callback only counts logins. It captures the fixture, which outlives the screens the
    // tests hold. The wait ends when loading is over or after kPatienceMs, and the second case is
    // recorded as a failure.
    std::unique_ptr<LoginScreen> openScreen()
    {
        auto screen = std::make_unique<LoginScreen>([this] { ++m_logins; });
        screen->resize(800, 800);
        screen->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, kPatienceMs));
        return screen;
    }

    // The field is cleared first because key clicks add to what it already holds, and some tests
    // enter several texts in turn.
    static void enter(LoginScreen* screen, const QString& text)
    {
        auto* field = findControl<QLineEdit>(screen, QStringLiteral("App Password"));
        field->clear();
        QTest::keyClicks(field, text);
        QTest::mouseClick(findControl<QPushButton>(screen, QStringLiteral("Login")), Qt::LeftButton);
    }

    // A missing button ends only this helper; the failure is recorded and the calling test runs
    // on.
    static void press(LoginScreen* screen, const QString& name)
    {
        auto* button = findControl<QPushButton>(screen, name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The screen prints the path with the separators of the platform, so the expected text must do
    // the same.
    QString live() const { return QDir::toNativeSeparators(m_database.filePath()); }

    TempDatabase m_database;
    QTemporaryDir m_aside;
    QString m_backup;
    // Stays 0 as long as the screen has let nobody into the program.
    int m_logins = 0;
};

const QString kRestore = QStringLiteral("Restore from Backup\u2026");
// Nobody has logged in to these records yet.
const QString kBanner = QStringLiteral("Logged out \u2014 login to continue");

TEST_F(RecordsFileProblem, namesTheFileAndTheReasonAndOpensTheRestoreOnlyWithTheRecoveryCode)
{
    // One way of making the file unusable, with the heading and the part of the reason expected
    // for it.
    struct Case {
        const char* name;
        bool readOnlyFolder;  // otherwise the file is replaced by a text file
        const char* heading;
        const char* reason;
    };
    const Case cases[] = {
        {"textFile", false, "The records file cannot be opened.", "It is not a database"},
        {"readOnlyFolder", true, "The records file cannot be written.", "is read-only, so no change can be saved"},
    };
    AppSettings::setRecoveryCode(kCode);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the good file again. The removal comes first because QFile::copy
        // does not overwrite an existing file.
        QFile::remove(m_database.filePath());
        ASSERT_TRUE(QFile::copy(m_backup, m_database.filePath()));
        // Declared outside the branch so that the folder object lives to the end of this pass,
        // longer than the screen.
        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (c.readOnlyFolder)
            readOnly = std::make_unique<ReadOnlyFolder>(m_database.directory());
        else
            writeFile(m_database.filePath(), kText);
        const QByteArray before = bytesOf(m_database.filePath());

        auto screen = openScreen();
        EXPECT_TRUE(screen->showsFileProblem());
        EXPECT_TRUE(showsControl(screen.get(), QString::fromUtf8(c.heading)));
        EXPECT_TRUE(showsControl(screen.get(), QStringLiteral("Records file: ") + live()));
        // The reason is only part of a label's text, while showsControl compares the whole name,
        // so the labels are searched here.
        bool reasonShown = false;
        for (QLabel* label : screen->findChildren<QLabel*>())
            reasonShown |= label->isVisibleTo(screen.get()) && label->text().contains(QString::fromUtf8(c.reason));
        EXPECT_TRUE(reasonShown);
        // Neither the days nor a new password can come from such a file.
        EXPECT_FALSE(showsControl(screen.get(), kBanner));
        EXPECT_FALSE(showsControl(screen.get(), QStringLiteral("Change App Password")));
        EXPECT_FALSE(showsControl(screen.get(), kRestore));

        // Blanks alone count as nothing entered, which gives a different message from a wrong
        // code.
        enter(screen.get(), QStringLiteral("   "));
        EXPECT_EQ(screen->errorText(), QStringLiteral("Enter the recovery code"));
        enter(screen.get(), QStringLiteral("the app password"));
        EXPECT_EQ(screen->errorText(),
                  QStringLiteral("Only the recovery code is accepted while the records file cannot be used."));
        EXPECT_FALSE(showsControl(screen.get(), kRestore));

        // Spaces around the code are ignored.
        enter(screen.get(), QStringLiteral("  ") + kCode + QStringLiteral(" "));
        EXPECT_EQ(screen->errorText(), QString());
        EXPECT_TRUE(showsControl(screen.get(), kRestore));
        EXPECT_EQ(m_logins, 0);  // the code opens the restore, not the program
        EXPECT_EQ(bytesOf(m_database.filePath()), before);
        // The screen goes before the connection is closed, and both before the next pass replaces
        // the file.
        screen.reset();
        RecordsFile::close();
    }
}

TEST_F(RecordsFileProblem, withoutARecoveryCodeItSaysHowToSetOneOrRestoreFromATerminal)
{
    // SetUp removed the settings file and no code is set here, so any text entered gets the same
    // explanation.
    writeFile(m_database.filePath(), kText);
    auto screen = openScreen();
    enter(screen.get(), QStringLiteral("anything"));
    EXPECT_TRUE(screen->errorText().contains(QStringLiteral("No recovery code is set")));
    EXPECT_TRUE(screen->errorText().contains(QStringLiteral("kalvo-admin restore FILE")));
    EXPECT_FALSE(showsControl(screen.get(), kRestore));
}

TEST_F(RecordsFileProblem, aRefusedBackupKeepsTheFileAndAGoodOneBringsTheLoginBack)
{
    AppSettings::setRecoveryCode(kCode);
    writeFile(m_database.filePath(), kText);
    auto screen = openScreen();
    enter(screen.get(), kCode);
    ASSERT_TRUE(showsControl(screen.get(), kRestore));

    // Cancelled at the file dialog or at the question: nothing happens.
    FileDialog::setNextFileName(QString());
    // An empty file name stands for a cancelled file dialog.
    press(screen.get(), kRestore);
    MessageBox::setNextAnswer(false);
    FileDialog::setNextFileName(m_backup);
    press(screen.get(), kRestore);
    EXPECT_EQ(screen->fileProblemPanel()->statusText(), QString());
    EXPECT_EQ(bytesOf(m_database.filePath()), kText);

    // The name ends in .db like a real backup, so the refusal must come from the content.
    const QString notes = m_aside.filePath(QStringLiteral("notes.db"));
    writeFile(notes, "not a backup either\n");
    FileDialog::setNextFileName(notes);
    MessageBox::setNextAnswer(true);
    press(screen.get(), kRestore);
    EXPECT_EQ(screen->fileProblemPanel()->statusText(),
              QStringLiteral("Restore failed\nThis file is not a KALVO backup: it is not an SQLite database file."));
    EXPECT_TRUE(screen->showsFileProblem());
    EXPECT_EQ(bytesOf(m_database.filePath()), kText);
    // The question was the last box shown, so the refusal is reported on the panel and not in a
    // further box.
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("This will replace all current data with the backup. Continue?"));

    FileDialog::setNextFileName(m_backup);
    MessageBox::setNextAnswer(true);
    press(screen.get(), kRestore);
    EXPECT_FALSE(screen->showsFileProblem());
    EXPECT_EQ(Notice::current(screen.get()), QStringLiteral("Backup restored successfully"));
    EXPECT_TRUE(showsControl(screen.get(), kBanner));
    EXPECT_TRUE(showsControl(screen.get(), QStringLiteral("Change App Password")));
    // The name written in SetUp is back, so the data really comes from the backup.
    EXPECT_EQ(ProfileStore::first()->school_name, QStringLiteral("Mlimani Primary"));

    enter(screen.get(), kCode);  // now an ordinary login
    EXPECT_EQ(m_logins, 1);
}

TEST_F(RecordsFileProblem, tryAgainFindsAMendedFile)
{
    writeFile(m_database.filePath(), kText);
    auto screen = openScreen();
    // The text file is still in place, so the first try must fail and say so.
    press(screen.get(), QStringLiteral("Try Again"));
    EXPECT_TRUE(screen->showsFileProblem());
    EXPECT_EQ(screen->fileProblemPanel()->statusText(), QStringLiteral("The records file still cannot be used."));

    // The file is mended outside the screen; only the next press makes the screen look again.
    ASSERT_TRUE(QFile::remove(m_database.filePath()));
    ASSERT_TRUE(QFile::copy(m_backup, m_database.filePath()));
    press(screen.get(), QStringLiteral("Try Again"));
    EXPECT_FALSE(screen->showsFileProblem());
    EXPECT_TRUE(showsControl(screen.get(), kBanner));
}

// A file that breaks while the screen is open is explained at the next login.
TEST_F(RecordsFileProblem, aFileThatBreaksAfterTheScreenOpenedIsExplainedAtLogin)
{
    AppSettings::setRecoveryCode(kCode);
    auto screen = openScreen();
    ASSERT_FALSE(screen->showsFileProblem());
    // Closed before the file is overwritten, so that the login has to open it afresh and meets the
    // text.
    RecordsFile::close();
    writeFile(m_database.filePath(), kText);
    enter(screen.get(), kCode);
    // With a good file this same code would have logged in.
    EXPECT_EQ(m_logins, 0);
    EXPECT_TRUE(screen->showsFileProblem());
    EXPECT_TRUE(showsControl(screen.get(), kRestore));  // the code typed was the recovery code
}

}  // namespace
