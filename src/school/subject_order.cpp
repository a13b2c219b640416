#include "school/subject_order.h"

#include "store/database_service.h"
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
    Transaction transaction(DatabaseService::database());
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].order_index = qint64(i) + 1;
        if (items[i].id)
            DatabaseService::updateSubject(items[i]);
    }
    transaction.commit();
    return items;
}
