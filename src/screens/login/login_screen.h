#pragma once

#include "store/records_file_check.h"

#include <QWidget>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QToolButton;
class RecordsFilePanel;

// The login screen: logo, title, the masked "App Password" field with its eye
// button, "Login", the days banner and "Change App Password", and at its foot the
// records folder in use, in small grey text. It shows a progress
// indicator until the days left of the login window have been read (loadDays runs
// from the event loop right after construction; a failed read counts as 0 days and says why).
// Calls onLogin after a password was accepted and the login time stored; a failing
// database operation ends the attempt with a red notice giving the reason.
//
// When the records file cannot be opened or written (RecordsFileCheck, run as the
// days are read and again when a login fails on the database), the screen says so
// with the file's full path and the reason, instead of the days banner. Then only
// the recovery code, which is kept outside the file, is taken: it logs nobody in,
// but offers "Restore from Backup…". Once the file is usable again the screen is
// the ordinary login screen.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(std::function<void()> onLogin, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    int days() const { return m_days; }
    bool isMasked() const { return m_masked; }
    // The error under the password field, '' when none is shown.
    QString errorText() const;
    // True while the records file cannot be used and its explanation is shown.
    bool showsFileProblem() const { return m_fileProblem; }
    RecordsFilePanel* fileProblemPanel() const { return m_problemPanel; }

    void loadDays();
    // Trims the typed text and checks it; see LoginService::login.
    void login();
    void showChangePassword();

private:
    QWidget* buildForm();
    QWidget* buildPasswordField();
    QWidget* buildBanner();
    QLabel* buildFolderLine(QWidget* parent);
    void setMasked(bool masked);
    void showError(const QString& text);
    // Switches between the ordinary screen and the explanation of an unusable file.
    void setFileProblem(const std::optional<RecordsFileCheck::Problem>& problem);
    void takeRecoveryCode(const QString& entry);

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
    QWidget* m_change = nullptr;
    RecordsFilePanel* m_problemPanel = nullptr;
    bool m_fileProblem = false;
    bool m_loading = true;
    bool m_masked = true;
    int m_days = 0;
};
