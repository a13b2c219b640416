#include "admin/admin_records_folder.h"

#include "platform/start_options.h"

#include <QCommandLineParser>
#include <QDir>

namespace {
const QString kDatabases = QStringLiteral("databases");
const QString kUserData = QStringLiteral("user-data");
}  // namespace

QCommandLineOption AdminRecordsFolder::databasesOption()
{
    return QCommandLineOption(
        kDatabases, QStringLiteral("The folder holding kalvo_records.db (default: databases under the current folder)."),
        QStringLiteral("folder"), QStringLiteral("databases"));
}

QCommandLineOption AdminRecordsFolder::userDataOption()
{
    return QCommandLineOption(
        kUserData,
        QStringLiteral("Use the records of the menu's KALVO, in the user's data folder (~/.local/share/KALVO/databases)."));
}

QString AdminRecordsFolder::choose(const QCommandLineParser& parser, QString* error)
{
    const QString folder =
        StartOptions::chooseFolder(parser.isSet(kDatabases), parser.value(kDatabases), parser.isSet(kUserData), error);
    if (!error->isEmpty())
        return {};
    return folder.isEmpty() ? QDir(parser.value(kDatabases)).absolutePath() : folder;
}
