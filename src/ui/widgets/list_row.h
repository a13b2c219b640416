#pragma once

#include <QWidget>

// A widget that stands for one row of a WidgetRowList. Assistive tools see it as a
// list item of that list, named by its accessible name, holding its own controls.
class ListRow : public QWidget {
    Q_OBJECT
public:
    explicit ListRow(QWidget* parent = nullptr);
};
