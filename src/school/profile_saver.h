#pragma once

#include "models/school_profile.h"
#include "school/profile_form.h"

#include <QString>
#include <optional>

// The "Save All" rules of the School Profile tab.
class ProfileSaver {
public:
    // Builds the record to store from the profile read when the tab opened (none when
    // there was no row) and the form:
    // - names, address, phone, exam title and year, backup address, SMTP server and
    //   user are trimmed of leading and trailing white space;
    // - the port is the trimmed text read as a whole number, else (also when empty) 587;
    // - the SMTP password is kept exactly as typed (it goes to the server as is);
    // - a non-empty App Password becomes its salted hash; '' keeps the stored one.
    // last_backup_date and last_login_at are left as `loaded` carries them.
    static SchoolProfile apply(const std::optional<SchoolProfile>& loaded, const ProfileForm& form);

    // Which fields a save writes: every field of the form, or those of one tab. The
    // School Profile tab writes the school's name, address, phone, exam title and year
    // and a typed app password; the Backup & Email tab writes the backup address and the
    // SMTP server, port, user and password. The columns a save does not write are kept
    // as the row holds them inside the transaction, so one tab's save never puts back
    // what the other tab (or another window) saved meanwhile.
    enum class Fields { All, School, Email };

    // Writes the form over the stored profile in one transaction and returns the
    // record as stored (with its id). last_backup_date and last_login_at are never
    // taken from the form or from `loaded`: they are re-read from the row inside the
    // transaction, so a backup or login stamped while the tab was open stays. The row
    // written is the loaded one; when there was none, or it is gone (a restored
    // file), the first profile row; only an empty table gets a new row.
    // Throws DatabaseError (or std::runtime_error from hashing), changing nothing.
    static SchoolProfile save(const std::optional<SchoolProfile>& loaded, const ProfileForm& form,
                              Fields fields = Fields::All);

    // The SMTP port rule: the trimmed text as a whole number, otherwise 587. The range is
    // not checked: a wrong port only makes the backup's connection fail.
    static qint64 portFrom(const QString& text);

    // The stored profile the tab, the backup controls and the daily backup read: the
    // first profile row, or none when the table is empty. Throws DatabaseError.
    static std::optional<SchoolProfile> stored();
};
