#pragma once

#include <QString>

class DatabaseError;

// Words the kalvo-admin commands share about the records they were pointed at, so
// that every command explains the same situation the same way.
namespace AdminMessages {
// "kalvo-admin COMMAND: message" on standard error.
void fail(const char* command, const QString& message);

// For a command that works on a school's existing records, when the folder holds no
// records file at `path`: says that, that KALVO makes the file the first time it
// starts, and what to do (check the folder given, or start KALVO once).
QString noRecordsFile(const QString& path);

// For a command given a class that the school does not have: says so and lists the
// classes it has, as they are stored.
QString noSuchClass(const QString& name);

// A failure of the records file in plain words, naming the file (and its folder when
// that is what cannot be written) and what to do, with SQLite's own message last in
// brackets for whoever helps the school. A save that was cut off and that this user
// may not roll back (SQLITE_READONLY_ROLLBACK) is told as that, with who can put it
// right: the user who owns the file, by opening KALVO or running the command again.
// The store's own refusals (code 0) are already sentences for the user and come back
// as they are.
QString databaseFailure(const DatabaseError& error);
}  // namespace AdminMessages
