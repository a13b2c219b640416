#pragma once

#include <QWidget>
#include <functional>

// The login screen. Calls onLogin after a password was accepted and the login time stored.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(std::function<void()> onLogin, QWidget* parent = nullptr);

private:
    std::function<void()> m_onLogin;
};
