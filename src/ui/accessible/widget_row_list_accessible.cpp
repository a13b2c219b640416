/*
 * Exposes the list's row widgets directly as its children. Count, lookup by index and search all
 * read rowWidgets() afresh, so the indexes agree as long as the rows don't change between calls.
 */
#include "ui/accessible/widget_row_list_accessible.h"

#include "ui/widgets/widget_row_list.h"

WidgetRowListAccessible::WidgetRowListAccessible(WidgetRowList* list) : QAccessibleWidget(list, QAccessible::List) {}

WidgetRowList* WidgetRowListAccessible::list() const { return static_cast<WidgetRowList*>(widget()); }

int WidgetRowListAccessible::childCount() const { return int(list()->rowWidgets().size()); }

QAccessibleInterface* WidgetRowListAccessible::child(int index) const
{
    const QList<QWidget*> rows = list()->rowWidgets();
    if (index < 0 || index >= rows.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(rows[index]);
}

int WidgetRowListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    // An object that is no row widget is not found and gives -1, as does a null child.
    return int(list()->rowWidgets().indexOf(qobject_cast<QWidget*>(child->object())));
}

QAccessibleInterface* WidgetRowListAccessible::childAt(int x, int y) const
{
    for (QWidget* row : list()->rowWidgets()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row);
        // Both the point and rect() are in screen coordinates, so nothing is mapped.
        if (face && face->rect().contains(x, y))
            return face;
    }
    return nullptr;
}
