#pragma once

#include <QWidget>

// The "Student Registration" section, made afresh each time it is chosen in the main shell.
class RegistrationScreen : public QWidget {
    Q_OBJECT
public:
    explicit RegistrationScreen(QWidget* parent = nullptr);
};
