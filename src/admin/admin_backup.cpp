/*
 * Sends one e-mail backup of the records from the command line. The arguments settle which
 * databases folder to use, the records file in it must already exist, and the stored school
 * profile then supplies the mail settings handed to BackupService. The folder has to be set on
 * RecordsFile before the profile is read. Exit code 2 means the arguments were refused, 1 that the
 * backup could not be prepared or sent, and 0 that it was sent.
 */
#include "admin/admin_commands.h"
#include "admin/admin_messages.h"

#include "backup/backup_service.h"
#include "models/database_error.h"
#include "platform/start_options.h"
#include "store/profile_store.h"
#include "store/records_file.h"

#include <QDir>
#include <cstdio>
#include <exception>

namespace {
const char* const kBackupUsage = "Usage: kalvo-admin backup [--user-data | --databases DIR]\n"
                                 "\n"
                                 "Creates a backup of the database now and e-mails it with the e-mail settings\n"
                                 "stored in the school profile, for schools that prefer a scheduled task.\n"
                                 "\n"
                                 "  --databases DIR   folder that holds kalvo_records.db (default: databases/\n"
                                 "                    under the current folder)\n"
                                 "  --user-data       use the records of the menu's KALVO, in the user's data\n"
                                 "                    folder (~/.local/share/KALVO/databases)\n";
}  // namespace

int AdminCommands::sendBackup(const QStringList& args)
{
    bool databasesGiven = false;
    bool userData = false;
    QString databases;
    // The arguments are read by hand from left to right: help ends the run as soon as it is
    // reached, and a repeated --databases keeps the last folder.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h")) {
            return AdminCommands::printCommandUsage(stdout, kBackupUsage, 0);
        }
        // The folder is the next argument, so the index moves on by one here. With nothing after
        // it, --databases falls through to the unknown-option message and exit code 2.
        if (args[i] == QLatin1String("--databases") && i + 1 < args.size()) {
            databasesGiven = true;
            databases = args[++i];
            continue;
        }
        if (args[i] == QLatin1String("--user-data")) {
            userData = true;
            continue;
        }
        std::fprintf(stderr, "kalvo-admin backup: unknown option '%s'\n\n", qPrintable(args[i]));
        return AdminCommands::printCommandUsage(stdout, kBackupUsage, 2);
    }

    QString error;
    // A refusal comes back through error. An empty folder without an error is no failure: it falls
    // back to databases/ under the current folder.
    QString folder = StartOptions::chooseFolder(databasesGiven, databases, userData, &error);
    if (!error.isEmpty()) {
        AdminMessages::fail("backup", error);
        return 2;
    }
    if (folder.isEmpty())
        folder = QDir::current().absoluteFilePath(QStringLiteral("databases"));

    // Never create an empty database by mistake: a wrong folder is an error.
    if (!QDir(folder).exists(RecordsFile::kFileName)) {
        AdminMessages::fail("backup",
                            AdminMessages::noRecordsFile(QDir(folder).absoluteFilePath(RecordsFile::kFileName)));
        return 1;
    }
    RecordsFile::setDatabasesDirectory(folder);

    std::optional<SchoolProfile> profile;
    try {
        profile = ProfileStore::first();
    } catch (const DatabaseError& error) {
        AdminMessages::fail("backup",
                            QStringLiteral("cannot read the database: ") + AdminMessages::databaseFailure(error));
        return 1;
    } catch (const std::exception& error) {
        AdminMessages::fail("backup", QStringLiteral("cannot read the database: ") + QString::fromUtf8(error.what()));
        return 1;
    }
    // A missing profile and one without mail settings get the same message. The test for a missing
    // one must come first, because the second test dereferences it.
    if (!profile || !profile->hasEmailSetup()) {
        std::fputs("kalvo-admin backup: e-mail backup is not set up; fill in the backup address, SMTP server,\n"
                   "SMTP user and SMTP password in Setup > Backup & Email\n",
                   stderr);
        return 1;
    }

    QString failure;
    if (!BackupService::sendBackupEmail(*profile, &failure)) {
        AdminMessages::fail("backup", QStringLiteral("the backup was not sent: ") + failure);
        return 1;
    }
    // The date is read after the send has returned, from the same profile object that was passed
    // to it.
    std::printf("Backup sent to %s (last backup: %s)\n", qPrintable(profile->backup_email),
                qPrintable(BackupService::formatDate(profile->last_backup_date)));
    return 0;
}
