#pragma once

#include "models/school_profile.h"

#include <QString>
#include <optional>

class QWidget;

// What the dashboard's backup bar and the settings' backup tab share.
namespace BackupControls {
// "Last backup: " + the formatted last_backup_date, or "Never" without a profile or
// with an empty date.
QString lastBackupText(const std::optional<SchoolProfile>& profile);
// Reads the profile; a failed read gives no profile (the control shows what it can)
// and a red notice in `noticeHost`'s window says why.
std::optional<SchoolProfile> readProfile(QWidget* noticeHost);
// The restore flow: a file-open dialog for ".db" files, then the "Restore Backup"
// question with `question` and a red "Restore" button, then the restore itself.
// No value when the user cancelled either step; otherwise whether the restore worked,
// and after a failure, in `failure`, why.
std::optional<bool> chooseAndRestore(QWidget* parent, const QString& question, QString* failure = nullptr);
}  // namespace BackupControls
