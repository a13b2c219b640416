#pragma once

#include "access/login_service.h"
#include "store/records_file_check.h"

#include <QWidget>
#include <functional>
#include <optional>

class FirstPasswordPanel;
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
//
// Which entry the records allow is LoginService::entry's decision, read with the days:
// a new installation (no pupil on record, no password, no recovery code) gets the
// offer to choose the app password (FirstPasswordPanel) in place of the password field
// and banner; records with no password but with pupils, or with a recovery code, say
// so above a field labelled "Recovery Code". The banner says "Logged out" when no
// login is stored and "Session expired" only when a stored login ran out.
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
    // The entry read with the days (Password until they are read, and when they cannot be).
    LoginService::Entry entry() const { return m_entry; }
    FirstPasswordPanel* firstPasswordPanel() const { return m_firstPanel; }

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
    // Shows the controls of m_entry (and of a file problem, which comes first).
    void showEntry();

    std::function<void()> m_onLogin;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_form = nullptr;
    QFrame* m_fieldFrame = nullptr;
    QLineEdit* m_password = nullptr;
    QToolButton* m_eye = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_fieldCaption = nullptr;
    QLabel* m_entryNote = nullptr;
    QWidget* m_loginButton = nullptr;
    FirstPasswordPanel* m_firstPanel = nullptr;
    LoginService::Entry m_entry = LoginService::Entry::Password;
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
