#pragma once

#include "backup/backup_run.h"
#include "models/school_profile.h"
#include "ui/saves_in_view.h"

#include <QWidget>
#include <optional>

class BusyButton;
class EmailSettingsForm;
class QLabel;
class QPushButton;

// The settings' "Backup & Email" tab, from top to bottom: a card with the backups
// folder (with "Open Folder"), the last backup, whether e-mail backup is set up and the
// backup address; "Back Up Now" (the checked copy in the backups folder, e-mailed when
// e-mail is set up) and "Save Backup As…" (a copy where the user chooses too), with a
// status line (green after a backup that did all it was asked, red otherwise; kept
// until the next one); the e-mail settings (EmailSettingsForm); and "Restore from
// File". Reads the profile when created, after every backup and after the e-mail
// settings are saved; a restore shows when the tab is built again. Ctrl+S
// (saveInView) saves the e-mail settings, as their button does.
class BackupTab : public QWidget, public SavesInView {
    Q_OBJECT
public:
    explicit BackupTab(QWidget* parent = nullptr);

    void load();
    // "Back Up Now".
    void sendBackup();
    // "Save Backup As…".
    void saveBackupAs();
    void restoreBackup();
    bool saveInView() override;
    QString status() const { return m_status; }
    bool isSending() const { return m_sending; }

private:
    void showProfile();
    void showStatus(bool good);
    void setSending(bool sending);
    void start(const BackupRun::Request& request);

    std::optional<SchoolProfile> m_profile;
    bool m_sending = false;
    QString m_status;
    QLabel* m_folder = nullptr;
    QLabel* m_setupIcon = nullptr;
    QLabel* m_setupText = nullptr;
    QLabel* m_setupHint = nullptr;
    QLabel* m_email = nullptr;
    QLabel* m_lastBackup = nullptr;
    BusyButton* m_sendButton = nullptr;
    QPushButton* m_saveAsButton = nullptr;
    QLabel* m_statusLine = nullptr;
    EmailSettingsForm* m_emailForm = nullptr;
    QPushButton* m_restoreButton = nullptr;
};
