#pragma once

// The once-per-login daily backup check, run on the user-interface thread after a
// start with a valid login and after every login: reads the profile and, when a
// backup is due, makes the backup file at once and e-mails it on a worker thread.
// Every failure is dropped silently; nothing is shown. While one daily send is still
// under way, a further check does nothing.
namespace DailyBackup {
void startInBackground();
// True from the start of a daily send until its result is back (for tests).
bool isRunning();
}  // namespace DailyBackup
