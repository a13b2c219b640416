/*
 * Points the static record store at this object's folder, then restores its defaults.
 */
#include "temp_database.h"

#include "platform/clock.h"
#include "store/records_file.h"

TempDatabase::TempDatabase() { RecordsFile::setDatabasesDirectory(m_dir.path()); }

TempDatabase::~TempDatabase()
{
    // Closed before m_dir, destroyed after this body, removes the folder.
    RecordsFile::close();
    RecordsFile::setAccess(RecordsFile::Access::ReadWrite);
    RecordsFile::setDatabasesDirectory(QString());
    Clock::reset();
}

QString TempDatabase::filePath() const { return RecordsFile::databasePath(); }
