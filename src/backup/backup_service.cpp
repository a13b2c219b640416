#include "backup/backup_service.h"

#include "models/database_error.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/durable_copy.h"
#include "platform/private_files.h"
#include "platform/replacement_file.h"
#include "platform/time_text.h"
#include "store/failure_text.h"
#include "store/profile_store.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Counts the restores of this process (user-interface thread only). A send that was
// out while the database was replaced copied the old data: its date must not be
// written into the restored profile, or the restored data would wait a day for its
// first backup.
quint64 g_restores = 0;

QString stamp(const QDateTime& moment) { return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")); }

QString senderName(const SchoolProfile& profile)
{
    return profile.school_name.isEmpty() ? QStringLiteral("School") : profile.school_name;
}

QString backupFolderFor(const QString& livePath)
{
    return QFileInfo(livePath).absoluteDir().filePath(QStringLiteral("backups"));
}

// After a failed copy the connection should come back as it was; when even that
// fails, the next database use tries again, so the failure can be dropped here.
void reopenQuietly()
{
    try {
        RecordsFile::connection();
    } catch (const std::exception&) {
    }
}

// Stores the date of a send the server accepted. Only this column is written: the
// caller's profile was read before a send that can take minutes.
QString recordSuccess(const std::optional<qint64>& profileId)
{
    if (!profileId)
        throw DatabaseError("the profile has no row to store the backup date in");
    const QString when = TimeText::isoNow();
    ProfileStore::saveLastBackupDate(*profileId, when);
    return when;
}

std::function<void(const QString&)> g_afterReplace;

// Every later save must work: a file that opened read-only (a read-only mode, a
// folder where no journal can be made) would fail them all, quietly. A real write
// of the version stamp, in a transaction like every save, proves it.
void confirmWritable(SqliteConnection& db)
{
    if (db.isReadOnly())
        throw DatabaseError("the file opened read-only");
    Transaction transaction(db);
    db.setUserVersion(db.userVersion());
    transaction.commit();
}

}  // namespace

QString BackupService::dbPath() { return RecordsFile::connection().path(); }

QString BackupService::backupDirectory() { return backupFolderFor(RecordsFile::databasePath()); }

QString BackupService::createBackupFile()
{
    SqliteConnection& db = RecordsFile::connection();
    const QString folder = backupFolderFor(db.path());
    PrivateFiles::makeFolder(folder);
    const QString target =
        QDir(folder).filePath(QStringLiteral("kalvo_backup_") + stamp(Clock::now()) + QStringLiteral(".db"));
    ReplacementFile file(target);
    db.copyInto(file.path());
    file.commit();
    return target;
}

SmtpClient::Server BackupService::smtpServer(const SchoolProfile& profile)
{
    SmtpClient::Server server;
    server.host = profile.smtp_server.trimmed();
    server.port = int(profile.smtp_port);
    server.user = profile.smtp_user;
    server.password = profile.smtp_password;
    server.extraCaFile = AppSettings::extraCaFile();
    return server;
}

SmtpClient::Message BackupService::backupMessage(const SchoolProfile& profile, const QString& backupPath,
                                                 const QDateTime& when)
{
    const QString name = senderName(profile);
    const QString date = when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    SmtpClient::Message message;
    message.fromAddress = profile.smtp_user;
    message.fromName = name;
    message.to = profile.backup_email;
    message.subject = QStringLiteral("Daily Backup - ") + name + QStringLiteral(" - ") + date;
    message.date = when;
    message.body = QStringLiteral("Automated database backup for ") + name + QStringLiteral(".\n") +
                   QStringLiteral("\n") + QStringLiteral("Date: ") + date + QStringLiteral("\n") +
                   QStringLiteral("School: ") + profile.school_name + QStringLiteral("\n") + QStringLiteral("Exam: ") +
                   profile.exam_title + QStringLiteral(" ") + profile.exam_year + QStringLiteral("\n") +
                   QStringLiteral("\n") +
                   QStringLiteral("This is an automated backup of the examination records database.\n") +
                   QStringLiteral("To restore, save the attachment and use the Restore Backup feature in the "
                                  "application.\n");
    message.attachmentPath = backupPath;
    return message;
}

