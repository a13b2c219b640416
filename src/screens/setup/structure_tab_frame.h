#pragma once

#include "ui/widgets/widget_row_list.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

// The layout the Classes, Streams and Subjects tabs share: a centred progress
// indicator until the first load has finished; then a light grey header bar and,
// below it, either the list or a centred grey text saying it is empty.
class StructureTabFrame : public QWidget {
    Q_OBJECT
public:
    StructureTabFrame(const QString& emptyText, QWidget* parent = nullptr);

    QHBoxLayout* header() const { return m_header; }
    QListWidget* list() const { return m_list; }
    // Leaves the progress indicator for the content: the list, or the empty text
    // when `empty` is true.
    void showContent(bool empty);
    // A filled accent button with a plus icon, for the header's right end.
    static QPushButton* makeAddButton(const QString& label);

private:
    QStackedWidget* m_pages;
    QStackedWidget* m_body;
    QHBoxLayout* m_header;
    WidgetRowList* m_list;
};
