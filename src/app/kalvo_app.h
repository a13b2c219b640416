#pragma once

#include <QWidget>

class QStackedLayout;

// The root of the window. It holds the one application-wide state (checking, logged
// out, logged in) and shows a progress indicator, the login screen or the main shell
// to match. The start-up check runs once, from the event loop, right after the root
// is made; its first database use opens, creates and migrates the file.
class KalvoApp : public QWidget {
    Q_OBJECT
public:
    enum class State { Checking, LoggedOut, LoggedIn };

    explicit KalvoApp(QWidget* parent = nullptr);
    State state() const { return m_state; }
    // The page now shown (the progress page, a LoginScreen or a MainShell).
    QWidget* currentPage() const { return m_page; }
    // Whether the window may close now: asks the main shell about typed marks.
    bool mayClose();

    // Called by the login screen after it has accepted the password and stored the time.
    void onLogin();
    // Called by the main shell after it has cleared the stored login time.
    void onLogout();

signals:
    void stateChanged(KalvoApp::State state);

private:
    void init();
    void show(State state);
    void initBackupScheduler();

    QStackedLayout* m_stack = nullptr;
    QWidget* m_page = nullptr;
    State m_state = State::Checking;
};
