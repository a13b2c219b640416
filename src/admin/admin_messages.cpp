#include "admin/admin_messages.h"

#include "models/database_error.h"
#include "store/records_file_check.h"

#include <QDir>
#include <sqlite3.h>

QString AdminMessages::noRecordsFile(const QString& path)
{
    return QStringLiteral("no database at %1. KALVO makes its records file the first time it starts; check that "
                          "this is the folder of the school's records, or start KALVO once first.")
        .arg(QDir::toNativeSeparators(path));
}

QString AdminMessages::databaseFailure(const DatabaseError& error)
{
    if (error.code() == 0)
        return QString::fromUtf8(error.what());
    const RecordsFileCheck::Problem problem = RecordsFileCheck::describe(error, RecordsFileCheck::Stage::Write);
    QString text = QStringLiteral("the records file %1 could not be used. %2").arg(problem.path, problem.reason);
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
