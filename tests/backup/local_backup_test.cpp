/*
 * Drives the backup screens, the daily check and the restore against a temporary records database,
 * with the clock, the file dialog, the message box and the opening of folders under the test's
 * control. The fixture fixes the time and inserts three pupils, so the names and contents of
 * copies can be foretold. A test queues its dialog answers before pressing a button, waits until
 * the screen or the daily check reports that it has finished, and only then looks at files and
 * messages. Where a copy was made, restoring it comes last, because that replaces the live
 * records.
 */
#include "backup_test_support.h"
#include "screen_helpers.h"
#include "temp_database.h"
#include "test_files.h"

#include "app/daily_backup.h"
#include "backup/backup_run.h"
#include "backup/backup_service.h"
#include "backup/local_backups.h"
#include "platform/clock.h"
#include "platform/private_files.h"
#include "screens/dashboard/backup_bar.h"
#include "screens/setup/backup_tab.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

// A backup is first a file: with no e-mail settings at all, "Back Up Now", "Save
// Backup As…" and the daily check keep real, checked copies that restore accepts, and
// the backups folder keeps the newest 30 of its own copies and nothing else is touched.
namespace {

using namespace BackupTestSupport;
using TestFiles::bytesOf;
using TestFiles::writeFile;

// Keeps a picture of the widget when KALVO_KEEP_SCREENSHOTS names a folder.
void keepShot(QWidget* widget, const QString& name)
{
    // An unset variable reads as an empty string, so an ordinary run writes no picture.
    const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Takes the desktop's place when a folder is opened and records the address. QDesktopServices
// calls the handler by its name through the meta-object, hence Q_OBJECT, Q_INVOKABLE and the moc
// file included at the end.
class FolderOpener : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void open(const QUrl& url) { opened.append(url); }
    QList<QUrl> opened;
};

class LocalBackup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copies are named after this time to the second, with hyphens for the colons: 16:30:05
        // becomes T16-30-05.
        Clock::set(QDateTime(QDate(2026, 2, 2), QTime(16, 30, 5)));
        for (qint64 no = 1; no <= 3; ++no)
            PupilStore::insert(pupil(no, QStringLiteral("Pupil %1").arg(no)));
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opener, "open");
    }
    // The handler is registered for the whole process, so it is taken off before m_opener goes
    // with the fixture.
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QString folder() const { return BackupService::backupDirectory(); }

    // The records a restore of `file` brings back are the ones it was made from.
    void expectRestoresTo(const QString& file, const QStringList& records)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(BackupService::checkBackupFile(file).ok)
            << BackupService::checkBackupFile(file).reason.toStdString();
        // Makes the live records differ from the copy; without it a restore that did nothing would
        // pass. The caller has to take `records` before this point.
        PupilStore::insert(pupil(99, QStringLiteral("Registered afterwards")));
        QString failure;
        ASSERT_TRUE(BackupService::restoreFromBackup(file, &failure)) << failure.toStdString();
        EXPECT_EQ(recordsIn(m_db.filePath()), records);
        EXPECT_FALSE(pupilNames().contains(QStringLiteral("Registered afterwards")));
    }

    TempDatabase m_db;
    FolderOpener m_opener;
};

