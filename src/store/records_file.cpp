#include "store/records_file.h"

#include "models/database_error.h"
#include "platform/private_files.h"
#include "store/database_schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// The one connection of the program, and where and how it is opened.
std::unique_ptr<SqliteConnection> g_connection;
QString g_directory;  // absolute once resolved
RecordsFile::Access g_access = RecordsFile::Access::ReadWrite;

// Rolls back the journal a cut-off save left beside the file at `path`, for a reader
// that found it (SQLITE_READONLY_ROLLBACK on its read-only connection). Only when the
// file and its folder may be written: SQLite writes the old pages back into the file
// and then deletes the journal, and in a folder that cannot be written the second
// step fails after the first, leaving the journal to be played again by every reader.
// Throws DatabaseError with SQLITE_READONLY_ROLLBACK when this user may not.
void rollBackCutOffSave(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const auto refuse = [&] {
        throw DatabaseError("the journal of a save that was cut off must be rolled back into " + path.toStdString() +
                                ", and this user may not write the file or its folder",
                            SQLITE_READONLY_ROLLBACK);
    };
    if (::access(file.constData(), W_OK) != 0 || ::access(folder.constData(), W_OK | X_OK) != 0)
        refuse();
    SqliteConnection writer(path, SqliteConnection::Mode::ReadWrite);
    if (writer.isReadOnly())
        refuse();
    // The first read takes the lock that finds the journal hot and plays it back.
    writer.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
}

}  // namespace

void RecordsFile::setDatabasesDirectory(const QString& directory)
{
    close();
    g_directory = directory.isEmpty() ? QString() : QDir(directory).absolutePath();
}

QString RecordsFile::databasesDirectory()
{
    if (g_directory.isEmpty())
        g_directory = QDir::current().absoluteFilePath(QStringLiteral("databases"));
    return g_directory;
}

QString RecordsFile::databasePath() { return QDir(databasesDirectory()).filePath(kFileName); }

void RecordsFile::setAccess(Access access)
{
    close();
    g_access = access;
}

std::unique_ptr<SqliteConnection> RecordsFile::open()
{
    const QString path = databasePath();
    try {
        if (g_access == Access::ReadOnly) {
            // SQLite would report a missing file only as "unable to open database file".
            if (!QFileInfo::exists(path))
                throw DatabaseError(QStringLiteral("There is no records file at %1.")
                                        .arg(QDir::toNativeSeparators(path))
                                        .toStdString());
            auto connection = std::make_unique<SqliteConnection>(path, SqliteConnection::Mode::ReadOnly);
            try {
                DatabaseSchema::requireCurrent(*connection);
            } catch (const DatabaseError& error) {
                if (error.code() != SQLITE_READONLY_ROLLBACK)
                    throw;
                connection.reset();
                rollBackCutOffSave(path);
                connection = std::make_unique<SqliteConnection>(path, SqliteConnection::Mode::ReadOnly);
                DatabaseSchema::requireCurrent(*connection);
            }
            return connection;
        }
        // Private by default: the folder, the records file and the backups beside it
        // are closed to other users, also when an older version left them open.
        try {
            PrivateFiles::makeFolder(databasesDirectory());
            PrivateFiles::makeFile(path);
        } catch (const std::runtime_error& error) {
            // The same failure SQLite reports when it cannot create the file, so that
            // the user reads the same plain reason (a read-only folder, a folder in
            // the file's place) whichever of the two met it first.
            throw DatabaseError(error.what(), SQLITE_CANTOPEN);
        }
        PrivateFiles::tightenFile(path);
        PrivateFiles::tightenFolderAndFiles(QDir(databasesDirectory()).filePath(QStringLiteral("backups")));
        auto connection = std::make_unique<SqliteConnection>(path);
        DatabaseSchema::migrate(*connection);
        return connection;
    } catch (const DatabaseError& error) {
        std::fprintf(stderr, "KALVO: cannot open the database %s: %s\n", qPrintable(path), error.what());
        throw;
    }
}

namespace {
// The Reader of the calling thread, if it made one.
thread_local RecordsFile::Reader* t_reader = nullptr;
}  // namespace

RecordsFile::Reader::Reader(const QString& path)
    : m_connection(std::make_unique<SqliteConnection>(path, SqliteConnection::Mode::ReadOnly))
{
    t_reader = this;
}

RecordsFile::Reader::~Reader() { t_reader = nullptr; }

void RecordsFile::Reader::interrupt()
{
    m_interrupted = true;
    sqlite3_interrupt(m_connection->handle());
}

SqliteConnection& RecordsFile::connection()
{
    if (t_reader) {
        if (t_reader->m_interrupted)
            throw DatabaseError("The read was interrupted.", SQLITE_INTERRUPT);
        return *t_reader->m_connection;
    }
    if (!g_connection)
        g_connection = open();
    return *g_connection;
}

void RecordsFile::close() { g_connection.reset(); }

bool RecordsFile::isOpen() { return g_connection != nullptr; }