QString BackupService::failureReason(const std::exception& error)
{
    if (const auto* smtp = dynamic_cast<const SmtpClient::Error*>(&error))
        return smtp->plainWords();
    if (dynamic_cast<const DatabaseError*>(&error))
        return FailureText::reason(error);
    // The copy into the backups folder reports the system's own words for the file.
    const QString detail = QString::fromUtf8(error.what());
    if (detail.contains(QLatin1String("No space left on device")))
        return QCoreApplication::translate("BackupService", "The disk is full");
    return QCoreApplication::translate("BackupService", "The backup copy could not be made (%1)").arg(detail);
}

namespace {

// The reason of a failure with its technical detail, and never the password, even if
// a server should echo it back.
QString describeFailure(const std::exception& error, const QString& password, bool withDetail)
{
    QString text = BackupService::failureReason(error);
    const QString detail = QString::fromUtf8(error.what());
    if (withDetail && detail != text)
        text += QStringLiteral(" (") + detail + QLatin1Char(')');
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("********"));
    return text;
}

}  // namespace

bool BackupService::sendBackupEmail(SchoolProfile& profile, QString* failure)
{
    try {
        const QString file = createBackupFile();
        SmtpClient::send(smtpServer(profile), backupMessage(profile, file, Clock::now()));
        profile.last_backup_date = recordSuccess(profile.id);
        return true;
    } catch (const std::exception& error) {
        if (failure)
            *failure = describeFailure(error, profile.smtp_password, true);
        return false;
    }
}

void BackupService::sendBackupEmailInBackground(const SchoolProfile& profile, QObject* receiver, Done done)
{
    sendBackupEmailInBackground(profile, receiver, Reported([done](bool sent, const QString& when, const QString&) {
                                    if (done)
                                        done(sent, when);
                                }));
}

void BackupService::sendBackupEmailInBackground(const SchoolProfile& profile, QObject* receiver, Reported done)
{
    QCoreApplication* app = QCoreApplication::instance();
    const bool hasReceiver = receiver != nullptr;
    const QPointer<QObject> guard(receiver);
    // Runs on the user-interface thread: stores the date after a success, then reports.
    auto finish = [hasReceiver, guard, done, profileId = profile.id, restores = g_restores,
                   password = profile.smtp_password](bool sent, QString reason) {
        QString when;
        if (sent && restores == g_restores) {
            try {
                when = recordSuccess(profileId);
            } catch (const std::exception& error) {
                sent = false;
                reason = describeFailure(error, password, false);
            }
        }
        if (done && (!hasReceiver || guard))
            done(sent, when, sent ? QString() : reason);
    };

    SmtpClient::Server server;
    SmtpClient::Message message;
    try {
        const QString file = createBackupFile();
        server = smtpServer(profile);
        message = backupMessage(profile, file, Clock::now());
    } catch (const std::exception& error) {
        const QString reason = describeFailure(error, profile.smtp_password, false);
        QMetaObject::invokeMethod(
            app, [finish, reason] { finish(false, reason); }, Qt::QueuedConnection);
        return;
    }

    std::thread([app, finish, server, message] {
        bool sent = true;
        QString reason;
        try {
            SmtpClient::send(server, message);
        } catch (const std::exception& error) {
            sent = false;
            reason = describeFailure(error, server.password, false);
        }
        QMetaObject::invokeMethod(
            app, [finish, sent, reason] { finish(sent, reason); }, Qt::QueuedConnection);
    }).detach();
}

quint64 BackupService::restoreCount() { return g_restores; }

QString BackupService::recordSentBackup(const std::optional<qint64>& profileId) { return recordSuccess(profileId); }

QString BackupService::describeFailure(const std::exception& error, const QString& password, bool withDetail)
{
    return ::describeFailure(error, password, withDetail);
}

BackupService::FileCheck BackupService::checkBackupFile(const QString& path) { return BackupFile::check(path); }

void BackupService::setAfterReplaceHook(std::function<void(const QString& livePath)> hook)
{
    g_afterReplace = std::move(hook);
}

