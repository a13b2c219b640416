/*
 * Makes one backup in three stages: take() copies the records on the calling thread, finish()
 * checks, names, prunes, saves and mails that copy, and stampSent() stores the sent date. run()
 * calls them in a row; start() gives finish() to a detached thread and queues the rest back to the
 * application's thread. What happened travels in one Outcome, which each stage adds to. The stages
 * share no other state, but start() counts its threads in RunningBackups so that the application's
 * end can wait for them.
 */
#include "backup/backup_run.h"

#include "backup/backup_file.h"
#include "backup/backup_service.h"
#include "backup/local_backups.h"
#include "backup/smtp_client.h"
#include "platform/clock.h"
#include "platform/private_files.h"
#include "platform/replacement_file.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>

namespace {

// The copy taken on the user-interface thread, not yet checked or named.
struct Taken {
    // Shared because Taken is copied into the worker's closure, and each copy must refer to the
    // same pending file. Null tells the callers that take() failed and has already filled in
    // `failure`.
    std::shared_ptr<ReplacementFile> file;
    QString target;
    QString folder;
};

Taken take(BackupRun::Outcome& outcome, const QString& password)
{
    try {
        SqliteConnection& db = RecordsFile::connection();
        Taken taken;
        taken.folder = BackupService::backupDirectory();
        PrivateFiles::makeFolder(taken.folder);
        // The name has whole seconds of local time: 09:05:07 on 4 March 2025 gives
        // kalvo_backup_2025-03-04T09-05-07.db. With zero-padded fields, largest first, names sort
        // by that time.
        taken.target = QDir(taken.folder)
                           .filePath(QStringLiteral("kalvo_backup_") +
                                     Clock::now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")) +
                                     QStringLiteral(".db"));
        taken.file = std::make_shared<ReplacementFile>(taken.target);
        db.copyInto(taken.file->path());
        return taken;
    } catch (const std::exception& error) {
        outcome.failure = BackupService::describeFailure(error, password, false);
        return {};
    }
}

// Throws on any failure. The bytes go to the replacement's own path and commit() comes last, so a
// copy that breaks off is never committed under the name `to`.
void copyBytes(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error(QCoreApplication::translate("BackupRun", "cannot read %1: %2")
                                     .arg(from, source.errorString())
                                     .toStdString());
    ReplacementFile replacement(to);
    replacement.allowDiskWithoutModes();
    QFile target(replacement.path());
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QCoreApplication::translate("BackupRun", "cannot write %1: %2")
                                     .arg(to, target.errorString())
                                     .toStdString());
    char buffer[1 << 16];
    for (;;) {
        // A file of 150,000 bytes comes as two chunks of 65,536, one of 18,928, then 0 for the
        // end. A negative count is a read error; taken for the end, it would commit a cut-off
        // copy.
        const qint64 count = source.read(buffer, sizeof buffer);
        if (count < 0)
            throw std::runtime_error(QCoreApplication::translate("BackupRun", "cannot read %1: %2")
                                         .arg(from, source.errorString())
                                         .toStdString());
        if (count == 0)
            break;
        if (target.write(buffer, count) != count)
            throw std::runtime_error(QCoreApplication::translate("BackupRun", "cannot write %1: %2")
                                         .arg(to, target.errorString())
                                         .toStdString());
    }
    // QFile buffers what it is given, so a full disk may show only here. It is tested before
    // close(), which returns no result.
    if (!target.flush())
        throw std::runtime_error(QCoreApplication::translate("BackupRun", "cannot write %1: %2")
                                     .arg(to, target.errorString())
                                     .toStdString());
    target.close();
    replacement.commit();
}

// Gives a ReplacementFile failure in its own words, starting with a capital; describeFailure()
// would wrap an error of no known type in "The backup copy could not be made". The errors
// copyBytes() throws itself do take that second way.
QString plainFailure(const std::exception& error, const QString& password)
{
    if (const auto* replacement = dynamic_cast<const ReplacementFile::Failure*>(&error)) {
        QString reason = replacement->reason();
        if (!reason.isEmpty())
            reason[0] = reason[0].toUpper();
        return reason;
    }
    return BackupService::describeFailure(error, password, false);
}

