/*
 * Turns the profile form into a SchoolProfile and stores it, returning the profile as the database
 * then holds it. apply() does the conversion without touching the database; save() calls it, then
 * finds the existing row, writes and reads back inside one transaction.
 */
#include "services/profile_saver.h"

#include "services/database_service.h"
#include "services/password_hasher.h"
#include "services/transaction.h"

// Starts from the loaded profile, so whatever the form does not set, the id among it, is carried
// over.
SchoolProfile ProfileSaver::apply(const std::optional<SchoolProfile>& loaded, const ProfileForm& form)
{
    SchoolProfile profile = loaded.value_or(SchoolProfile{});
    if (!loaded) {
        profile.last_backup_date.clear();
        profile.last_login_at.clear();
    }
    profile.school_name = form.schoolName.trimmed();
    profile.address = form.address.trimmed();
    profile.phone = form.phone.trimmed();
    profile.exam_title = form.examTitle.trimmed();
    profile.exam_year = form.examYear.trimmed();
    profile.backup_email = form.backupEmail.trimmed();
    profile.smtp_server = form.smtpServer.trimmed();
    profile.smtp_user = form.smtpUser.trimmed();
    profile.smtp_port = portFrom(form.smtpPort);
    // Not trimmed like the fields above, because spaces at either end can be part of a password.
    profile.smtp_password = form.smtpPassword;
    // Hash here rather than leaving it to the store: a typed password that happens to
    // look like a stored hash must still be hashed, not written as it is.
    profile.app_password = form.appPassword.isEmpty() ? QString() : PasswordHasher::hash(form.appPassword);
    return profile;
}

SchoolProfile ProfileSaver::save(const std::optional<SchoolProfile>& loaded, const ProfileForm& form)
{
    SchoolProfile profile = apply(loaded, form);
    SqliteConnection& db = DatabaseService::database();
    Transaction transaction(db);
    std::optional<SchoolProfile> stored;
    if (profile.id) {
        const auto rows = db.query(QStringLiteral("SELECT * FROM school_profile WHERE id = ?"), {*profile.id});
        if (!rows.empty())
            stored = SchoolProfile::fromMap(rows.front());
    } else {
        // Without an id, a profile already in the store lends its own, so the save is made under
        // that id.
        stored = DatabaseService::getProfile();
        if (stored)
            profile.id = stored->id;
    }
    // The login and backup stamps belong to those actions, not to this form.
    profile.last_backup_date = stored ? stored->last_backup_date : QString();
    // Both stamps come from the row just read and not from `loaded`, which may be older than the
    // latest login or backup. Without a row they are empty.
    profile.last_login_at = stored ? stored->last_login_at : QString();
    DatabaseService::saveProfile(profile);
    // Still no id means no profile was found above, so the id is that of the row just inserted. It
    // must be taken before another insert on this connection.
    if (!profile.id)
        profile.id = db.lastInsertId();
    const auto rows = db.query(QStringLiteral("SELECT * FROM school_profile WHERE id = ?"), {*profile.id});
    transaction.commit();
    return rows.empty() ? profile : SchoolProfile::fromMap(rows.front());
}

// " 587 " gives 587, while an empty text or one that is not a whole number gives the default port.
qint64 ProfileSaver::portFrom(const QString& text)
{
    bool ok = false;
    const qint64 port = text.trimmed().toLongLong(&ok);
    return ok ? port : SchoolProfile::kDefaultSmtpPort;
}
