#pragma once

#include "models/row.h"
#include "models/row_values.h"

#include <optional>

// The one row of school_profile: what reports print, the default examination,
// the backup e-mail settings and the login state.
struct SchoolProfile {
    // Column default of smtp_server, and what a NULL there reads as.
    static inline const QString kDefaultSmtpServer = QStringLiteral("smtp.gmail.com");
    static constexpr qint64 kDefaultSmtpPort = 587;

    std::optional<qint64> id;
    QString school_name;
    QString address;  // may hold several lines separated by "\n"
    QString phone;
    QString exam_title;
    QString exam_year;
    QString backup_email;
    QString smtp_server = kDefaultSmtpServer;
    qint64 smtp_port = kDefaultSmtpPort;
    QString smtp_user;
    QString smtp_password;     // kept as typed: it is presented to the SMTP server
    QString app_password;      // hash form, a plain password written earlier, or '' for none
    QString last_backup_date;  // local ISO-8601 time, or '' for never
    QString last_login_at;     // local ISO-8601 time, or '' after a logout

    // Fails with DatabaseError when a value has the wrong kind.
    static SchoolProfile fromMap(const Row& row);
    // `id` only when present, then every other column in table order.
    RowValues toMap() const;
    // True when backup_email, smtp_server, smtp_user and smtp_password are all non-empty.
    bool hasEmailSetup() const;
};
