#pragma once

// The once-per-login daily backup check, run on the user-interface thread after a
// start with a valid login and after every login. It reads the profile and makes a
// backup (BackupRun: the checked copy in the backups folder, the oldest beyond
// LocalBackups::kKept removed) when the folder holds no copy made today, or when the
// e-mailed backup is due (BackupService::shouldRunDailyBackup), and then e-mails it if
// that is due. So a school without e-mail settings still keeps one copy a day.
// Every failure is dropped silently; nothing is shown. While one daily backup is still
// under way, a further check does nothing.
namespace DailyBackup {
void startInBackground();
// True from the start of a daily backup until its result is back (for tests).
bool isRunning();
}  // namespace DailyBackup
