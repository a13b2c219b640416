#pragma once

#include "models/school_profile.h"

#include <QWidget>
#include <optional>

class BusyButton;
class QLabel;
class QPushButton;

// The settings' "Backup & Email" tab: whether e-mail backup is set up, the backup
// address and the last backup, "Send Backup Now" with a status line (green when the
// status says "success", red otherwise; kept until the next send), and "Restore from
// File". Reads the profile when created and again after a successful send only; a
// restore or profile changes show when the tab is built again.
class BackupTab : public QWidget {
    Q_OBJECT
public:
    explicit BackupTab(QWidget* parent = nullptr);

    void load();
    // Refuses with an orange notice without complete e-mail settings.
    void sendBackup();
    void restoreBackup();
    QString status() const { return m_status; }
    bool isSending() const { return m_sending; }

private:
    void showProfile();
    void showStatus();
    void setSending(bool sending);

    std::optional<SchoolProfile> m_profile;
    bool m_sending = false;
    QString m_status;
    QLabel* m_setupIcon = nullptr;
    QLabel* m_setupText = nullptr;
    QLabel* m_email = nullptr;
    QLabel* m_lastBackup = nullptr;
    BusyButton* m_sendButton = nullptr;
    QLabel* m_statusLine = nullptr;
    QPushButton* m_restoreButton = nullptr;
};
