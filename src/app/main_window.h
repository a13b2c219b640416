#pragma once

#include <QMainWindow>

class KalvoApp;

// The one application window, titled "KALVO" and resizable; closing it ends the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    KalvoApp* root() const { return m_root; }

private:
    KalvoApp* m_root;
};
