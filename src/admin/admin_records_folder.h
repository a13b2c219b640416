#pragma once

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

class QCommandLineParser;

// The two options every kalvo-admin command on the records takes, alike: --databases
// DIR (default: databases under the current folder) or --user-data (the records of
// KALVO started from the menu), never both.
namespace AdminRecordsFolder {
QCommandLineOption databasesOption();
QCommandLineOption userDataOption();
// The absolute folder the parsed options name. On a refusal (both given, an empty
// folder) returns '' and puts the reason, in plain words, into *error.
QString choose(const QCommandLineParser& parser, QString* error);
// Adds the two options and --help to the parser (after the command's own), parses
// `args`, and points the records file at the folder named, which must hold the
// records file. Returns -1 when the command may go on, else its exit code: 0 after
// the help (with `extraHelp` after it), 2 for a usage error, 1 for a missing records
// file, each reported.
int parseCommand(const char* command, QCommandLineParser& parser, const QStringList& args, const QString& extraHelp);
}  // namespace AdminRecordsFolder
