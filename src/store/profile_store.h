#pragma once

#include "models/school_profile.h"

#include <QString>
#include <optional>

// Every statement on school_profile: the school's details, the backup settings, the
// app password and the login and backup stamps. The program keeps one profile row and
// reads the first one; the writes below that name no id act on that row. Runs on the
// records file's connection; every failure throws DatabaseError. Each function is one
// statement or, where it is several, one transaction (a savepoint inside the caller's).
class ProfileStore {
public:
    // The first row, or no value when the table is empty.
    static std::optional<SchoolProfile> first();
    // The row with this id, or no value.
    static std::optional<SchoolProfile> withId(qint64 id);

    // Inserts (no id) or updates (with id) every column; returns the row's id.
    // app_password: '' keeps the stored value, a hash is written back as it is, and any
    // other text is hashed first, so no plain password is ever written.
    static qint64 save(const SchoolProfile& profile);
    // Writes only last_backup_date of the row with this id.
    static void saveLastBackupDate(qint64 profileId, const QString& when);

    // Writes `hash` as the app password, exactly as given (the caller hashes it),
    // inserting a profile row when there is none.
    static void saveAppPasswordHash(const QString& hash);

    // Writes `when` as last_login_at, inserting a profile row when there is none.
    static void saveLoginTime(const QString& when);
    // Empties last_login_at.
    static void clearLoginTime();
    // The stored last_login_at when it is text; '' when there is no row, or it is
    // NULL or not text.
    static QString loginTime();
};
