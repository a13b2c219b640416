#include "app/daily_backup.h"

namespace DailyBackup {

void startInBackground()
{
    // The e-mailed backup is wired in with the backup service.
}

}  // namespace DailyBackup
