#pragma once

#include <QWidget>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QToolButton;

// The login screen: logo, title, the masked "App Password" field with its eye
// button, "Login", the days banner and "Change App Password". It shows a progress
// indicator until the days left of the login window have been read (loadDays runs
// from the event loop right after construction; a failed read counts as 0 days and says why).
// Calls onLogin after a password was accepted and the login time stored; a failing
// database operation ends the attempt with a red notice giving the reason.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(std::function<void()> onLogin, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    int days() const { return m_days; }
    bool isMasked() const { return m_masked; }
    // The error under the password field, '' when none is shown.
    QString errorText() const;

    void loadDays();
    // Trims the typed text and checks it; see LoginService::login.
    void login();
    void showChangePassword();

private:
    QWidget* buildForm();
    QWidget* buildPasswordField();
    QWidget* buildBanner();
    void setMasked(bool masked);
    void showError(const QString& text);

    std::function<void()> m_onLogin;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_form = nullptr;
    QFrame* m_fieldFrame = nullptr;
    QLineEdit* m_password = nullptr;
    QToolButton* m_eye = nullptr;
    QLabel* m_error = nullptr;
    QFrame* m_banner = nullptr;
    QLabel* m_bannerIcon = nullptr;
    QLabel* m_bannerText = nullptr;
    bool m_loading = true;
    bool m_masked = true;
    int m_days = 0;
};
