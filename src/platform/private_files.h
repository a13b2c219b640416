#pragma once

#include <QString>

// The records file and every copy of it hold pupils' personal data and the SMTP
// password, so KALVO keeps them private to the user who runs it: folders 0700,
// files 0600.
namespace PrivateFiles {
// Creates the folder (and any missing parents) and closes it to other users.
// Throws std::runtime_error naming the folder when it cannot be created.
void makeFolder(const QString& folder);
// Makes an empty file owner read-write when none exists yet (so that SQLite,
// which creates files readable by all, opens a private one). Throws
// std::runtime_error naming the file when it cannot be created.
void makeFile(const QString& file);
// Closes an existing folder, or file, to other users (the owner's own rights stay
// as they are). Best effort: one owned by someone else, or missing, is left alone.
void tightenFolder(const QString& folder);
void tightenFile(const QString& file);
// The folder and every plain file directly in it.
void tightenFolderAndFiles(const QString& folder);
}  // namespace PrivateFiles
