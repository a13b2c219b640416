#pragma once

#include <QAccessibleWidget>

class WidgetRowList;

// A WidgetRowList as assistive tools see it: a list whose children are the row
// widgets (shown as list items, see ListRowAccessible).
class WidgetRowListAccessible : public QAccessibleWidget {
public:
    explicit WidgetRowListAccessible(WidgetRowList* list);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    WidgetRowList* list() const;
};
