#pragma once

#include "store/sqlite_connection.h"

#include <QString>
#include <atomic>
#include <memory>

// The records file "kalvo_records.db": where it lives, and the one shared connection
// to it, opened on first use and kept until close(); the next use after close()
// opens the file again (and migrates it, so a restored older copy works).
//
// Everything runs synchronously on the calling thread; the connection belongs to
// the user-interface thread. A thread that reads off it holds a Reader, which gives
// that thread a read-only connection of its own. Every failure to open throws
// DatabaseError carrying SQLite's message (or KALVO's own refusal, code 0).
class RecordsFile {
public:
    static inline const QString kFileName = QStringLiteral("kalvo_records.db");

    // The folder that holds the records file. Until set, "databases" under the
    // current working directory at the moment of the first open. Closes the held
    // connection.
    static void setDatabasesDirectory(const QString& directory);
    static QString databasesDirectory();
    // Full path of the records file (whether open or not).
    static QString databasePath();

    // How the next open treats the file. ReadWrite, the program's way: the folder and
    // file are created when missing, made private to their owner, and the file is
    // migrated and seeded (a file of another program is refused untouched). ReadOnly,
    // for tools that only read: the file is opened read-only and nothing is ever
    // written; a missing file, another program's file or one that would need
    // migrating is refused with a DatabaseError that says so
    // (DatabaseSchema::requireCurrent). One thing is done first, because nobody can
    // read the file before it is done: a save cut off by a crash or a power cut leaves
    // its journal beside the file, which must be rolled back into the file. When this
    // user may write the file and its folder, a read-write connection is opened for
    // just that (SQLite rolls the journal back at its first read, as the program's
    // own next open would) and closed again; the file is then opened read-only as
    // usual. When the user may not, nothing is touched and the open fails with
    // DatabaseError code SQLITE_READONLY_ROLLBACK (RecordsFileCheck::describe says
    // what happened and who can put it right). Closes the held connection.
    enum class Access { ReadWrite, ReadOnly };
    static void setAccess(Access access);

    // The open connection; opens, creates, migrates and seeds the file when none is held.
    // Throws DatabaseError when the file cannot be opened or is refused (see setAccess).
    static SqliteConnection& connection();
    // Closes the held connection, if any. The next use re-opens the file.
    static void close();
    static bool isOpen();

    // While a Reader lives, connection() called on the thread that made it returns the
    // Reader's own read-only connection to `path`, so the stores read there as they
    // do on the window's thread without touching its connection. Take the path on
    // the window's thread (databasePath() after connection() has opened, migrated
    // and seeded the file) and make the Reader on the reading thread. interrupt()
    // may be called from any thread: the statement running on the Reader's thread
    // then fails with a DatabaseError (SQLITE_INTERRUPT), and so does every later
    // connection() there, so a read that nobody waits for any more ends early.
    class Reader {
    public:
        explicit Reader(const QString& path);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        void interrupt();

    private:
        friend class RecordsFile;
        std::unique_ptr<SqliteConnection> m_connection;
        std::atomic<bool> m_interrupted{false};
    };

private:
    static std::unique_ptr<SqliteConnection> open();
};
