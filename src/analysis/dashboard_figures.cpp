#include "analysis/dashboard_figures.h"

#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"

#include <algorithm>

namespace {

// The grade list as the dashboard lays it out: "A" to "E", "INC." and '' first, 0 when
// absent, then any other grade text in the order found.
QList<QPair<QString, int>> laidOut(const std::vector<PupilStore::GradeCount>& counts)
{
    QList<QPair<QString, int>> result;
    for (const char* grade : {"A", "B", "C", "D", "E", "INC.", ""})
        result.append({QString::fromLatin1(grade), 0});
    for (const PupilStore::GradeCount& count : counts) {
        auto it =
            std::find_if(result.begin(), result.end(), [&](const auto& pair) { return pair.first == count.grade; });
        if (it != result.end())
            it->second += count.pupils;
        else
            result.append({count.grade, count.pupils});
    }
    return result;
}

}  // namespace

void DashboardFigures::refresh()
{
    // The figures of one moment: a pupil saved between the statements would otherwise
    // be counted with marks but not registered.
    ReadTransaction read(RecordsFile::connection());
    registered = PupilStore::count();
    const std::vector<PupilStore::GradeCount> counts = PupilStore::countsPerGrade();
    int marked = 0;
    for (const PupilStore::GradeCount& count : counts)
        marked += count.withMarks;
    withMarks = marked;
    distribution = laidOut(counts);
    missingMarks = currentMissingMarks();
}

int DashboardFigures::currentMissingMarks() { return int(MarksStore::missingInCurrentExams()); }

QList<QPair<QString, int>> DashboardFigures::gradeDistribution() { return laidOut(PupilStore::countsPerGrade()); }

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
