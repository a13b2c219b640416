/*
 * Moves a class by swapping it with its neighbour in the stored order, then numbers the list
 * afresh.
 */
#include "school/class_order.h"

#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <utility>

bool ClassOrder::moveOnePlace(qint64 classId, int step)
{
    if (step != -1 && step != 1)
        return false;
    Transaction transaction(RecordsFile::connection());
    // The order as stored now, not as a tab read it earlier.
    std::vector<SchoolClass> classes = StructureStore::classes();
    qsizetype at = -1;
    for (qsizetype i = 0; i < qsizetype(classes.size()); ++i) {
        if (classes[size_t(i)].id == classId)
            at = i;
    }
    const qsizetype to = at + step;
    // A class that was not found leaves at as -1, which must be refused before it is used as an
    // index.
    if (at < 0 || to < 0 || to >= qsizetype(classes.size()))
        return false;
    std::swap(classes[size_t(at)], classes[size_t(to)]);
    // Moving the last of 1, 2, 2 up writes a single row, the 3.
    for (size_t i = 0; i < classes.size(); ++i) {
        if (classes[i].order_index != qint64(i) + 1 && classes[i].id)
            StructureStore::setClassOrder(*classes[i].id, qint64(i) + 1);
    }
    transaction.commit();
    return true;
}
