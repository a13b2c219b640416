#pragma once

#include "models/school_profile.h"
#include "models/student_record.h"

#include "qstring_printer.h"

#include <QString>
#include <functional>

// Shared steps of the backup tests.
namespace BackupTestSupport {
// Runs the event loop until the condition holds or the time is up; the result is
// the condition's last value. Only for waiting, never for judging speed.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 60000);
// Writes the e-mail settings pointing at a test server on 127.0.0.1 into the stored
// profile and returns the profile as read back.
SchoolProfile configureEmail(int port, const QString& password);
// The stored last_backup_date.
QString storedLastBackupDate();
// The files in the backups folder beside the live database, by name.
QStringList backupFiles();
QByteArray readAll(const QString& path);
// A pupil of "Standard VII" with this number and name, ready to insert.
StudentRecord pupil(qint64 no, const QString& name);
// The names of every stored pupil, in the store's order.
QStringList pupilNames();
// Every row of the record tables (the schema's list) of the file at `path`, one line each, table by
// table in id order: two files hold the same records when these are equal. The file
// is read as it is (read-only, nothing beside it looked at or made).
QStringList recordsIn(const QString& path);
// SQLite's integrity check of the file at `path`: "ok" for a whole file.
QString integrityOf(const QString& path);
}  // namespace BackupTestSupport
