#pragma once

#include <QPushButton>

class BusyIndicator;
class QLabel;

// A push button that can show that its action is under way: while busy it is
// disabled and shows a small white turning indicator with a short text ("Sending...")
// instead of its icon and label; its accessible name follows what it shows.
class BusyButton : public QPushButton {
    Q_OBJECT
public:
    BusyButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    void setBusy(bool busy, const QString& busyText = tr("Sending..."));
    bool isBusy() const { return m_busy; }

private:
    QIcon m_icon;
    QString m_text;
    bool m_busy = false;
    QWidget* m_busyContent = nullptr;
    BusyIndicator* m_indicator = nullptr;
    QLabel* m_busyLabel = nullptr;
};
