#pragma once

#include <QWidget>

// The "Exam Report" section, made afresh each time it is chosen in the main shell.
class ReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReportScreen(QWidget* parent = nullptr);
};
