#pragma once

#include "models/school_profile.h"

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

// One backup, as "Back Up Now", "Save Backup As…" and the daily check make it. A
// backup is first a file: the records are copied with SQLite's online backup into a
// temporary file in the backups folder beside the records, the copy is checked as a
// restore would check it (BackupFile::check), and only a copy that passes is given
// its name there ("kalvo_backup_<local time>.db", 0600; see LocalBackups); then the
// oldest copies beyond LocalBackups::kKept are removed. After that, when asked:
// the same copy is written where the user chose (a USB stick), and it is e-mailed
// with the profile's settings; a failure of either leaves the copy in the folder.
class BackupRun {
public:
    struct Request {
        SchoolProfile profile;  // its e-mail settings, and the row the sent date goes in
        bool mail = false;      // e-mail the copy; ignored without complete settings
        QString saveAs;         // '' or the full path of a second copy (see saveAsTarget)
    };

    struct Outcome {
        QString copy;     // the checked copy in the backups folder; '' when none was made
        QString failure;  // why no copy was made (then nothing else was done)
        QStringList pruned;
        QString savedAs;  // the second copy, '' when none was asked for or it failed
        QString saveAsFailure;
        bool mailTried = false;
        bool mailed = false;  // the server accepted the message
        QString mailFailure;
        QString lastBackupDate;  // stored after the server accepted the message, else ''

        bool ok() const { return !copy.isEmpty(); }
    };
    using Done = std::function<void(const Outcome&)>;

    // The copy is taken now, on the calling thread, which must be the user-interface
    // thread (the records' connection lives there); the check, the naming, the
    // pruning, the second copy and the e-mail run on a worker thread. `done` runs on
    // the user-interface thread, always after this call has returned, unless
    // `receiver` was given and has been destroyed meanwhile; the sent date is stored
    // before it, whether or not `receiver` still exists (and not at all when a restore
    // replaced the records meanwhile). Needs a running event loop. Never throws.
    static void start(const Request& request, QObject* receiver, Done done);
    // The same, every step on the calling thread (the admin tool, tests). Never throws.
    static Outcome run(const Request& request);

    // The file a "Save Backup As…" choice names, with ".db" added when it has no such
    // ending; '' and, in `refusal`, why, when it names the live records file or one of
    // SQLite's files beside it, a folder, something that is not a regular file, or a
    // folder that does not exist.
    static QString saveAsTarget(const QString& chosen, QString* refusal);
};
