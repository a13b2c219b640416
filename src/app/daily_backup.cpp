#include "app/daily_backup.h"

#include "backup/backup_service.h"
#include "school/profile_saver.h"

#include <exception>

namespace DailyBackup {

namespace {
// A logout and a quick login while a daily send is still out must not start a second one.
bool g_running = false;
}  // namespace

void startInBackground()
{
    if (g_running)
        return;
    try {
        const auto profile = ProfileSaver::stored();
        if (!profile || !BackupService::shouldRunDailyBackup(*profile))
            return;
        g_running = true;
        // The result is dropped: a failed send leaves last_backup_date as it was, so the
        // check stays due for the next start or login.
        BackupService::sendBackupEmailInBackground(*profile, nullptr, [](bool, const QString&) { g_running = false; });
    } catch (const std::exception&) {
        g_running = false;
    }
}

bool isRunning() { return g_running; }

}  // namespace DailyBackup
