#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <span>

// One sub-command of kalvo-admin: how the tool's usage lists it and what runs it.
struct AdminCommand {
    const char* name;   // as typed after kalvo-admin: "restore"
    const char* usage;  // as the list of commands shows it: "restore FILE"
    const char* help;   // one line, after the usage in that list
    // Draws documents, so it needs the GUI side of Qt for the fonts.
    bool drawsDocuments;
    // Takes the arguments after the command's name, writes its messages to the
    // terminal and returns the process exit code.
    int (*run)(const QStringList& args);
};

// The sub-commands of kalvo-admin.
namespace AdminCommands {
// Every command, in the order the usage lists them.
std::span<const AdminCommand> all();
// The command of this name; nullptr when there is none.
const AdminCommand* find(const QString& name);
// The tool's usage: every command with its one-line help, and where the records are read.
void printUsage(std::FILE* out);
// Writes a command's own usage text to `out` and returns `exitCode`.
int printCommandUsage(std::FILE* out, const char* text, int exitCode);

int setRecoveryCode(const QStringList& args);
int exportReports(const QStringList& args);
int sendBackup(const QStringList& args);
int importPupils(const QStringList& args);
int importMarks(const QStringList& args);
int exportResults(const QStringList& args);
int restore(const QStringList& args);
int listExams(const QStringList& args);
int closeExam(const QStringList& args);
int reopenExam(const QStringList& args);
int writeAnalysis(const QStringList& args);
int calendar(const QStringList& args);
}  // namespace AdminCommands
