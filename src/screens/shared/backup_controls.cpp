#include "screens/shared/backup_controls.h"

#include "backup/backup_service.h"
#include "school/profile_saver.h"
#include "store/failure_text.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <exception>

namespace BackupControls {

QString lastBackupText(const std::optional<SchoolProfile>& profile)
{
    const bool known = profile && !profile->last_backup_date.isEmpty();
    return QStringLiteral("Last backup: ") +
           (known ? BackupService::formatDate(profile->last_backup_date) : QStringLiteral("Never"));
}

std::optional<SchoolProfile> readProfile(QWidget* noticeHost)
{
    try {
        return ProfileSaver::stored();
    } catch (const std::exception& error) {
        Notice::show(noticeHost, FailureText::notice(QStringLiteral("The backup settings could not be read"), error),
                     Notice::Kind::Error);
        return std::nullopt;
    }
}

std::optional<bool> chooseAndRestore(QWidget* parent, const QString& question, QString* failure)
{
    const QString path = FileDialog::openFileName(parent, QStringLiteral("Restore Backup"),
                                                  QStringLiteral("KALVO backup (*.db)"));
    if (path.isEmpty())
        return std::nullopt;
    if (!MessageBox::confirm(parent, QStringLiteral("Restore Backup"), question, QStringLiteral("Restore")))
        return std::nullopt;
    return BackupService::restoreFromBackup(path, failure);
}

}  // namespace BackupControls
