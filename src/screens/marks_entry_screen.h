#pragma once

#include <QWidget>

// The "Marks Entry" section, made afresh each time it is chosen in the main shell.
class MarksEntryScreen : public QWidget {
    Q_OBJECT
public:
    explicit MarksEntryScreen(QWidget* parent = nullptr);
};
