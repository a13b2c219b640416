/*
 * Checks how StartOptions turns an argument list into an action, a databases folder and an error
 * text, all inside the test process. A table of command lines drives most of it: each row is
 * parsed and the three results are compared with the row. The expected user folder comes from the
 * environment and the relative folders from the current directory, so neither may change while a
 * test runs. The help text is then searched for the switches and for the same user folder.
 */
#include "platform/start_options.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The kalvo program's command line, read without starting the program.
namespace {

TEST(StartOptions, UserDataFolderIsTheApplicationDataFolderOfKalvo)
{
    // The test programs point XDG_DATA_HOME at a folder of their own.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable would leave an expected path that starts at the root, so the test stops
    // here instead of comparing with it.
    ASSERT_FALSE(dataHome.isEmpty());
    EXPECT_EQ(StartOptions::userDataFolder(), dataHome + QStringLiteral("/KALVO/databases"));
    // The same folder by way of Qt, whose AppDataLocation is made from the data home and the
    // application's name. If that name changed, the folder would move and the school's records
    // would not be found there.
    EXPECT_EQ(StartOptions::userDataFolder(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/databases"));
}

TEST(StartOptions, CommandLines)
{
    // Gives the table absolute paths that exist, and is removed with its contents when the test
    // ends.
    QTemporaryDir scratch;
    const QString aFile = scratch.filePath(QStringLiteral("kalvo_records.db"));
    {
        // Opening for writing is enough to create the file, and the block closes it again. It lets
        // the last row name something that exists but is no folder.
        QFile file(aFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Relative folders are expected under the current directory in a cleaned form: 'a/../b/'
    // becomes here + '/b', without the dots and the closing slash.
    const QString here = QDir::currentPath();
    using Action = StartOptions::Action;
    struct Case {
        QStringList arguments;
        Action action;
        QString folder;  // expected databasesFolder()
        QString error;   // a part of the expected error
    };
    // Some rows fix which rule wins. Help is shown even with an unknown option after it; an empty
    // '--databases=' together with --user-data is refused for giving both, not for lacking a
    // folder; and a folder that does not exist yet is accepted. A plain start leaves the folder
    // empty.
    const std::vector<Case> cases = {
        {{}, Action::Start, QString(), QString()},
        {{QStringLiteral("--user-data")}, Action::Start, StartOptions::userDataFolder(), QString()},
        {{QStringLiteral("--databases"), QStringLiteral("school/records")},
         Action::Start,
         here + QStringLiteral("/school/records"),
         QString()},
        {{QStringLiteral("--databases"), QStringLiteral("a/../b/")},
         Action::Start,
         here + QStringLiteral("/b"),
         QString()},
        {{QStringLiteral("--databases=") + scratch.path()}, Action::Start, scratch.path(), QString()},
        {{QStringLiteral("--databases"), scratch.path() + QStringLiteral("/new")},
         Action::Start,
         scratch.path() + QStringLiteral("/new"),
         QString()},
        {{QStringLiteral("--help")}, Action::ShowHelp, QString(), QString()},
        {{QStringLiteral("-h"), QStringLiteral("--bogus")}, Action::ShowHelp, QString(), QString()},
        {{QStringLiteral("--version")}, Action::ShowVersion, QString(), QString()},
        {{QStringLiteral("--databases")}, Action::Refuse, QString(), QStringLiteral("--databases needs the folder")},
        {{QStringLiteral("--databases"), QString()},
         Action::Refuse,
         QString(),
         QStringLiteral("--databases needs the folder")},
        {{QStringLiteral("--databases="), QStringLiteral("--user-data")},
         Action::Refuse,
         QString(),
         QStringLiteral("not both")},
        {{QStringLiteral("--user-data"), QStringLiteral("--databases"), scratch.path()},
         Action::Refuse,
         QString(),
         QStringLiteral("give either --databases or --user-data, not both")},
        {{QStringLiteral("--user-date")}, Action::Refuse, QString(), QStringLiteral("unknown option '--user-date'")},
        {{QStringLiteral("records")}, Action::Refuse, QString(), QStringLiteral("unknown option 'records'")},
        {{QStringLiteral("--databases"), aFile}, Action::Refuse, QString(), QStringLiteral("is a file, not a folder")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const StartOptions options = StartOptions::parse(c.arguments);
        // Compared as numbers so that a failure prints both values in a readable form.
        EXPECT_EQ(int(options.action()), int(c.action));
        EXPECT_EQ(options.databasesFolder(), c.folder);
        // Every text contains the empty one, so a contains check would pass whatever the error
        // was. Rows that expect no error therefore compare for equality.
        if (c.error.isEmpty())
            EXPECT_EQ(options.error(), QString());
        else
            EXPECT_TRUE(options.error().contains(c.error)) << options.error().toStdString();
    }
}

TEST(StartOptions, HelpNamesBothSwitchesAndTheUserFolder)
{
    // The help must print the folder as it is on this computer, not just describe it, so that a
    // user can find the records.
    const QString help = StartOptions::helpText();
    for (const QString& part : {QStringLiteral("--user-data"), QStringLiteral("--databases DIR"),
                                StartOptions::userDataFolder(), QStringLiteral("'databases' under the current folder")})
        EXPECT_TRUE(help.contains(part)) << part.toStdString();
}

}  // namespace
