#pragma once

#include <QMainWindow>

class KalvoApp;

// The one application window, titled "KALVO" and resizable; closing it ends the program.
//
// It opens where it was when last closed (kept in kalvo.conf), or, the first time,
// at 1200 × 800 reduced to what the screen offers and centred, so that the footer
// with "Logout" and "Pwd" is on screen also on a 1366 × 768 laptop. Closing it with
// typed, unsaved marks asks first.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    KalvoApp* root() const { return m_root; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void placeOnScreen();

    KalvoApp* m_root;
};
