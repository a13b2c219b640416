/*
 * Finds rows and items by walking the list at each call, so a moved or removed row leaves no stale
 * record behind.
 */
#include "ui/widgets/widget_row_list.h"

#include "ui/accessible/accessibility.h"

WidgetRowList::WidgetRowList(QWidget* parent) : QListWidget(parent) { Accessibility::install(); }

QList<QWidget*> WidgetRowList::rowWidgets() const
{
    QList<QWidget*> rows;
    for (int i = 0; i < count(); ++i) {
        // An item with no widget set on it gives null and is left out.
        if (QWidget* row = itemWidget(item(i)))
            rows.append(row);
    }
    return rows;
}

QListWidgetItem* WidgetRowList::itemOf(const QWidget* row) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemWidget(item(i)) == row)
            return item(i);
    }
    return nullptr;
}
