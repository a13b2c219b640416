#pragma once

#include <QStringList>

// The sub-commands of kalvo-admin. Each takes the arguments after its own name,
// writes its messages to the terminal and returns the process exit code.
namespace AdminCommands {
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