namespace {

QString journalOf(const QString& file) { return file + QStringLiteral("-journal"); }

bool pathExists(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Why a new file cannot be made in `folder`, in plain words with what to do; '' when
// it can (as far as the system says before trying).
QString unwritableFolder(const QString& folder)
{
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return {};
    const QString shown = QDir::toNativeSeparators(folder);
    if (errno == EROFS)
        return QCoreApplication::translate(
                   "BackupService", "The records folder cannot be written: %1 is on a disk that cannot be written to. "
                                    "Restore into records kept on a disk that can be written to.")
            .arg(shown);
    return QCoreApplication::translate(
               "BackupService",
               "The records folder cannot be written: you are not allowed to change %1 (%2). Restore "
               "as the user who runs KALVO, or ask whoever looks after this computer to let you change "
               "that folder.")
        .arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
}

// The live file opened at its last committed state and locked against other writers
// (readers may go on): opening the transaction reads the file, and when a save was
// cut off there (a crash, a power cut), SQLite first rolls its journal back into it.
// No value when the file cannot be used that way (not a database, damaged, or
// read-only): then nothing of it was changed. Throws DatabaseError when another
// program keeps it locked.
std::unique_ptr<SqliteConnection> openCommitted(const QString& live)
{
    try {
        auto db = std::make_unique<SqliteConnection>(live);
        db->execute(QStringLiteral("BEGIN IMMEDIATE"));
        return db;
    } catch (const DatabaseError& error) {
        const int code = error.code() & 0xff;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw;
        return nullptr;
    }
}

// Makes `journal` go before a file is put in the live file's place by a rename: it
// belongs to the file being replaced, and SQLite would play its pages into the new
// file at the next open and break it. Kept beside the safety copy, where it still
// belongs to the same pages, when there is one. Throws std::runtime_error.
void setJournalAside(const QString& journal, const QString& keepAs)
{
    if (!pathExists(journal))
        return;
    const QByteArray from = QFile::encodeName(journal);
    const bool moved = keepAs.isEmpty() ? ::unlink(from.constData()) == 0
                                        : std::rename(from.constData(), QFile::encodeName(keepAs).constData()) == 0;
    if (!moved)
        throw std::runtime_error(QCoreApplication::translate("BackupService", "cannot move the journal %1 away: %2")
                                     .arg(journal, QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
}

// Keeps the live records, as last committed, in `safety` ('' when there is no live
// file) and puts the finished file `next` in their place.
//
// A live file that opens: while it is locked against other writers, its bytes are
// copied to `safety` through SQLite's own handle (the journal of a cut-off save rolled back first, so the copy is
// the last committed state); then the new records are written into it with SQLite's
// online backup, through the file's own journal. No rename happens under a journal,
// another program with the file open sees the old records or the new ones, and a
// failure half-way leaves the old. (A save another program commits in the instant
// between the copy and the replacement is replaced with everything else, as it would
// be a moment later.)
//
// A live file that does not open as a database: copied as it is, its journal (if
// any) moved beside the copy, and the new file renamed over it, as the only way back
// in. Throws std::exception; the live records are then as they were.
void replaceLive(const QString& live, ReplacementFile& next, const QString& safety)
{
    std::unique_ptr<SqliteConnection> current;
    if (!safety.isEmpty())
        current = openCommitted(live);
    if (current) {
        ReplacementFile copy(safety);
        current->copyFileBytes(copy.path());
        copy.commit();
        current->execute(QStringLiteral("ROLLBACK"));
        current->copyFrom(next.path());
        return;
    }
    if (!safety.isEmpty())
        DurableCopy::copy(live, safety);
    setJournalAside(journalOf(live), safety.isEmpty() ? QString() : journalOf(safety));
    next.commit();
}

// Puts the safety copy back after a restore whose file cannot be used. Whatever is in
// the live file's place now is thrown away, with any journal of it; the journal kept
// beside the safety copy comes back with it.
void putBack(const QString& live, const QString& safety)
{
    setJournalAside(journalOf(live), QString());
    if (safety.isEmpty()) {
        if (pathExists(live) && !QFile::remove(live))
            throw std::runtime_error(
                QCoreApplication::translate("BackupService", "cannot remove %1").arg(live).toStdString());
        return;
    }
    DurableCopy::copy(safety, live);
    if (pathExists(journalOf(safety)))
        DurableCopy::copy(journalOf(safety), journalOf(live));
}

}  // namespace

bool BackupService::restoreFromBackup(const QString& path, QString* failure)
{
    const auto refuse = [failure](const QString& reason) {
        if (failure)
            *failure = reason;
        return false;
    };
    const auto text = [](const std::exception& error) { return QString::fromUtf8(error.what()); };
    try {
        // The path, not the connection: a live file that no longer opens is exactly
        // when a restore is needed.
        const QString live = RecordsFile::databasePath();
        const QString records = QFileInfo(live).absolutePath();
        // A restore puts a school's records back; a mistyped folder must not quietly
        // become a new school beside the real one.
        if (!QFileInfo(records).isDir())
            return refuse(
                QCoreApplication::translate("BackupService",
                                            "The records folder %1 does not exist. A restore replaces the records in "
                                            "an existing records folder and never makes a new one: check the folder "
                                            "(a mistyped name?), or start KALVO once so that it makes its records "
                                            "folder, then restore.")
                    .arg(QDir::toNativeSeparators(records)));
        if (const QString problem = unwritableFolder(records); !problem.isEmpty())
            return refuse(problem);
        const QString folder = backupFolderFor(live);

        const auto unwritable = [&](const std::exception& error) {
            return refuse(QCoreApplication::translate("BackupService", "The records folder cannot be written: %1.")
                              .arg(text(error)));
        };
        // Built beside the live file while the live file stays open and untouched:
        // the chosen file is copied there, checked as checkBackupFile checks it, and
        // made the new records (BackupFile::rebuild).
        std::optional<ReplacementFile> next;
        try {
            next.emplace(live);
        } catch (const std::exception& error) {
            return unwritable(error);
        }
        try {
            BackupFile::rebuild(path, next->path());
        } catch (const std::exception& error) {
            return refuse(text(error));
        }
        try {
            PrivateFiles::makeFolder(folder);
        } catch (const std::exception& error) {
            return unwritable(error);
        }

        RecordsFile::close();
        const QString safety = pathExists(live) ? QDir(folder).filePath(QStringLiteral("kalvo_before_restore_") +
                                                                        stamp(Clock::now()) + QStringLiteral(".db"))
                                                : QString();
        try {
            replaceLive(live, *next, safety);
        } catch (const std::exception& error) {
            reopenQuietly();  // nothing was replaced
            const QString reason =
                dynamic_cast<const DatabaseError*>(&error) ? FailureText::reason(error) : text(error);
            return refuse(QCoreApplication::translate("BackupService", "The records file could not be replaced: %1.")
                              .arg(reason));
        }

        try {
            if (g_afterReplace)
                g_afterReplace(live);
            confirmWritable(RecordsFile::connection());
            ++g_restores;
            return true;
        } catch (const std::exception& error) {
            RecordsFile::close();
            try {
                putBack(live, safety);
            } catch (const std::exception& putBackError) {
                reopenQuietly();
                return refuse(QCoreApplication::translate(
                                  "BackupService", "The restored records file cannot be used (%1), and the records as "
                                                   "they were could not be put back (%2); they are kept in %3.")
                                  .arg(text(error), text(putBackError), safety));
            }
            reopenQuietly();
            return refuse(QCoreApplication::translate(
                              "BackupService", "The restored records file cannot be used: %1. The records are as they "
                                               "were before the restore.")
                              .arg(text(error)));
        }
    } catch (const std::exception& error) {
        return refuse(text(error));
    }
}

bool BackupService::shouldRunDailyBackup(const SchoolProfile& profile)
{
    if (!profile.hasEmailSetup())
        return false;
    if (profile.last_backup_date.isEmpty())
        return true;
    const auto last = TimeText::parse(profile.last_backup_date);
    if (!last)
        return true;
    const qint64 elapsedMicroseconds = (Clock::now().toMSecsSinceEpoch() - last->toMSecsSinceEpoch()) * 1000;
    const qint64 wholeHours = elapsedMicroseconds / 3600000000LL;  // truncated toward zero
    return wholeHours >= 24;
}

QString BackupService::formatDate(const QString& stored)
{
    if (!TimeText::parse(stored))
        return QStringLiteral("Never");
    // The fields as written: a stored zone is not converted.
    static const QRegularExpression fields(QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2}))?)"));
    const QRegularExpressionMatch m = fields.match(stored);
    return QString::number(m.captured(1).toInt()) + QLatin1Char('-') + pad(m.captured(2).toInt()) + QLatin1Char('-') +
           pad(m.captured(3).toInt()) + QLatin1Char(' ') + pad(m.captured(4).toInt()) + QLatin1Char(':') +
           pad(m.captured(5).toInt());
}

QString BackupService::pad(int n)
{
    const QString digits = QString::number(n);
    return digits.size() == 1 ? QLatin1Char('0') + digits : digits;
}
