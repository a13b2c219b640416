/*
 * Turns a caught exception into a translated sentence for the user, chosen by the SQLite result
 * code when it is a DatabaseError, and can put the caller's own line on what failed above it.
 */
#include "store/failure_text.h"

#include "models/database_error.h"

#include <QCoreApplication>
#include <sqlite3.h>

QString FailureText::reason(const std::exception& error)
{
    // The cast gives null for any other kind of exception. That has no code to choose by, so its
    // own text is shown in brackets.
    const auto* database = dynamic_cast<const DatabaseError*>(&error);
    const QString detail = QString::fromUtf8(error.what()).trimmed();
    if (!database)
        return QCoreApplication::translate("FailureText", "Something unexpected went wrong (%1)").arg(detail);
    // This is compared with the whole extended code, before the mask below.
    // SQLITE_READONLY_ROLLBACK is 776, and 776 & 0xff is 8, plain SQLITE_READONLY, so the switch
    // would report it as a read-only file.
    if (database->code() == SQLITE_READONLY_ROLLBACK)
        return QCoreApplication::translate(
            "FailureText", "KALVO was stopped in the middle of a save, and only a user who may change the "
                           "records file can put it back as it was");
    // The primary code is the low byte of SQLite's extended result code.
    switch (database->code() & 0xff) {
    case SQLITE_FULL:
        return QCoreApplication::translate("FailureText", "The disk is full");
    case SQLITE_READONLY:
        return QCoreApplication::translate("FailureText", "The records file is read-only");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QCoreApplication::translate("FailureText", "The records file is busy: another program is using it");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QCoreApplication::translate("FailureText", "KALVO is not allowed to use the records file");
    case SQLITE_CANTOPEN:
        return QCoreApplication::translate("FailureText", "The records file could not be opened");
    case SQLITE_IOERR:
        return QCoreApplication::translate("FailureText", "The disk could not read or write the records file");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QCoreApplication::translate("FailureText", "The records file is damaged");
    case SQLITE_NOMEM:
        return QCoreApplication::translate("FailureText", "The computer has run out of memory");
    // A code without a sentence of its own still shows the exception's text, so the cause is not
    // lost.
    default:
        return QCoreApplication::translate("FailureText", "The records file reported a problem (%1)").arg(detail);
    }
}

QString FailureText::notice(const QString& whatFailed, const std::exception& error)
{
    return whatFailed + QLatin1Char('\n') + reason(error);
}
