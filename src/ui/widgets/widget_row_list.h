#pragma once

#include <QListWidget>

// A list whose rows are widgets (ListRow), placed over the items with setItemWidget.
// An item view tells assistive tools only about its items' texts, never about
// widgets laid over them, so this list is shown to them as a list whose children
// are its row widgets, each with everything in it: texts, buttons, handles.
class WidgetRowList : public QListWidget {
    Q_OBJECT
public:
    explicit WidgetRowList(QWidget* parent = nullptr);

    // The row widgets in list order.
    QList<QWidget*> rowWidgets() const;
    // The list's item under `row`, or nullptr.
    QListWidgetItem* itemOf(const QWidget* row) const;
};
