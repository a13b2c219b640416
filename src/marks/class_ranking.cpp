/*
 * Passes every ranking to MarksStore::rankClass, which takes both id and name; the two lookup
 * functions find whichever the caller lacks and return false before ranking when there is no such
 * class.
 */
#include "marks/class_ranking.h"

#include "store/marks_store.h"
#include "store/structure_store.h"

void ClassRanking::rerankClass(qint64 classId, const QString& className) { MarksStore::rankClass(classId, className); }

bool ClassRanking::rerankClassWithId(qint64 classId)
{
    const std::optional<QString> name = StructureStore::className(classId);
    if (!name)
        return false;
    rerankClass(classId, *name);
    return true;
}

bool ClassRanking::rerankClassNamed(const QString& className)
{
    const std::optional<qint64> classId = StructureStore::firstClassNamed(className);
    if (!classId)
        return false;
    rerankClass(*classId, className);
    return true;
}
