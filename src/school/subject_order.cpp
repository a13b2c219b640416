#include "school/subject_order.h"

#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

std::vector<SchoolSubject> SubjectOrder::moved(std::vector<SchoolSubject> items, int from, int to)
{
    const int size = int(items.size());
    if (from == to || from < 0 || to < 0 || from >= size || to >= size)
        return items;
    SchoolSubject subject = items[size_t(from)];
    items.erase(items.begin() + from);
    items.insert(items.begin() + to, subject);
    return items;
}

std::vector<SchoolSubject> SubjectOrder::store(std::vector<SchoolSubject> items)
{
    Transaction transaction(RecordsFile::connection());
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].order_index = qint64(i) + 1;
        if (!items[i].id)
            continue;
        // Only the place is this action's: the name and maximum as stored now stay,
        // whatever the tab read before the drag.
        std::optional<SchoolSubject> stored = StructureStore::subjectWithId(*items[i].id);
        if (!stored)
            continue;  // deleted meanwhile
        stored->order_index = items[i].order_index;
        StructureStore::updateSubject(*stored);
        items[i] = *stored;
    }
    transaction.commit();
    return items;
}
