#include "app/daily_backup.h"

#include "backup/backup_run.h"
#include "backup/backup_service.h"
#include "backup/local_backups.h"
#include "school/profile_saver.h"

#include <exception>

namespace DailyBackup {

namespace {
// A logout and a quick login while a daily backup is still out must not start a second one.
bool g_running = false;
}  // namespace

void startInBackground()
{
    if (g_running)
        return;
    try {
        // Records without a profile row still get their copy; only the e-mail needs one.
        const auto profile = ProfileSaver::stored();
        const bool mailDue = profile && BackupService::shouldRunDailyBackup(*profile);
        const bool copyDue = LocalBackups::todaysCopyMissingIn(BackupService::backupDirectory());
        if (!mailDue && !copyDue)
            return;
        g_running = true;
        // The outcome is dropped: a failed send leaves last_backup_date as it was, so the
        // e-mail stays due for the next start or login.
        BackupRun::start({profile.value_or(SchoolProfile{}), mailDue, QString()}, nullptr,
                         [](const BackupRun::Outcome&) { g_running = false; });
    } catch (const std::exception&) {
        g_running = false;
    }
}

bool isRunning() { return g_running; }

}  // namespace DailyBackup
