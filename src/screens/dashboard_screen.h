#pragma once

#include <QWidget>

// The "Dashboard" section, made afresh each time it is chosen in the main shell.
class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit DashboardScreen(QWidget* parent = nullptr);
};
