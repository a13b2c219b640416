#pragma once

#include "models/school_profile.h"

#include <QFrame>
#include <optional>

class QLineEdit;

// The backup e-mail settings on the Backup & Email tab: "Backup Email", "SMTP
// Server", "SMTP Port" beside "SMTP Username", "SMTP Password" (masked; it also logs
// in), and "Save Email Settings", which stores these five fields only
// (ProfileSaver::Fields::Email: trimmed, the port read as a whole number or 587, the
// password exactly as typed) and shows "Email settings saved". A failed save shows
// a red notice with the reason and keeps what was typed.
class EmailSettingsForm : public QFrame {
    Q_OBJECT
public:
    explicit EmailSettingsForm(QWidget* parent = nullptr);

    // Fills the fields from the profile (none leaves them empty) and keeps it as the
    // row the next save writes.
    void fill(const std::optional<SchoolProfile>& profile);
    void save();

signals:
    // After a successful save, with the profile as stored.
    void saved(const SchoolProfile& profile);

private:
    // maxLength 0: no limit of its own.
    QLineEdit* addLine(const QString& label, const QString& hint, int maxLength);

    std::optional<SchoolProfile> m_profile;
    QLineEdit* m_backupEmail = nullptr;
    QLineEdit* m_smtpServer = nullptr;
    QLineEdit* m_smtpPort = nullptr;
    QLineEdit* m_smtpUser = nullptr;
    QLineEdit* m_smtpPassword = nullptr;
};
