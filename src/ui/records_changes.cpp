/*
 * of() climbs the parent chain and looks only at direct children on each level, so the nearest
 * object wins.
 */
#include "ui/records_changes.h"

#include <QWidget>

RecordsChanges::RecordsChanges(QWidget* window) : QObject(window) {}

RecordsChanges* RecordsChanges::of(QWidget* widget)
{
    QWidget* top = widget;
    for (QWidget* at = widget; at; at = at->parentWidget()) {
        if (auto* found = at->findChild<RecordsChanges*>(QString(), Qt::FindDirectChildrenOnly))
            return found;
        top = at;
    }
    return new RecordsChanges(top);
}
