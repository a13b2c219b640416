/*
 * Puts a backup in the place of the live records file from the command line. restore reads its
 * arguments by hand, settles the folder, points RecordsFile at it, asks when there is a terminal,
 * and leaves the checks and the copying to BackupService::restoreFromBackup. The directory must be
 * set before the live path is read, because the question, the messages and the restore all concern
 * the file in that folder. A declined question and a failed restore both end with exit code 1.
 */
#include "admin/admin_commands.h"

#include "backup/backup_service.h"
#include "platform/start_options.h"
#include "store/records_file.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <string>
#include <unistd.h>

// kalvo-admin restore FILE [--user-data | --databases DIR] [--yes]
//
// The terminal's way back in when the program cannot be used at all (a records file
// that no longer opens, a forgotten password): the same restore as the program's,
// with the same checks of the chosen file and the same safety copy of the live one.
namespace {

const char* const kRestoreUsage = "Usage: kalvo-admin restore FILE [--user-data | --databases DIR] [--yes]\n"
                                  "\n"
                                  "Replaces the records file with the backup FILE (a kalvo_backup_*.db file, for\n"
                                  "example the attachment of a backup e-mail), after checking that FILE is a\n"
                                  "KALVO backup. The records file it replaces is first kept in the backups\n"
                                  "folder as kalvo_before_restore_<date>.db. Close KALVO before restoring.\n"
                                  "\n"
                                  "  --databases DIR   folder that holds kalvo_records.db (default: databases/\n"
                                  "                    under the current folder)\n"
                                  "  --user-data       restore into the records of the menu's KALVO, in the user's\n"
                                  "                    data folder (~/.local/share/KALVO/databases)\n"
                                  "  --yes             do not ask before replacing (on a terminal it asks)\n";

// Agrees to y, Y, yes and Yes exactly. Everything else counts as no, including "YES", a bare Enter
// and the end of input, so a slip of the hand changes nothing. The question goes to standard
// error, which keeps standard output for the result.
bool confirmed(const QString& live)
{
    std::fprintf(stderr, "This will replace all current data in %s with the backup.\nContinue? (y/N): ",
                 qPrintable(QDir::toNativeSeparators(live)));
    std::fflush(stderr);
    std::string answer;
    // An int and not a char, so that EOF stays apart from every byte that can be read.
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        answer.push_back(char(c));
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

}  // namespace

int AdminCommands::restore(const QStringList& args)
{
    bool databasesGiven = false;
    bool userData = false;
    QString databases;
    QString file;
    // Without a terminal there is nobody to answer, so a run from a pipe or a script goes ahead as
    // if --yes were given.
    bool ask = isatty(STDIN_FILENO);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h"))
            return AdminCommands::printCommandUsage(stdout, kRestoreUsage, 0);
        // When --databases is the last argument no folder follows it; the test fails, the word
        // falls through to the last branch because it starts with a dash, and the command is
        // refused.
        if (args[i] == QLatin1String("--databases") && i + 1 < args.size()) {
            databasesGiven = true;
            // Steps over the folder, so that the next round does not take it for the backup file.
            databases = args[++i];
        } else if (args[i] == QLatin1String("--user-data")) {
            userData = true;
        } else if (args[i] == QLatin1String("--yes")) {
            // Nothing sets ask back to true, so --yes works at any place among the arguments.
            ask = false;
        } else if (file.isEmpty() && !args[i].startsWith(QLatin1Char('-'))) {
            // Taken once: in "restore a.db b.db" the second name finds file filled and is refused,
            // rather than replacing the first.
            file = args[i];
        } else {
            std::fprintf(stderr, "kalvo-admin restore: unknown option '%s'\n\n", qPrintable(args[i]));
            return AdminCommands::printCommandUsage(stderr, kRestoreUsage, 2);
        }
    }
    if (file.isEmpty()) {
        std::fputs("kalvo-admin restore: name the backup file to restore\n\n", stderr);
        return AdminCommands::printCommandUsage(stderr, kRestoreUsage, 2);
    }

    QString error;
    QString folder = StartOptions::chooseFolder(databasesGiven, databases, userData, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "kalvo-admin restore: %s\n", qPrintable(error));
        return 2;
    }
    // No folder and no error means that neither option was given.
    if (folder.isEmpty())
        folder = QDir::current().absoluteFilePath(QStringLiteral("databases"));
    RecordsFile::setDatabasesDirectory(folder);
    // Whether this file exists is not asked, unlike in the commands that read the records: a
    // restore is also for records that can no longer be used.
    const QString live = RecordsFile::databasePath();
    const QString chosen = QFileInfo(file).absoluteFilePath();
    if (ask && !confirmed(live)) {
        std::fputs("Nothing was changed.\n", stderr);
        return 1;
    }
    QString failure;
    // The message below promises an unchanged records file, so restoreFromBackup may return false
    // only while the live file is still as it was.
    if (!BackupService::restoreFromBackup(chosen, &failure)) {
        std::fprintf(stderr, "kalvo-admin restore: Restore failed: %s\nThe records file %s was not changed.\n",
                     qPrintable(failure), qPrintable(QDir::toNativeSeparators(live)));
        return 1;
    }
    std::printf("Restored successfully: %s now holds the records of %s.\n", qPrintable(QDir::toNativeSeparators(live)),
                qPrintable(QDir::toNativeSeparators(chosen)));
    return 0;
}
