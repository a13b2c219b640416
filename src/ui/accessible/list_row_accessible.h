#pragma once

#include <QAccessibleWidget>

class ListRow;
class WidgetRowList;

// A ListRow as assistive tools see it: a list item whose parent is its list (not
// the list's scrolling viewport, which they never see) and whose children are the
// row's own widgets; selected when its list item is.
class ListRowAccessible : public QAccessibleWidget {
public:
    explicit ListRowAccessible(ListRow* row);

    QAccessibleInterface* parent() const override;
    QAccessible::State state() const override;

private:
    WidgetRowList* list() const;
};
