/*
 * Looks a class up by the name its pupils carry and passes the id found to the position
 * calculation, so an unknown name ends in false before anything is recomputed.
 */
#include "results/class_ranking.h"

#include "store/database_service.h"

std::optional<qint64> ClassRanking::classIdForName(const QString& className)
{
    const QVariant id = DatabaseService::database().scalar(
        QStringLiteral("SELECT id FROM classes WHERE name = ? ORDER BY order_index ASC, id ASC LIMIT 1"), {className});
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

bool ClassRanking::rerankClassNamed(const QString& className)
{
    const std::optional<qint64> classId = classIdForName(className);
    if (!classId)
        return false;
    DatabaseService::computePositions(*classId);
    return true;
}
