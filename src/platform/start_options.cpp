/*
 * Turns the program's arguments into one outcome: start with a folder, show the help or the
 * version, or refuse with a reason. The parser reads from left to right and returns at the first
 * help, version or unknown word; only a list read to its end reaches the folder rule. That rule
 * reports a refusal through an error text, because an empty folder is also a proper answer. So the
 * text, not the folder, decides whether the program may start.
 */
#include "platform/start_options.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kDatabases = QStringLiteral("--databases");
const QString kUserData = QStringLiteral("--user-data");

// Stores the reason and returns the action in one expression, so a caller can't set one without
// the other. `error` must not be null.
StartOptions::Action refuse(QString* error, const QString& text)
{
    *error = text;
    return StartOptions::Action::Refuse;
}

}  // namespace

QString StartOptions::userDataFolder()
{
    // The generic data folder plus "KALVO" is Qt's application data folder for an
    // application named KALVO without an organisation, and it does not depend on the
    // name having been set yet; the configuration file follows the same rule.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/KALVO/databases");
}

// `error` is written only on a refusal and otherwise left as it was, so a caller that tests it
// afterwards must pass in an empty string.
QString StartOptions::chooseFolder(bool databasesGiven, const QString& databases, bool userData, QString* error)
{
    if (databasesGiven && userData) {
        *error = QStringLiteral("give either --databases or --user-data, not both");
        return {};
    }
    if (userData)
        return userDataFolder();
    if (!databasesGiven)
        return {};
    // Trimming serves this test alone: a name of spaces is refused, while a real name keeps its
    // spaces in the path used below.
    if (databases.trimmed().isEmpty()) {
        *error = QStringLiteral("--databases needs the folder that holds kalvo_records.db");
        return {};
    }
    // A folder that doesn't exist yet is accepted; only an existing path that is no folder is
    // refused.
    const QFileInfo info(databases);
    if (info.exists() && !info.isDir()) {
        *error = QStringLiteral("%1 is a file, not a folder; --databases needs the folder that holds "
                                "kalvo_records.db")
                     .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        return {};
    }
    // Relative names are resolved against the current folder and the dots folded away:
    // "data/../db" given in /srv becomes /srv/db.
    return QDir::cleanPath(info.absoluteFilePath());
}

StartOptions StartOptions::parse(const QStringList& arguments)
{
    StartOptions options;
    bool databasesGiven = false;
    bool userData = false;
    QString databases;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Returns at once, so order matters: "--help --other" shows the help, but "--other --help"
        // is refused at its first word.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.m_action = Action::ShowHelp;
            return options;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            options.m_action = Action::ShowVersion;
            return options;
        }
        if (argument == kUserData) {
            userData = true;
        } else if (argument == kDatabases) {
            if (i + 1 >= arguments.size()) {
                options.m_action = refuse(&options.m_error, QStringLiteral("--databases needs the folder that holds "
                                                                           "kalvo_records.db"));
                return options;
            }
            databasesGiven = true;
            // The next argument is taken as the folder whatever it looks like, and moving `i` past
            // it keeps the loop from reading it as an option. When the option is repeated, the
            // last folder stands.
            databases = arguments[++i];
        } else if (argument.startsWith(kDatabases + QLatin1Char('='))) {
            databasesGiven = true;
            // The extra 1 skips the equals sign: the option has 11 characters, so
            // "--databases=/srv/db" is cut from position 12. With nothing after the sign the text
            // is empty, which chooseFolder refuses.
            databases = argument.mid(kDatabases.size() + 1);
        } else {
            options.m_action = refuse(&options.m_error, QStringLiteral("unknown option '%1'").arg(argument));
            return options;
        }
    }
    options.m_folder = chooseFolder(databasesGiven, databases, userData, &options.m_error);
    if (!options.m_error.isEmpty()) {
        options.m_action = Action::Refuse;
        options.m_folder.clear();
    }
    return options;
}

QString StartOptions::helpText()
{
    return QStringLiteral("Usage: kalvo [--user-data | --databases DIR]\n"
                          "\n"
                          "Starts KALVO, the examination records of the school.\n"
                          "\n"
                          "  --user-data       keep the records in your own data folder\n"
                          "                    (%1), whatever folder KALVO is started from;\n"
                          "                    the menu entry starts KALVO this way\n"
                          "  --databases DIR   keep the records in DIR (the folder that holds kalvo_records.db)\n"
                          "  -h, --help        show this text\n"
                          "  -v, --version     show the version\n"
                          "\n"
                          "Without an option KALVO uses the folder 'databases' under the current folder.\n")
        .arg(QDir::toNativeSeparators(userDataFolder()));
}
