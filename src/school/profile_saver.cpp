#include "school/profile_saver.h"

#include "models/database_error.h"
#include "platform/password_hasher.h"
#include "store/profile_store.h"
#include "store/records_file.h"
#include "store/transaction.h"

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
    profile.smtp_password = form.smtpPassword;
    // Hash here rather than leaving it to the store: a typed password that happens to
    // look like a stored hash must still be hashed, not written as it is.
    profile.app_password = form.appPassword.isEmpty() ? QString() : PasswordHasher::hash(form.appPassword);
    return profile;
}

namespace {

void takeSchoolFields(SchoolProfile& profile, const SchoolProfile& from)
{
    profile.school_name = from.school_name;
    profile.address = from.address;
    profile.phone = from.phone;
    profile.exam_title = from.exam_title;
    profile.exam_year = from.exam_year;
    profile.app_password.clear();  // '' keeps the stored password
}

void takeEmailFields(SchoolProfile& profile, const SchoolProfile& from)
{
    profile.backup_email = from.backup_email;
    profile.smtp_server = from.smtp_server;
    profile.smtp_port = from.smtp_port;
    profile.smtp_user = from.smtp_user;
    profile.smtp_password = from.smtp_password;
}

}  // namespace

SchoolProfile ProfileSaver::save(const std::optional<SchoolProfile>& loaded, const ProfileForm& form, Fields fields)
{
    SchoolProfile profile = apply(loaded, form);
    Transaction transaction(RecordsFile::connection());
    // The row to write: the one the tab read, or, when that is gone or there was none,
    // the profile row that reports and the login read. Only an empty table gets a new row.
    std::optional<SchoolProfile> stored = profile.id ? ProfileStore::withId(*profile.id) : std::nullopt;
    if (!stored)
        stored = ProfileStore::first();
    profile.id = stored ? stored->id : std::nullopt;
    // The login and backup stamps belong to those actions, not to this form.
    profile.last_backup_date = stored ? stored->last_backup_date : QString();
    profile.last_login_at = stored ? stored->last_login_at : QString();
    // A new row takes the columns this save does not write from a new profile's defaults.
    const SchoolProfile kept = stored.value_or(SchoolProfile{});
    if (fields == Fields::School)
        takeEmailFields(profile, kept);
    else if (fields == Fields::Email)
        takeSchoolFields(profile, kept);
    const qint64 id = ProfileStore::save(profile);
    const std::optional<SchoolProfile> saved = ProfileStore::withId(id);
    transaction.commit();
    if (!saved)
        throw DatabaseError("the school profile row could not be read back after saving");
    return *saved;
}

std::optional<SchoolProfile> ProfileSaver::stored() { return ProfileStore::first(); }

qint64 ProfileSaver::portFrom(const QString& text)
{
    bool ok = false;
    const qint64 port = text.trimmed().toLongLong(&ok);
    return ok ? port : SchoolProfile::kDefaultSmtpPort;
}
