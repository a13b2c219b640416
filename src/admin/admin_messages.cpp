/*
 * Builds the texts with which the kalvo-admin commands explain trouble with the records. fail does
 * the printing; the other functions just return a text without the program's name or a line end,
 * so a caller can put it inside a sentence of its own first. databaseFailure chooses its advice
 * from the error's code, and for a save that was cut off also from who owns the file.
 */
#include "admin/admin_messages.h"

#include "models/database_error.h"
#include "pupils/school_names.h"
#include "store/records_file_check.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

void AdminMessages::fail(const char* command, const QString& message)
{
    std::fprintf(stderr, "kalvo-admin %s: %s\n", command, qPrintable(message));
}

QString AdminMessages::noRecordsFile(const QString& path)
{
    return QStringLiteral("no database at %1. KALVO makes its records file the first time it starts; check that "
                          "this is the folder of the school's records, or start KALVO once first.")
        .arg(QDir::toNativeSeparators(path));
}

QString AdminMessages::noSuchClass(const QString& name)
{
    return QStringLiteral("no class named '%1' (classes: %2)").arg(name, SchoolNames::storedClassList());
}

QString AdminMessages::databaseFailure(const DatabaseError& error)
{
    if (error.code() == 0)
        return QString::fromUtf8(error.what());
    const RecordsFileCheck::Problem problem = RecordsFileCheck::describe(error, RecordsFileCheck::Stage::Write);
    QString text = QStringLiteral("the records file %1 could not be used. %2").arg(problem.path, problem.reason);
    if (problem.cutOffSave) {
        // Whoever may write the file and its folder finishes the rollback on their
        // next open; the file's owner is that user unless the folder is closed to them.
        const QFileInfo file(problem.path);
        const QString afterwards =
            QStringLiteral("that puts the file back, and everything saved before that change is kept.");
        // The effective user counts, as that is whose rights apply to the file. Run as root on a
        // file of user 1000, the ids differ and the text sends the reader to that owner.
        if (file.ownerId() == ::geteuid()) {
            text += QStringLiteral(" Ask whoever looks after this computer to let you change the folder %1, then open "
                                   "KALVO or run this command again: %2")
                        .arg(QDir::toNativeSeparators(file.absolutePath()), afterwards);
        } else {
            // The name can come back empty, for example for an id without an account; the brackets
            // are then left out.
            const QString owner = file.owner();
            text += QStringLiteral(" Open KALVO, or run this command again, as the user who owns the file%1: %2")
                        .arg(owner.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(owner), afterwards);
        }
        return text + QStringLiteral(" (%1)").arg(problem.detail);
    }
    // SQLite keeps the primary code in the low byte of an extended one, so each case covers its
    // variants: SQLITE_READONLY_DIRECTORY is 1544, and 1544 & 0xff is 8, SQLITE_READONLY.
    switch (error.code() & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        text += QStringLiteral(" Run the command as the user who runs KALVO, or ask whoever looks after this "
                               "computer to let you change that folder and file.");
        break;
    default:
        break;
    }
    if (!problem.detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(problem.detail);
    return text;
}
