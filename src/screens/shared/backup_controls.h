#pragma once

#include "backup/backup_run.h"
#include "models/school_profile.h"

#include <QString>
#include <optional>

class QWidget;

// What the dashboard's backup bar and the settings' backup tab share.
namespace BackupControls {
// "Last backup: " + the time of the newest backup, kept in the backups folder or
// e-mailed (last_backup_date), as "YYYY-MM-DD HH:MM"; "Never" when there is neither.
QString lastBackupText(const std::optional<SchoolProfile>& profile);
// Reads the profile; a failed read gives no profile (the control shows what it can)
// and a red notice in `noticeHost`'s window says why.
std::optional<SchoolProfile> readProfile(QWidget* noticeHost);
// The restore flow: a file-open dialog for ".db" files, then the "Restore Backup"
// question with `question` and a red "Restore" button, then the restore itself.
// No value when the user cancelled either step; otherwise whether the restore worked,
// and after a failure, in `failure`, why.
std::optional<bool> chooseAndRestore(QWidget* parent, const QString& question, QString* failure = nullptr);

// "Back Up Now": the checked copy in the backups folder, e-mailed when the profile's
// e-mail settings are complete. Without a profile the copy is still made.
BackupRun::Request backUpNowRequest(const std::optional<SchoolProfile>& profile);
// "Save Backup As…": the save dialog (proposing "kalvo_backup_<now>.db", in the
// documents folder), then BackupRun::saveAsTarget's check. No value when the user
// cancelled; a refusal is shown as a red notice in `parent`'s window and gives no value.
std::optional<BackupRun::Request> saveAsRequest(QWidget* parent);

// What a finished backup says, in plain words: where the copy is, whether it was
// e-mailed (or why not), where the second copy went.
QString outcomeText(const BackupRun::Outcome& outcome, const BackupRun::Request& request);
// Tells the user the outcome where they acted: a finished copy in a message with "OK"
// and "Open Folder" (which opens the folder of the copy the user asked for through
// the desktop), a failed one in a red notice with the reason.
void showOutcome(QWidget* parent, const BackupRun::Outcome& outcome, const BackupRun::Request& request);
// Opens the folder, a path the program made, in the desktop's file manager.
void openFolder(const QString& folder);
}  // namespace BackupControls
