#include "app/kalvo_app.h"

#include "access/login_service.h"
#include "app/daily_backup.h"
#include "app/main_shell.h"
#include "screens/login/login_screen.h"
#include "store/records_file_check.h"
#include "ui/widgets/busy_indicator.h"

#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

KalvoApp::KalvoApp(QWidget* parent) : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    show(State::Checking);
    QTimer::singleShot(0, this, &KalvoApp::init);
}

void KalvoApp::init()
{
    bool expired = true;
    try {
        // A file that opens but cannot be written would let a stored login into a
        // shell where every save fails; the login screen explains such a file instead.
        expired = RecordsFileCheck::check().has_value() || LoginService::isLoginExpired();
    } catch (const std::exception&) {
        // Any other failure counts as a missing login: the login screen shows.
    }
    show(expired ? State::LoggedOut : State::LoggedIn);
    if (!expired)
        initBackupScheduler();
}

void KalvoApp::onLogin()
{
    show(State::LoggedIn);
    initBackupScheduler();
}

void KalvoApp::onLogout() { show(State::LoggedOut); }

bool KalvoApp::mayClose()
{
    auto* shell = qobject_cast<MainShell*>(m_page);
    return !shell || shell->mayLeaveScreen();
}

void KalvoApp::show(State state)
{
    QWidget* page = nullptr;
    switch (state) {
    case State::Checking: {
        page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new BusyIndicator, 0, Qt::AlignCenter);
        break;
    }
    case State::LoggedOut:
        page = new LoginScreen([this] { onLogin(); });
        break;
    case State::LoggedIn:
        page = new MainShell([this] { onLogout(); });
        break;
    }
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    if (m_page) {
        m_stack->removeWidget(m_page);
        m_page->deleteLater();
    }
    m_page = page;
    m_state = state;
    emit stateChanged(state);
}

void KalvoApp::initBackupScheduler() { DailyBackup::startInBackground(); }
