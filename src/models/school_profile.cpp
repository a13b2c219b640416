/*
 * Converts the school profile between its database row and the struct, and tells whether the
 * backup e-mail settings are filled in. fromMap gives '' for missing texts, except that the mail
 * server and port take the struct's defaults. toMap writes whatever the struct holds, so a default
 * picked up on reading is stored by the next write.
 */
#include "models/school_profile.h"

SchoolProfile SchoolProfile::fromMap(const Row& row)
{
    SchoolProfile p;
    p.id = RowRead::id(row);
    p.school_name = RowRead::text(row, "school_name");
    p.address = RowRead::text(row, "address");
    p.phone = RowRead::text(row, "phone");
    p.exam_title = RowRead::text(row, "exam_title");
    p.exam_year = RowRead::text(row, "exam_year");
    p.backup_email = RowRead::text(row, "backup_email");
    // Only a missing or NULL server gets the default; a stored '' stays '' and makes hasEmailSetup
    // false.
    p.smtp_server = RowRead::text(row, "smtp_server", kDefaultSmtpServer);
    p.smtp_port = RowRead::integer(row, "smtp_port", kDefaultSmtpPort);
    p.smtp_user = RowRead::text(row, "smtp_user");
    p.smtp_password = RowRead::text(row, "smtp_password");
    p.app_password = RowRead::text(row, "app_password");
    p.last_backup_date = RowRead::text(row, "last_backup_date");
    p.last_login_at = RowRead::text(row, "last_login_at");
    return p;
}

RowValues SchoolProfile::toMap() const
{
    RowValues row;
    // Without an id the column is left out, so the writer sees no id at all rather than a NULL.
    if (id)
        row.append({QStringLiteral("id"), *id});
    row.append({QStringLiteral("school_name"), school_name});
    row.append({QStringLiteral("address"), address});
    row.append({QStringLiteral("phone"), phone});
    row.append({QStringLiteral("exam_title"), exam_title});
    row.append({QStringLiteral("exam_year"), exam_year});
    row.append({QStringLiteral("backup_email"), backup_email});
    row.append({QStringLiteral("smtp_server"), smtp_server});
    row.append({QStringLiteral("smtp_port"), smtp_port});
    row.append({QStringLiteral("smtp_user"), smtp_user});
    row.append({QStringLiteral("smtp_password"), smtp_password});
    row.append({QStringLiteral("app_password"), app_password});
    row.append({QStringLiteral("last_backup_date"), last_backup_date});
    row.append({QStringLiteral("last_login_at"), last_login_at});
    return row;
}

bool SchoolProfile::hasEmailSetup() const
{
    // Tests only that the texts are filled, not that they work: a single space passes. The port is
    // not looked at, since it has a default.
    return !backup_email.isEmpty() && !smtp_server.isEmpty() && !smtp_user.isEmpty() && !smtp_password.isEmpty();
}
