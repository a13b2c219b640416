/*
 * Turns a user's backup or restore choice into a request or a restore, and a finished backup into
 * words. The two request functions only fill in a BackupRun::Request; the caller runs it and hands
 * the outcome back with the same request to showOutcome(), because the text depends on what was
 * asked as well as on what happened. No state is kept between calls, and an empty optional stands
 * for a cancelled, refused or failed step.
 */
#include "screens/shared/backup_controls.h"

#include "backup/backup_service.h"
#include "backup/local_backups.h"
#include "platform/clock.h"
#include "platform/time_text.h"
#include "school/profile_saver.h"
#include "store/failure_text.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <exception>
#include <QCoreApplication>

namespace BackupControls {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

QString lastBackupText(const std::optional<SchoolProfile>& profile)
{
    std::optional<QDateTime> newest;
    try {
        newest = LocalBackups::newestIn(BackupService::backupDirectory());
    } catch (const std::exception&) {
        // No records folder to look in: only the e-mailed date can be known.
    }
    const QString mailed = profile ? profile->last_backup_date : QString();
    const auto mailedAt = TimeText::parse(mailed);
    // The e-mailed date wins only when it is strictly later: mailed at 10:00 against a folder copy
    // of 09:30 shows the mailed one, while equal times show the folder's. A date that does not
    // parse counts as no e-mail.
    if (mailedAt && (!newest || *mailedAt > *newest))
        return QCoreApplication::translate("BackupControls", "Last backup: %1").arg(BackupService::formatDate(mailed));
    if (newest)
        return QCoreApplication::translate("BackupControls", "Last backup: %1")
            .arg(newest->toString(QStringLiteral("yyyy-MM-dd HH:mm")));  // untranslated: a date pattern
    return QCoreApplication::translate("BackupControls", "Last backup: Never");
}

std::optional<SchoolProfile> readProfile(QWidget* noticeHost)
{
    try {
        return ProfileSaver::stored();
    } catch (const std::exception& error) {
        Notice::show(noticeHost,
                     FailureText::notice(
                         QCoreApplication::translate("BackupControls", "The backup settings could not be read"), error),
                     Notice::Kind::Error);
        // lastBackupText() and backUpNowRequest() both accept this empty profile, so a caller can
        // go on after the notice.
        return std::nullopt;
    }
}

std::optional<bool> chooseAndRestore(QWidget* parent, const QString& question, QString* failure)
{
    const QString path =
        FileDialog::openFileName(parent, QCoreApplication::translate("BackupControls", "Restore Backup"),
                                 QCoreApplication::translate("BackupControls", "KALVO backup (*.db)"));
    if (path.isEmpty())
        return std::nullopt;
    if (!MessageBox::confirm(parent, QCoreApplication::translate("BackupControls", "Restore Backup"), question,
                             QCoreApplication::translate("BackupControls", "Restore")))
        return std::nullopt;
    // The result has three states: empty for cancelled, false for a failed restore, true for a
    // finished one. Test has_value() before the value, or a failure is taken for a cancel.
    return BackupService::restoreFromBackup(path, failure);
}

BackupRun::Request backUpNowRequest(const std::optional<SchoolProfile>& profile)
{
    BackupRun::Request request;
    if (profile)
        request.profile = *profile;
    // Without a profile this is false, and the request's profile stays at its default.
    request.mail = profile && profile->hasEmailSetup();
    return request;
}

std::optional<BackupRun::Request> saveAsRequest(QWidget* parent)
{
    // Hyphens stand between hours, minutes and seconds because Windows does not allow a colon in a
    // file name.
    const QString suggested = QStringLiteral("kalvo_backup_") +
                              Clock::now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")) +
                              QStringLiteral(".db");
    const QString chosen =
        FileDialog::saveFileName(parent, QCoreApplication::translate("BackupControls", "Save Backup As"), suggested,
                                 QCoreApplication::translate("BackupControls", "KALVO backup (*.db)"));
    if (chosen.isEmpty())
        return std::nullopt;
    QString refusal;
    // An empty target means the chosen place was refused, with the reason in `refusal`; otherwise
    // the request uses the returned path, not the chosen one.
    const QString target = BackupRun::saveAsTarget(chosen, &refusal);
    if (target.isEmpty()) {
        Notice::show(parent, QCoreApplication::translate("BackupControls", "The backup was not saved\n") + refusal,
                     Notice::Kind::Error);
        return std::nullopt;
    }
    BackupRun::Request request;
    request.saveAs = target;
    return request;
}

// The cases are tested in order: failure first, then a requested second copy, then e-mail. A
// second copy that could not be written is not a failed backup, since the copy in the backups
// folder exists.
QString outcomeText(const BackupRun::Outcome& outcome, const BackupRun::Request& request)
{
    if (!outcome.ok())
        return QCoreApplication::translate("BackupControls", "Backup failed\n") + outcome.failure;
    if (!request.saveAs.isEmpty()) {
        // Both paths go into one arg() call, which fills the places in a single pass; with chained
        // calls a "%2" inside the first path would be replaced too.
        if (!outcome.savedAs.isEmpty())
            return QCoreApplication::translate(
                       "BackupControls", "The backup was saved as:\n%1\n\nA checked copy is also kept in the backups "
                                         "folder:\n%2")
                .arg(shown(outcome.savedAs), shown(outcome.copy));
        return QCoreApplication::translate(
                   "BackupControls",
                   "The backup could not be saved as %1: %2.\n\nA checked copy is kept in the backups "
                   "folder:\n%3")
            .arg(shown(request.saveAs), outcome.saveAsFailure, shown(outcome.copy));
    }
    // Shared start of the three texts below, so each continuation brings its own leading space or
    // colon.
    const QString saved =
        QCoreApplication::translate("BackupControls", "A checked copy of the records was saved in the backups folder");
    if (outcome.mailed)
        return saved + QCoreApplication::translate("BackupControls", " and e-mailed to %1:\n%2")
                           .arg(request.profile.backup_email, shown(outcome.copy));
    // Tried but not mailed means that sending failed; neither flag set leads to the advice at the
    // end.
    if (outcome.mailTried)
        return saved +
               QCoreApplication::translate("BackupControls",
                                           ":\n%1\n\nIt could not be e-mailed: %2. Check the e-mail settings in Setup "
                                           "\u2192 Backup & Email.")
                   .arg(shown(outcome.copy), outcome.mailFailure);
    return saved + QCoreApplication::translate(
                       "BackupControls",
                       ":\n%1\n\nE-mail is not set up, so this copy stays on this computer. Keep another "
                       "copy away from it too: Save Backup As\u2026 writes one onto a USB stick, and "
                       "Setup \u2192 Backup & Email sends one by e-mail.")
                       .arg(shown(outcome.copy));
}

void showOutcome(QWidget* parent, const BackupRun::Outcome& outcome, const BackupRun::Request& request)
{
    const QString text = outcomeText(outcome, request);
    if (!outcome.ok()) {
        Notice::show(parent, text, Notice::Kind::Error);
        return;
    }
    // True only when the second copy was really written. If one was asked for and failed, the
    // title says the backup was kept in the backups folder, and that folder is the one opened.
    const bool elsewhere = !outcome.savedAs.isEmpty();
    const QString title = elsewhere || request.saveAs.isEmpty()
                              ? QCoreApplication::translate("BackupControls", "Backup Saved")
                              : QCoreApplication::translate("BackupControls", "Backup Kept in the Backups Folder");
    const QString folder = QFileInfo(elsewhere ? outcome.savedAs : outcome.copy).absolutePath();
    if (MessageBox::inform(parent, title, text, QCoreApplication::translate("BackupControls", "Open Folder")))
        openFolder(folder);
}

// fromLocalFile() keeps characters such as "#" or "%" in a folder name from being read as parts of
// a URL.
void openFolder(const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); }

}  // namespace BackupControls
