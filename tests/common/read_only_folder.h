#pragma once

#include <QString>

// Makes `folder` read-only for the life of the object, as it is for a user without
// write permission there: creating a file in it (a new records file, the journal
// every save writes beside it) fails with EACCES, while files that exist still open.
// The test programs replace the C library's open() and open64() with ones that check
// this folder first, so SQLite, Qt and KALVO's own file code all meet the refusal and
// the screens above them run as on a real read-only folder. The tests run as root in
// CI, where a chmod would stop nothing. One at a time.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
};
