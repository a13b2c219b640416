/*
 * Gives commands on the records their folder options and turns these into the one folder
 * RecordsFile works in. choose leaves the rules to StartOptions::chooseFolder and adds the
 * default, while parseCommand does a command's whole start, from the options to the check that the
 * file exists. A caller that parses by itself can use the option functions and choose, but must
 * then set the databases directory and look for the file on its own.
 */
#include "admin/admin_records_folder.h"

#include "admin/admin_messages.h"
#include "platform/start_options.h"
#include "store/records_file.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {
const QString kDatabases = QStringLiteral("databases");
const QString kUserData = QStringLiteral("user-data");
}  // namespace

QCommandLineOption AdminRecordsFolder::databasesOption()
{
    return QCommandLineOption(
        kDatabases,
        QStringLiteral("The folder holding kalvo_records.db (default: databases under the current folder)."),
        QStringLiteral("folder"), QStringLiteral("databases"));
}

QCommandLineOption AdminRecordsFolder::userDataOption()
{
    return QCommandLineOption(
        kUserData,
        QStringLiteral(
            "Use the records of the menu's KALVO, in the user's data folder (~/.local/share/KALVO/databases)."));
}

QString AdminRecordsFolder::choose(const QCommandLineParser& parser, QString* error)
{
    // isSet goes along with the value because value() gives the default, "databases", even when
    // the option was not typed.
    const QString folder =
        StartOptions::chooseFolder(parser.isSet(kDatabases), parser.value(kDatabases), parser.isSet(kUserData), error);
    if (!error->isEmpty())
        return {};
    // An empty folder without an error leaves the default, made absolute here: run in /srv/school
    // it becomes /srv/school/databases.
    return folder.isEmpty() ? QDir(parser.value(kDatabases)).absolutePath() : folder;
}

int AdminRecordsFolder::parseCommand(const char* command, QCommandLineParser& parser, const QStringList& args,
                                     const QString& extraHelp)
{
    parser.addOptions({databasesOption(), userDataOption()});
    parser.addHelpOption();
    const QString program = QStringLiteral("kalvo-admin ") + QLatin1String(command);
    // parse() reports a mistake back, where process() would end the program itself. Qt skips the
    // first entry as the program's name, so one is put in front.
    if (!parser.parse(QStringList{program} + args)) {
        AdminMessages::fail(command, parser.errorText());
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QString help = parser.helpText();
        // Qt's first help line does not name the command, so everything up to the first line break
        // is replaced.
        help.replace(0, help.indexOf(QLatin1Char('\n')),
                     QStringLiteral("Usage: ") + program + QStringLiteral(" [options]"));
        std::fputs(qPrintable(help + extraHelp), stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        AdminMessages::fail(command,
                            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
        return 2;
    }
    QString error;
    const QString folder = choose(parser, &error);
    if (!error.isEmpty()) {
        AdminMessages::fail(command, error);
        return 2;
    }
    RecordsFile::setDatabasesDirectory(folder);
    if (!QFileInfo::exists(RecordsFile::databasePath())) {
        AdminMessages::fail(command, AdminMessages::noRecordsFile(RecordsFile::databasePath()));
        return 1;
    }
    return -1;
}