// Every step after the copy; runs on any thread, touching neither the records'
// connection nor the profile row.
void finish(const Taken& taken, const BackupRun::Request& request, BackupRun::Outcome& outcome)
{
    const QString password = request.profile.smtp_password;
    // Checked under its temporary path, before commit(), so a copy that fails never appears among
    // the named backups.
    const BackupFile::Check check = BackupFile::check(taken.file->path());
    if (!check.ok) {
        outcome.failure = QCoreApplication::translate(
                              "BackupRun", "The copy of the records would not restore, so it was not kept: ") +
                          check.reason;
        return;
    }
    try {
        taken.file->commit();
    } catch (const std::exception& error) {
        outcome.failure = plainFailure(error, password);
        return;
    }
    outcome.copy = taken.target;
    // Pruning waits for the commit: a backup that fails removes no older copy.
    outcome.pruned = LocalBackups::prune(taken.folder);

    if (!request.saveAs.isEmpty()) {
        // Caught on its own, so a failed second copy neither undoes `copy` nor keeps the e-mail
        // from being tried.
        try {
            copyBytes(taken.target, request.saveAs);
            outcome.savedAs = request.saveAs;
        } catch (const std::exception& error) {
            outcome.saveAsFailure = plainFailure(error, password);
        }
    }
    if (request.mail && request.profile.hasEmailSetup()) {
        // Set before the attempt, so a caller can tell a failed send from one that was not asked
        // for or had no complete settings.
        outcome.mailTried = true;
        try {
            SmtpClient::send(BackupService::smtpServer(request.profile),
                             BackupService::backupMessage(request.profile, taken.target, Clock::now()));
            outcome.mailed = true;
        } catch (const std::exception& error) {
            outcome.mailFailure = BackupService::describeFailure(error, password, false);
        }
    }
}

// On the user-interface thread, after the server accepted the message.
void stampSent(const BackupRun::Request& request, BackupRun::Outcome& outcome, quint64 restoresAtStart)
{
    // If the count was 2 at the start and a restore made it 3 during the send, the date is left
    // out of the restored profile. `mailed` then stays true with an empty `lastBackupDate`.
    if (!outcome.mailed || restoresAtStart != BackupService::restoreCount())
        return;
    try {
        outcome.lastBackupDate = BackupService::recordSentBackup(request.profile.id);
    } catch (const std::exception& error) {
        // The message did go out, but the stored date is still the old one, and
        // shouldRunDailyBackup() goes by that, so the outcome must not claim success.
        outcome.mailed = false;
        outcome.mailFailure = BackupService::describeFailure(error, request.profile.smtp_password, false);
    }
}

// The backups still finishing on threads of their own. The application waits for
// them as it ends, so a copy or an e-mail is not cut off by the program's exit, and
// a thread that outlives that wait never reports to an application that is gone.
struct RunningBackups {
    // Guards the fields below; the worker threads and the application's thread both use them.
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    bool ending = false;      // the application is gone or going: no more reports
    bool waitsAtEnd = false;  // the application's end waits for the threads
};

RunningBackups& runningBackups()
{
    static RunningBackups* backups = new RunningBackups;  // outlives every thread
    return *backups;
}

// Qt calls this as the application object is destroyed. Waiting releases the mutex, so workers can
// finish and count themselves out; with none running it returns at once. `ending` is set first, so
// a send that finishes during the wait reports nothing and its date is not stored.
void waitForRunningBackups()
{
    RunningBackups& backups = runningBackups();
    std::unique_lock<std::mutex> lock(backups.mutex);
    backups.ending = true;
    backups.idle.wait_for(lock, std::chrono::seconds(60), [&backups] { return backups.running == 0; });
    // Qt runs a post routine once, so the next application has to register it again.
    backups.waitsAtEnd = false;
    // With every thread done, a later application may run backups again.
    backups.ending = backups.running > 0;
}

}  // namespace

BackupRun::Outcome BackupRun::run(const Request& request)
{
    Outcome outcome;
    const quint64 restores = BackupService::restoreCount();
    const Taken taken = take(outcome, request.profile.smtp_password);
    if (!taken.file)
        return outcome;
    finish(taken, request, outcome);
    stampSent(request, outcome, restores);
    return outcome;
}

