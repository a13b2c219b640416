/*
 * Gives the backup tests their waiting loop, stored settings, sample pupils and file comparisons.
 * Settings and pupil names go through the live stores, while recordsIn and integrityOf open the
 * file at a given path on a connection of their own. Both build that connection from asItIs, so
 * neither can write to the file it examines.
 */
#include "backup_test_support.h"

#include "backup/backup_service.h"
#include "smtp_test_server.h"
#include "store/database_schema.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/sqlite_connection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>

namespace BackupTestSupport {

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Background work can report back through queued events, which arrive only while this
        // thread processes them.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

SchoolProfile configureEmail(int port, const QString& password)
{
    // The result of first() is dereferenced unchecked, so a profile row must already be stored.
    SchoolProfile profile = *ProfileStore::first();
    profile.backup_email = QStringLiteral("office@school.example");
    profile.smtp_server = QStringLiteral("127.0.0.1");
    profile.smtp_port = port;
    profile.smtp_user = SmtpTestServer::kUser;
    profile.smtp_password = password;
    ProfileStore::save(profile);
    return *ProfileStore::first();
}

QString storedLastBackupDate() { return ProfileStore::first()->last_backup_date; }

QStringList backupFiles() { return QDir(BackupService::backupDirectory()).entryList(QDir::Files, QDir::Name); }

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

StudentRecord pupil(qint64 no, const QString& name)
{
    StudentRecord record;
    record.no = no;
    record.name = name;
    record.class_name = QStringLiteral("Standard VII");
    return record;
}

QStringList pupilNames()
{
    QStringList names;
    for (const StudentRecord& record : PupilStore::all())
        names << record.name;
    return names;
}

namespace {

QString asItIs(const QString& path)
{
    // Escaping keeps characters such as "?" and "#" from ending the path: "a#1.db" becomes
    // "a%231.db". With immutable=1 SQLite takes no locks and ignores a journal or WAL.
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) +
           QStringLiteral("?mode=ro&immutable=1");
}

}  // namespace

QStringList recordsIn(const QString& path)
{
    SqliteConnection db(asItIs(path), SqliteConnection::Mode::ReadOnly);
    QStringList lines;
    for (const DatabaseSchema::Table& table : DatabaseSchema::tables()) {
        // A schema table the file lacks adds no lines; selecting from it would fail.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                      {table.name})
                .toInt() == 0)
            continue;
        for (const Row& row : db.query(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table.name))) {
            QStringList values;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                values << it.key() + QLatin1Char('=') + it.value().toString();
            lines << table.name + QStringLiteral(": ") + values.join(QStringLiteral(", "));
        }
    }
    return lines;
}

QString integrityOf(const QString& path)
{
    SqliteConnection db(asItIs(path), SqliteConnection::Mode::ReadOnly);
    QStringList said;
    // SQLite gives one row per problem found, or a single "ok".
    for (const Row& row : db.query(QStringLiteral("PRAGMA integrity_check")))
        said << row.value(QStringLiteral("integrity_check")).toString();
    return said.join(QLatin1Char('\n'));
}

}  // namespace BackupTestSupport
