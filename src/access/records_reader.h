#pragma once

#include <QString>
#include <memory>

class SqliteConnection;

// The records as a thread other than the window's reads them: while a RecordsReader
// lives, the stores called on the thread that made it read through its own read-only
// connection, so a screen's long read runs beside the window without sharing the
// window's connection (a connection belongs to one thread).
class RecordsReader {
public:
    // On the window's thread, before a reader is made: opens (and so migrates and
    // seeds) the records file as the window's next read would, and returns its path.
    // Throws DatabaseError when the file cannot be opened.
    static QString openedPath();

    // On the reading thread. Throws DatabaseError when the file cannot be opened.
    explicit RecordsReader(const QString& path);
    ~RecordsReader();
    RecordsReader(const RecordsReader&) = delete;
    RecordsReader& operator=(const RecordsReader&) = delete;

    // From any thread: the statement the reader is running fails with a
    // DatabaseError, and so do the ones after it, until the reader is gone.
    void interrupt();

private:
    struct Held;
    std::unique_ptr<Held> m_held;
};