TEST_F(LocalBackup, backUpNowWithoutEmailKeepsACheckedCopyThatRestoreAccepts)
{
    ASSERT_FALSE(ProfileStore::first()->hasEmailSetup());
    const QStringList records = recordsIn(m_db.filePath());
    BackupBar bar;
    bar.show();
    MessageBox::setNextAnswer(true);  // "Open Folder"
    press(&bar, QStringLiteral("Back Up Now"));
    // The copy is finished after the press returns, and isSending() covers that work even when
    // nothing is e-mailed.
    ASSERT_TRUE(waitUntil([&] { return !bar.isSending(); }));

    const QString copy = folder() + QStringLiteral("/kalvo_backup_2026-02-02T16-30-05.db");
    EXPECT_EQ(backupFiles(), QStringList{QStringLiteral("kalvo_backup_2026-02-02T16-30-05.db")});
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Backup Saved"));
    // The newline after the path pins where the path ends; the wording that follows it is left
    // open.
    EXPECT_TRUE(MessageBox::lastText().startsWith(
        QStringLiteral("A checked copy of the records was saved in the backups folder:\n") + copy +
        QStringLiteral("\n")))
        << MessageBox::lastText().toStdString();
    ASSERT_EQ(m_opener.opened.size(), 1);
    EXPECT_EQ(m_opener.opened.front(), QUrl::fromLocalFile(folder()));
    // The mask picks out rights that others must not have: a file with mode 0644 would leave
    // ReadGroup and ReadOther set and fail.
    EXPECT_EQ(QFileInfo(copy).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    // The bar shows the time of the local copy although the profile's own backup date stays empty.
    EXPECT_TRUE(findControl<QLabel>(&bar, QStringLiteral("Last backup: 2026-02-02 16:30")));
    EXPECT_EQ(ProfileStore::first()->last_backup_date, QString());  // nothing was e-mailed
    expectRestoresTo(copy, records);
}

TEST_F(LocalBackup, saveBackupAsWritesACheckedCopyWhereTheUserChose)
{
    const QStringList records = recordsIn(m_db.filePath());
    QTemporaryDir stick;  // a USB stick's folder
    BackupTab tab;
    tab.show();
    FileDialog::setNextFileName(stick.filePath(QStringLiteral("Mwangaza backup")));
    MessageBox::setNextAnswer(true);
    press(&tab, QStringLiteral("Save Backup As\u2026"));
    // Checked before the wait, since the dialog is asked and answered within the press itself.
    EXPECT_EQ(FileDialog::lastSuggestedName(), QStringLiteral("kalvo_backup_2026-02-02T16-30-05.db"));
    ASSERT_TRUE(waitUntil([&] { return !tab.isSending(); }));

    const QString saved = stick.filePath(QStringLiteral("Mwangaza backup.db"));  // ".db" added
    const QString kept = folder() + QStringLiteral("/kalvo_backup_2026-02-02T16-30-05.db");
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("The backup was saved as:\n%1\n\nA checked copy is also kept in "
                                                     "the backups folder:\n%2")
                                          .arg(saved, kept));
    EXPECT_EQ(tab.status(), QStringLiteral("Backup saved as ") + saved);
    tab.resize(1270, 1100);
    // Lets the new size reach the layout before the picture is taken.
    QApplication::processEvents();
    keepShot(&tab, QStringLiteral("backup-tab-after-save-as"));
    ASSERT_EQ(m_opener.opened.size(), 1);
    // The folder opened is the one the user chose, not the backups folder as after "Back Up Now".
    EXPECT_EQ(m_opener.opened.front(), QUrl::fromLocalFile(stick.path()));
    EXPECT_EQ(bytesOf(saved), bytesOf(kept));
    // Hidden files are listed too, so a temporary file left beside the copy would show up.
    EXPECT_EQ(QDir(stick.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Mwangaza backup.db")});
    expectRestoresTo(saved, records);
}

// A name that would write over the records in use, or is no file, is refused where
// the user acted, and nothing is written.
TEST_F(LocalBackup, saveBackupAsRefusesTheRecordsFileAndWhatIsNoFile)
{
    QTemporaryDir stick;
    // The folder's name already ends in ".db", so the check meets the folder itself and not a
    // longer, unused name.
    ASSERT_TRUE(QDir(stick.path()).mkdir(QStringLiteral("reports.db")));
    const QString link = stick.filePath(QStringLiteral("records-link.db"));
    ASSERT_TRUE(QFile::link(m_db.filePath(), link));
    const struct {
        QString chosen;
        QString reason;
    } cases[] = {
        {m_db.filePath(), m_db.filePath() + QStringLiteral(" is the records file KALVO is using. Choose another name "
                                                           "or folder for the backup.")},
        {link, link + QStringLiteral(" is the records file KALVO is using. Choose another name or folder for the "
                                     "backup.")},
        {stick.filePath(QStringLiteral("reports.db")),
         stick.filePath(QStringLiteral("reports.db")) +
             QStringLiteral(" is a folder. Choose a file name for the backup.")},
        {stick.filePath(QStringLiteral("gone/backup.db")),
         QStringLiteral("The folder ") + stick.filePath(QStringLiteral("gone")) + QStringLiteral(" does not exist.")},
        // Not refused: ".db" is added, so neither the device nor SQLite's journal is ever named.
        {QStringLiteral("/dev/null"), QStringLiteral("/dev/null.db")},
        {m_db.filePath() + QStringLiteral("-journal"), m_db.filePath() + QStringLiteral("-journal.db")},
    };
    const QByteArray live = bytesOf(m_db.filePath());
    BackupBar bar;
    bar.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        QString refusal;
        const QString target = BackupRun::saveAsTarget(c.chosen, &refusal);
        // A space in `reason` marks a refusal sentence; without one it is the accepted target, as
        // with "/dev/null.db". An accepted path in the table must therefore hold no space.
        if (!c.reason.contains(QLatin1Char(' '))) {
            EXPECT_EQ(target, c.reason);
            EXPECT_EQ(refusal, QString());
            continue;
        }
        EXPECT_EQ(target, QString());
        EXPECT_EQ(refusal, c.reason);
        FileDialog::setNextFileName(c.chosen);
        press(&bar, QStringLiteral("Save Backup As\u2026"));
        // The refusal comes before any background work starts, so there is nothing to wait for.
        EXPECT_FALSE(bar.isSending());
        EXPECT_EQ(Notice::current(&bar), QStringLiteral("The backup was not saved\n") + c.reason);
    }
    RecordsFile::close();
    EXPECT_EQ(bytesOf(m_db.filePath()), live);
    EXPECT_TRUE(backupFiles().isEmpty());
    // A file moved over the link would leave the records unchanged but turn the link into a plain
    // file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// The daily check keeps one copy a day without e-mail, the newest 30 only; whatever
// else is in the folder stays as it was.
TEST_F(LocalBackup, theDailyCheckKeepsACopyEachDayAndTheNewestThirty)
{
    ASSERT_FALSE(ProfileStore::first()->hasEmailSetup());
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("precious.db"));
    writeFile(target, "not KALVO's\n");
    PrivateFiles::makeFolder(folder());
    // Each name misses the pattern of a copy in one way: another prefix, no time at all, a further
    // suffix, or a month 13.
    const QStringList others = {QStringLiteral("kalvo_before_restore_2026-01-01T08-00-00.db"),
                                QStringLiteral("notes.db"), QStringLiteral("kalvo_backup_2026-01-01T08-00-00.db.bak"),
                                QStringLiteral("kalvo_backup_2026-13-01T08-00-00.db")};
    for (const QString& name : others)
        writeFile(folder() + QLatin1Char('/') + name, "kept\n");
    // A link and a folder with a copy's name are not copies.
    ASSERT_TRUE(QFile::link(target, folder() + QStringLiteral("/kalvo_backup_2000-01-01T00-00-00.db")));
    // Dated 2000, the link and this folder would be the first to go as the oldest if they were
    // counted as copies.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("kalvo_backup_2000-01-02T00-00-00.db")));

    // The 33 days run from 1 March to 2 April; with 30 kept, the copies of 1 to 3 March go and 4
    // March is the oldest left.
    const QDateTime first(QDate(2026, 3, 1), QTime(7, 50));
    for (int day = 0; day < 33; ++day) {
        SCOPED_TRACE(day);
        Clock::set(first.addDays(day));
        DailyBackup::startInBackground();
        ASSERT_TRUE(DailyBackup::isRunning());
        ASSERT_TRUE(waitUntil([] { return !DailyBackup::isRunning(); }));
        // A second login the same day finds today's copy.
        Clock::set(first.addDays(day).addSecs(3600));
        DailyBackup::startInBackground();
        // Not running straight after the call means that no second copy was begun, which the final
        // count alone could not show.
        EXPECT_FALSE(DailyBackup::isRunning());
    }
    const QStringList copies = LocalBackups::copiesIn(folder());
    ASSERT_EQ(copies.size(), LocalBackups::kKept);
    EXPECT_EQ(QFileInfo(copies.front()).fileName(), QStringLiteral("kalvo_backup_2026-03-04T07-50-00.db"));
    EXPECT_EQ(QFileInfo(copies.back()).fileName(), QStringLiteral("kalvo_backup_2026-04-02T07-50-00.db"));
    for (const QString& name : others)
        EXPECT_EQ(bytesOf(folder() + QLatin1Char('/') + name), QByteArray("kept\n")) << name.toStdString();
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("/kalvo_backup_2000-01-01T00-00-00.db")).isSymLink());
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("/kalvo_backup_2000-01-02T00-00-00.db")).isDir());
    // Shows that nothing was written or deleted through the link.
    EXPECT_EQ(bytesOf(target), QByteArray("not KALVO's\n"));
    EXPECT_EQ(ProfileStore::first()->last_backup_date, QString());
    // The argument is read before the helper adds its extra pupil, so it still matches the newest
    // copy.
    expectRestoresTo(copies.back(), recordsIn(m_db.filePath()));
}

// A copy that restore would refuse is not kept as a backup, and the user is told why.
TEST_F(LocalBackup, aCopyThatWouldNotRestoreIsNotKept)
{
    // The view becomes part of the live file's schema, so the copy carries it and fails the check
    // made before a copy is kept.
    RecordsFile::connection().exec(QStringLiteral("CREATE VIEW pupils_by_name AS SELECT name FROM students"));
    BackupBar bar;
    bar.show();
    press(&bar, QStringLiteral("Back Up Now"));
    ASSERT_TRUE(waitUntil([&] { return !bar.isSending(); }));
    EXPECT_TRUE(Notice::current(&bar).startsWith(
        QStringLiteral("Backup failed\nThe copy of the records would not restore, so it was not kept: ")))
        << Notice::current(&bar).toStdString();
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());  // no copy, no temporary file
    EXPECT_TRUE(m_opener.opened.isEmpty());
}

}  // namespace

#include "local_backup_test.moc"
