#pragma once

#include <QString>

// Makes SQLite find `folder` read-only for the life of the object, as it is for a
// user without write permission there: creating a file in it (a new database, the
// journal every save writes beside the file) fails with EACCES, while files that
// exist still open. Only the open() of SQLite's own unix file layer is swapped
// (sqlite3_vfs::xSetSystemCall), so SQLite's error codes, the store and the screens
// above it all run as on a real read-only folder. The tests run as root in CI,
// where a chmod would stop nothing. One at a time.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
};
