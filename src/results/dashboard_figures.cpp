#include "results/dashboard_figures.h"

#include "store/database_service.h"
#include "store/read_transaction.h"

void DashboardFigures::refresh()
{
    // The three figures of one moment: a pupil saved between them would be counted
    // with marks but not registered.
    ReadTransaction read(DatabaseService::database());
    registered = DatabaseService::count();
    withMarks = DatabaseService::countWithMarks();
    distribution = DatabaseService::gradeDistribution();
}

int DashboardFigures::countFor(const QString& grade) const
{
    for (const auto& [key, value] : distribution) {
        if (key == grade)
            return value;
    }
    return 0;
}

int DashboardFigures::percent(int count, int registered)
{
    if (registered < 1)
        return 0;
    // Whole-number arithmetic, so a share that is exactly a half (1 of 8 = 12.5)
    // always rounds up instead of depending on how a real number happens to land.
    const qint64 doubled = 200 * qint64(count) + registered;
    const qint64 divisor = 2 * qint64(registered);
    if (doubled >= 0)
        return int(doubled / divisor);
    // A negative count cannot come from the store; round it the same way (toward +inf at .5).
    return int(-((-doubled + divisor - 1) / divisor));
}
