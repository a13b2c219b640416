#include "app/main_window.h"

#include "app/kalvo_app.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_root(new KalvoApp(this))
{
    setWindowTitle(QStringLiteral("KALVO"));
    setCentralWidget(m_root);
    setMinimumSize(720, 520);
    resize(1200, 800);
}
