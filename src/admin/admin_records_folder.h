#pragma once

#include <QCommandLineOption>
#include <QString>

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
}  // namespace AdminRecordsFolder