void BackupRun::start(const Request& request, QObject* receiver, Done done)
{
    QCoreApplication* app = QCoreApplication::instance();
    // A QPointer is null both when no receiver was given and when it has been destroyed; this flag
    // tells the two apart.
    const bool hasReceiver = receiver != nullptr;
    const QPointer<QObject> guard(receiver);
    const quint64 restores = BackupService::restoreCount();
    // Stamps before it looks at the receiver, so a closed window does not lose the sent date. The
    // outcome comes by value because stampSent() changes it.
    auto report = [hasReceiver, guard, done, request, restores](Outcome outcome) {
        stampSent(request, outcome, restores);
        if (done && (!hasReceiver || guard))
            done(outcome);
    };

    Outcome outcome;
    const Taken taken = take(outcome, request.profile.smtp_password);
    if (!taken.file) {
        // Queued even though the failure is already known, so that `done` never runs inside
        // start().
        QMetaObject::invokeMethod(
            app, [report, outcome] { report(outcome); }, Qt::QueuedConnection);
        return;
    }
    {
        RunningBackups& backups = runningBackups();
        std::lock_guard<std::mutex> lock(backups.mutex);
        if (!backups.waitsAtEnd) {
            qAddPostRoutine(waitForRunningBackups);
            backups.waitsAtEnd = true;
        }
        // Counted before the thread exists; otherwise an application ending just then could find 0
        // and not wait for it.
        ++backups.running;
    }
    std::thread([app, report, taken, request] {
        Outcome finished;
        finish(taken, request, finished);
        RunningBackups& backups = runningBackups();
        // Held from the test of `ending` until the report is queued: waitForRunningBackups() needs
        // the same mutex, so the application cannot go away in between.
        std::lock_guard<std::mutex> lock(backups.mutex);
        if (!backups.ending)
            QMetaObject::invokeMethod(
                app, [report, finished] { report(finished); }, Qt::QueuedConnection);
        --backups.running;
        backups.idle.notify_all();
    }).detach();
}

QString BackupRun::saveAsTarget(const QString& chosen, QString* refusal)
{
    const auto refuse = [refusal](const QString& reason) {
        if (refusal)
            *refusal = reason;
        return QString();
    };
    if (chosen.trimmed().isEmpty())
        return refuse(QCoreApplication::translate("BackupRun", "No file was named."));
    // The path is made absolute and gets its ending before the checks, so they judge the final
    // name: "marks" becomes "marks.db", while "marks.DB" stays.
    QString path = QFileInfo(chosen).absoluteFilePath();
    if (!path.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        path += QStringLiteral(".db");
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return refuse(QCoreApplication::translate("BackupRun", "The folder %1 does not exist.")
                          .arg(QDir::toNativeSeparators(folder)));
    // The live records and SQLite's files beside them are never written over, by
    // their name or through a link to them.
    const QFileInfo live(RecordsFile::databasePath());
    const QString liveCanonical = live.canonicalFilePath();
    // A canonical path is empty for a file that does not exist. The comparison below therefore
    // requires both to be non-empty, or two missing files would count as the same.
    const QString targetCanonical = target.exists() ? target.canonicalFilePath() : QString();
    for (const QString& suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        // The empty suffix stands for the records file itself. As `path` ends in ".db", the three
        // longer names can match only through a link.
        const QString own = live.absoluteFilePath() + suffix;
        const bool sameName = QFileInfo(own).absoluteFilePath() == target.absoluteFilePath();
        const bool sameFile = !targetCanonical.isEmpty() && !liveCanonical.isEmpty() &&
                              targetCanonical == QFileInfo(liveCanonical + suffix).canonicalFilePath();
        if (sameName || sameFile)
            return refuse(QCoreApplication::translate(
                              "BackupRun", "%1 is the records file KALVO is using. Choose another name or folder for "
                                           "the backup.")
                              .arg(QDir::toNativeSeparators(path)));
    }
    if (target.isDir())
        return refuse(QCoreApplication::translate("BackupRun", "%1 is a folder. Choose a file name for the backup.")
                          .arg(QDir::toNativeSeparators(path)));
    struct stat info {};
    // lstat() looks at a link itself, so links are let through here; one to a folder was refused
    // by isDir() above. When nothing exists at the path the call fails, and the name is accepted
    // for a new file.
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        return refuse(QCoreApplication::translate("BackupRun", "%1 is not a file. Choose a file name for the backup.")
                          .arg(QDir::toNativeSeparators(path)));
    // Cleared so that a string used for an earlier choice does not keep its old reason.
    if (refusal)
        refusal->clear();
    return path;
}
