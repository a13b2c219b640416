#include "app/main_window.h"

#include "app/kalvo_app.h"
#include "platform/app_settings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <exception>

namespace {

const QSize kPreferredSize(1200, 800);
// Room left for the window manager's title bar and borders, which are not known
// before the window is shown.
const QSize kFrameAllowance(16, 48);

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_root(new KalvoApp(this))
{
    setWindowTitle(QStringLiteral("KALVO"));
    setCentralWidget(m_root);
    setMinimumSize(720, 520);
    placeOnScreen();
}

void MainWindow::placeOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kPreferredSize);
    const QByteArray saved = AppSettings::windowGeometry();
    if (!saved.isEmpty() && restoreGeometry(saved)) {
        // A window saved on a larger screen is brought back within this one.
        const QRect onScreen = (this->screen() ? this->screen()->availableGeometry() : available);
        if (onScreen.contains(frameGeometry()))
            return;
        resize(size().boundedTo(onScreen.size() - kFrameAllowance));
        move(onScreen.topLeft() + QPoint((onScreen.width() - width()) / 2, (onScreen.height() - height()) / 2));
        return;
    }
    const QSize size = kPreferredSize.boundedTo(available.size() - kFrameAllowance).expandedTo(minimumSize());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_root->mayClose()) {
        event->ignore();
        return;
    }
    try {
        AppSettings::setWindowGeometry(saveGeometry());
    } catch (const std::exception&) {
        // The next start opens at the default size and place; nothing of the records is lost.
    }
    QMainWindow::closeEvent(event);
}
