#pragma once

#include "backup/backup_run.h"
#include "models/school_profile.h"

#include <QWidget>
#include <optional>

class BusyButton;
class QLabel;
class QPushButton;

// The dashboard's one-line backup bar: when the last backup was made, "Restore",
// "Save Backup As…" and "Back Up Now". "Back Up Now" saves the checked copy in the
// backups folder and e-mails it when e-mail is set up; "Save Backup As…" saves one
// where the user chooses too (see BackupRun). Either runs in the background: the
// button shows "Backing up..." and every backup button and "Restore" wait meanwhile;
// the outcome says where the copy is, with "Open Folder". Reads the profile when
// created and again after every backup and restore, and emits reloadRequested() then,
// so the dashboard re-reads its figures (a restore brings other data).
class BackupBar : public QWidget {
    Q_OBJECT
public:
    explicit BackupBar(QWidget* parent = nullptr);

    void load();
    // "Back Up Now".
    void send();
    // "Save Backup As…".
    void saveAs();
    void restore();
    bool isSending() const { return m_sending; }

signals:
    void reloadRequested();

private:
    void setSending(bool sending);
    void start(const BackupRun::Request& request);

    std::optional<SchoolProfile> m_profile;
    bool m_sending = false;
    QLabel* m_lastBackup = nullptr;
    QPushButton* m_restoreButton = nullptr;
    QPushButton* m_saveAsButton = nullptr;
    BusyButton* m_sendButton = nullptr;
};
