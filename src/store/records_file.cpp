#include "store/records_file.h"

#include "models/database_error.h"
#include "platform/private_files.h"
#include "store/database_schema.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// The one connection of the program, and where and how it is opened.
std::unique_ptr<SqliteConnection> g_connection;
QString g_directory;  // absolute once resolved
RecordsFile::Access g_access = RecordsFile::Access::ReadWrite;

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
            DatabaseSchema::requireCurrent(*connection);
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

SqliteConnection& RecordsFile::connection()
{
    if (!g_connection)
        g_connection = open();
    return *g_connection;
}

void RecordsFile::close() { g_connection.reset(); }

bool RecordsFile::isOpen() { return g_connection != nullptr; }
