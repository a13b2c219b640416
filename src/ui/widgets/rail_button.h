#pragma once

#include <QToolButton>

// One entry of the navigation rail: icon above label, checked while its section is
// shown. To assistive tools it is a page tab, selected while checked, whose one
// action, "Press", switches to its section as a click does (a plain checkable tool
// button would be a check box whose "Toggle" ticks it without switching).
class RailButton : public QToolButton {
    Q_OBJECT
public:
    explicit RailButton(const QString& label, QWidget* parent = nullptr);
};
