#pragma once

#include <QWidget>

// The "System Setup" section, made afresh each time it is chosen in the main shell.
class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget* parent = nullptr);
};
