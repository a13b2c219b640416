#pragma once

#include <QString>
#include <exception>

// Turns a failure of the record store into words a teacher can act on, in one place,
// so every screen gives the same reason for the same fault: "The disk is full", "The
// records file is read-only", "The records file is busy: another program is using
// it"; anything else gets a general sentence followed by SQLite's own text.
namespace FailureText {
// The reason alone, for example "The disk is full".
QString reason(const std::exception& error);
// What failed on its first line and the reason on the second, for a red notice:
// "Marks not saved" + "\n" + "The disk is full".
QString notice(const QString& whatFailed, const std::exception& error);
}  // namespace FailureText
