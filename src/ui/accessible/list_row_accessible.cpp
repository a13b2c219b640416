/*
 * Presents a row as an item of the WidgetRowList found above it, taking its parent and selection
 * from that list; outside such a list both fall back to the defaults.
 */
#include "ui/accessible/list_row_accessible.h"

#include "ui/widgets/list_row.h"
#include "ui/widgets/widget_row_list.h"

ListRowAccessible::ListRowAccessible(ListRow* row) : QAccessibleWidget(row, QAccessible::ListItem) {}

WidgetRowList* ListRowAccessible::list() const
{
    // Climbs through all ancestors, because the viewport lies between a row and its list.
    for (QWidget* up = widget()->parentWidget(); up; up = up->parentWidget()) {
        if (auto* list = qobject_cast<WidgetRowList*>(up))
            return list;
    }
    return nullptr;
}

QAccessibleInterface* ListRowAccessible::parent() const
{
    if (WidgetRowList* rows = list())
        return QAccessible::queryAccessibleInterface(rows);
    return QAccessibleWidget::parent();
}

QAccessible::State ListRowAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (WidgetRowList* rows = list()) {
        // A row for which the list gives no item keeps the default state.
        if (QListWidgetItem* item = rows->itemOf(widget())) {
            state.selectable = rows->selectionMode() != QAbstractItemView::NoSelection;
            state.selected = item->isSelected();
        }
    }
    return state;
}
