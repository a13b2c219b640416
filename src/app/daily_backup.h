#pragma once

// The once-per-login daily backup check: reads the profile and, when a backup is
// due, creates and e-mails one in the background. Every failure is dropped silently.
namespace DailyBackup {
void startInBackground();
}
