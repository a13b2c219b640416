#pragma once

#include "models/school_profile.h"

#include <QWidget>
#include <optional>

class BusyButton;
class QLabel;
class QPushButton;

// The dashboard's one-line backup bar: when the last backup was made, "Restore"
// and "Backup Now". Reads the profile when created and again after every send and
// restore. A send runs in the background: the button shows "Sending..." and is
// disabled meanwhile, and "Restore" waits until the send is over.
// After every send and every restore it emits reloadRequested(), so the dashboard
// re-reads its figures (a restore brings other data).
class BackupBar : public QWidget {
    Q_OBJECT
public:
    explicit BackupBar(QWidget* parent = nullptr);

    void load();
    // "Backup Now": refuses with an orange notice without complete e-mail settings.
    void send();
    void restore();
    bool isSending() const { return m_sending; }

signals:
    void reloadRequested();

private:
    void setSending(bool sending);

    std::optional<SchoolProfile> m_profile;
    bool m_sending = false;
    QLabel* m_lastBackup = nullptr;
    QPushButton* m_restoreButton = nullptr;
    BusyButton* m_sendButton = nullptr;
};
