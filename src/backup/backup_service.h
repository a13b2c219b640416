#pragma once

#include "backup/backup_file.h"
#include "backup/smtp_client.h"
#include "models/school_profile.h"

#include <QDateTime>
#include <QString>
#include <functional>

class QObject;

// The e-mailed backup of the database file, the daily check and restore. A set of
// operations without instances.
//
// Thread rules: the database connection belongs to the user-interface thread, so
// every operation here that touches the database or the live file runs on the
// calling thread, which must be that thread. Only the SMTP conversation of
// sendBackupEmailInBackground runs on a worker thread.
//
// Backup files are "kalvo_backup_" + local time as YYYY-MM-DDTHH-MM-SS + ".db" in
// the folder "backups" beside the database file; they are never removed, also when
// the e-mail later fails. Two backups in the same second share a name: the later
// one replaces the earlier.
class BackupService {
public:
    // Full path of the live database file, taken from the open connection (opening it
    // when needed). Throws DatabaseError when the database cannot be opened.
    static QString dbPath();
    // The "backups" folder beside the live database file (not created here).
    static QString backupDirectory();

    // Writes a consistent copy of the database into the backups folder with SQLite's
    // online backup, through the open connection (which stays open: saves made
    // meanwhile, also by another process, wait for the copy or are in it whole), into
    // a temporary file that is flushed and renamed; returns the new file's path. The
    // folder is 0700 and the file 0600. Throws std::exception (DatabaseError or
    // std::runtime_error) on any failure; the live file is never written.
    static QString createBackupFile();

    // Creates the backup file and e-mails it, all on the calling thread (for the admin
    // tool and tests). True only when the server accepted the message and the date was
    // stored: then only the last_backup_date column of the profile's row is written, and
    // the given profile carries the new date too. Every other column is left as it is
    // in the database, so settings changed meanwhile are not put back. Never throws;
    // after a failure, `failure` (when given) says what went wrong, never the password:
    // the plain reason of failureReason, then the technical detail in brackets.
    static bool sendBackupEmail(SchoolProfile& profile, QString* failure = nullptr);
    // The reason a backup failed, in plain words for the controls' second message line:
    // "Could not connect to smtp.school.test on port 587", "The disk is full".
    static QString failureReason(const std::exception& error);

    // Called on the user-interface thread once the send is over: whether it succeeded,
    // and the stored last_backup_date ('' after a failure).
    using Done = std::function<void(bool sent, const QString& lastBackupDate)>;
    // The same as sendBackupEmail, with the SMTP send on a worker thread so the window
    // stays usable: the backup file is made now, on the calling thread; the date is
    // stored later on the user-interface thread, after the server accepted the message,
    // whether or not `receiver` still exists. `done` runs on the user-interface thread,
    // always after this call has returned, unless `receiver` was given and has been
    // destroyed meanwhile. When a restore replaced the database while the message was
    // out, the send still counts as sent but no date is stored (lastBackupDate ''): the
    // restored data has not been backed up. Needs a running event loop. Never throws.
    static void sendBackupEmailInBackground(const SchoolProfile& profile, QObject* receiver, Done done);
    // The same, also handing over the reason of a failure in plain words ('' after success).
    using Reported = std::function<void(bool sent, const QString& lastBackupDate, const QString& reason)>;
    static void sendBackupEmailInBackground(const SchoolProfile& profile, QObject* receiver, Reported done);

    // Replaces the live database with the records of the file at `path`, only when
    // checkBackupFile accepts it. The file's bytes are copied beside the live one and
    // only that copy is checked, once, and used (BackupFile::rebuild): a copy laid out
    // exactly as this program lays out its records is kept as it is, any other gets a
    // new records file from this program's own schema with the rows of its tables, so
    // no trigger, view or odd layout comes across and an older version arrives
    // upgraded. The records folder must exist (it is never made here: a mistyped
    // folder is refused, naming it) and be writable (else a plain reason naming it).
    //
    // The live file is first brought to its last committed state: it is opened and
    // locked against other writers, which makes SQLite roll back the journal of a
    // save that was cut off. Its bytes in that state are kept as
    // "kalvo_before_restore_<stamp>.db" in the backups folder (0600), and the new
    // records are written into it with SQLite's online backup, in one transaction
    // through its own journal, so nothing is ever renamed under a journal and another
    // process sees the old records or the new. A live file that does not open as a
    // database is kept as it is (its journal beside the kept copy) and the new file
    // (0600) is renamed into its place. Then the connection is re-opened and a write
    // is tried; if that fails, the kept copy is put back. True when the restored file
    // is open and writable; false otherwise, with the live file as it was and, in
    // `failure` (when given), the reason in plain words for the user. Never throws.
    static bool restoreFromBackup(const QString& path, QString* failure = nullptr);
    // Whether the file at `path` can be restored, and if not why (see BackupFile).
    // Reads the file only. Never throws.
    using FileCheck = BackupFile::Check;
    static FileCheck checkBackupFile(const QString& path);
    static bool isKalvoDatabase(const QString& path) { return checkBackupFile(path).ok; }
    // For tests: runs right after a restore has put the new file in place of the live
    // one, before it is re-opened (a test breaks the file to see it put back). Empty
    // to stop.
    static void setAfterReplaceHook(std::function<void(const QString& livePath)> hook);

    // False without a complete e-mail setup; true when last_backup_date is empty or no
    // date; otherwise true when 24 or more whole hours (truncated) have passed since
    // it by Clock::now(). A date in the future gives false.
    static bool shouldRunDailyBackup(const SchoolProfile& profile);
    // "YYYY-MM-DD HH:MM" with the fields as written in the stored text (no time-zone
    // conversion); "Never" for an empty text or one that is not a date.
    static QString formatDate(const QString& stored);
    // n in decimal, with a "0" in front when that is one character (7 -> "07").
    static QString pad(int n);

    // For the backup runs (BackupRun): how many restores this process has made (a copy
    // taken before a restore must not stamp the restored profile); the date of a sent
    // backup stored in the profile row (throws DatabaseError without a row); and a
    // failure in plain words with its detail, never holding `password`.
    static quint64 restoreCount();
    static QString recordSentBackup(const std::optional<qint64>& profileId);
    static QString describeFailure(const std::exception& error, const QString& password, bool withDetail);

    // The pieces of a send, for the background form and tests.
    static SmtpClient::Server smtpServer(const SchoolProfile& profile);
    // The message: From the SMTP user with the school name (or "School") as display
    // name; Subject "Daily Backup - <name> - <YYYY-MM-DD HH:MM:SS>"; the fixed body;
    // the backup file attached under its own name.
    static SmtpClient::Message backupMessage(const SchoolProfile& profile, const QString& backupPath,
                                             const QDateTime& when);
};
