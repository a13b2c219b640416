/*
 * Reads and writes the school_profile table, treated as a table of one row. save writes the whole
 * profile, while the other writes touch one column each and so cannot overwrite settings changed
 * elsewhere. On an empty table saveAppPasswordHash and saveLoginTime insert the row, but
 * clearLoginTime and saveLastBackupDate change nothing.
 */
#include "store/profile_store.h"

#include "platform/password_hasher.h"
#include "store/records_file.h"
#include "store/row_records.h"
#include "store/row_writer.h"

namespace {

const QString kProfileTable = QStringLiteral("school_profile");

}  // namespace

std::optional<SchoolProfile> ProfileStore::first()
{
    return RowRecords::first<SchoolProfile>(
        RecordsFile::connection().query(QStringLiteral("SELECT * FROM school_profile LIMIT 1")));
}

std::optional<SchoolProfile> ProfileStore::withId(qint64 id)
{
    return RowRecords::first<SchoolProfile>(
        RecordsFile::connection().query(QStringLiteral("SELECT * FROM school_profile WHERE id = ?"), {id}));
}

qint64 ProfileStore::save(const SchoolProfile& profile)
{
    // An empty password is left out of the values altogether, so it is not among the columns
    // handed to RowWriter.
    RowValues values;
    for (const auto& pair : profile.toMap()) {
        if (pair.first == QLatin1String("app_password")) {
            const QString password = pair.second.toString();
            if (password.isEmpty())
                continue;  // keep the stored password
            // A profile read with first() and saved again carries the stored hash; hashing that a
            // second time would make the real password fail.
            values.append({pair.first, PasswordHasher::isHash(password) ? password : PasswordHasher::hash(password)});
        } else {
            values.append(pair);
        }
    }
    if (!profile.id)
        return RowWriter::insert(kProfileTable, values);
    RowWriter::update(kProfileTable, *profile.id, values);
    return *profile.id;
}

void ProfileStore::saveLastBackupDate(qint64 profileId, const QString& when)
{
    RecordsFile::connection().execute(QStringLiteral("UPDATE school_profile SET last_backup_date = ? WHERE id = ?"),
                                      {when, profileId});
}

void ProfileStore::saveAppPasswordHash(const QString& hash)
{
    // Looked up through first() so that the hash lands in the row which the readers use.
    const auto profile = first();
    SqliteConnection& db = RecordsFile::connection();
    if (!profile || !profile->id)
        db.execute(QStringLiteral("INSERT INTO school_profile (app_password) VALUES (?)"), {hash});
    else
        db.execute(QStringLiteral("UPDATE school_profile SET app_password = ? WHERE id = ?"), {hash, *profile->id});
}

void ProfileStore::saveLoginTime(const QString& when)
{
    SqliteConnection& db = RecordsFile::connection();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM school_profile")).toLongLong() == 0)
        db.execute(QStringLiteral("INSERT INTO school_profile (last_login_at) VALUES (?)"), {when});
    else
        db.execute(QStringLiteral("UPDATE school_profile SET last_login_at = ? "
                                  "WHERE id = (SELECT id FROM school_profile LIMIT 1)"),
                   {when});
}

// Afterwards loginTime gives '', the same answer as for a table without a row.
void ProfileStore::clearLoginTime()
{
    RecordsFile::connection().execute(QStringLiteral(
        "UPDATE school_profile SET last_login_at = '' WHERE id = (SELECT id FROM school_profile LIMIT 1)"));
}

QString ProfileStore::loginTime()
{
    const auto rows =
        RecordsFile::connection().query(QStringLiteral("SELECT last_login_at FROM school_profile LIMIT 1"));
    if (rows.empty())
        return {};
    // SQLite can hold a number or a blob in this column, and toString would turn a number into
    // text that looks like a stamp; only real text is passed on.
    const QVariant value = rows.front().value(QStringLiteral("last_login_at"));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}
