/*
 * Finds out whether the records file can be opened and written, and turns a failure into text for
 * the user. check() opens the shared connection, then tries a write inside a Transaction it never
 * commits, noting which stage it has reached. A failure goes with that stage to describe(), which
 * combines SQLite's error code with what the file system says about the file and its folder.
 */
#include "store/records_file_check.h"

#include "models/database_error.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <sqlite3.h>

namespace {

// Compares the full extended code, so it must be called before the code is masked. A failed
// journal delete in a folder that can be written does not count and stays a disk error.
bool cutOffSave(int code, bool folderWritable)
{
    return code == SQLITE_READONLY_ROLLBACK || (code == SQLITE_IOERR_DELETE && !folderWritable);
}

QString openReason(int code, const QFileInfo& file, const QString& folder)
{
    const bool folderWritable = QFileInfo(folder).isWritable();
    // Tested ahead of the switch, because the mask there would reduce these codes to plain
    // SQLITE_READONLY or SQLITE_IOERR and give the wrong reason.
    if (cutOffSave(code, folderWritable)) {
        return QStringLiteral("KALVO was stopped in the middle of a save (closed by force, or the computer lost "
                              "power), so that last change was not finished. Before the file can be read it must be "
                              "put back as it was before that change, and that needs the right to change the file and "
                              "its folder, which this user does not have.");
    }
    // The low byte of an extended code is its primary code, so the variants share one case:
    // SQLITE_READONLY_DIRECTORY, 1544, becomes 8, SQLITE_READONLY.
    switch (code & 0xff) {
    case SQLITE_CANTOPEN:
        // Asked first because exists() is also true for a folder.
        if (file.isDir())
            return QStringLiteral("There is a folder of that name where the file should be.");
        if (file.exists() && !file.isReadable())
            return QStringLiteral("You do not have permission to read it.");
        if (!file.exists() && !folderWritable)
            return QStringLiteral("Its folder %1 is read-only, so the file cannot be created there.").arg(folder);
        return QStringLiteral("It cannot be opened, or created in its folder %1.").arg(folder);
    case SQLITE_READONLY:
        if (code == SQLITE_READONLY_DIRECTORY || !folderWritable)
            return QStringLiteral("Its folder %1 is read-only, so no change can be saved.").arg(folder);
        return QStringLiteral("The file is read-only, so no change can be saved.");
    case SQLITE_NOTADB:
        return QStringLiteral("It is not a database: it may have been replaced by another file, or damaged.");
    case SQLITE_CORRUPT:
        return QStringLiteral("It is damaged.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("You do not have permission to use it.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Another program is using it right now. Close that program and try again.");
    case SQLITE_FULL:
        return QStringLiteral("The disk is full.");
    case SQLITE_IOERR:
        return QStringLiteral("The disk reported an error while reading or writing it.");
    case SQLITE_NOMEM:
        return QStringLiteral("The computer ran out of memory.");
    default:
        return QStringLiteral("SQLite could not use it.");
    }
}

}  // namespace

RecordsFileCheck::Problem RecordsFileCheck::describe(const DatabaseError& error, Stage stage)
{
    Problem problem;
    const QString path = RecordsFile::databasePath();
    problem.path = QDir::toNativeSeparators(path);
    problem.stage = stage;
    problem.heading = stage == Stage::Open ? QStringLiteral("The records file cannot be opened.")
                                           : QStringLiteral("The records file cannot be written.");
    // Returns early with detail empty and cutOffSave false, since there is no SQLite code to
    // interpret.
    if (error.code() == 0) {
        // The store's own refusals are already written for the user.
        problem.reason = QString::fromStdString(error.what());
        return problem;
    }
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    problem.reason = openReason(error.code(), QFileInfo(path), folder);
    // The same test openReason makes, so the flag and the wording agree.
    problem.cutOffSave = cutOffSave(error.code(), QFileInfo(folder).isWritable());
    problem.detail = QString::fromStdString(error.what());
    return problem;
}

std::optional<RecordsFileCheck::Problem> RecordsFileCheck::check()
{
    // Declared outside the try so that the handlers can read it. It changes to Write only once
    // connection() has returned, so a failed migration still counts as Open.
    Stage stage = Stage::Open;
    try {
        SqliteConnection& db = RecordsFile::connection();
        stage = Stage::Write;
        Transaction probe(db);
        db.setUserVersion(db.userVersion());
        // No commit: the guard rolls the probe back.
        return std::nullopt;
    } catch (const DatabaseError& error) {
        // The probe has already been destroyed, and with it the transaction ended, when a handler
        // runs.
        return describe(error, stage);
    } catch (const std::exception& error) {
        // Given SQLITE_ERROR instead of 0, so that describe() does not take the message for one of
        // the store's own refusals: the user reads the general reason and the message goes to
        // detail.
        return describe(DatabaseError(error.what(), SQLITE_ERROR), stage);
    }
}
