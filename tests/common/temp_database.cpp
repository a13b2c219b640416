#include "temp_database.h"

#include "platform/clock.h"
#include "store/database_service.h"

TempDatabase::TempDatabase() { DatabaseService::setDatabasesDirectory(m_dir.path()); }

TempDatabase::~TempDatabase()
{
    DatabaseService::close();
    DatabaseService::setAccess(DatabaseService::Access::ReadWrite);
    DatabaseService::setDatabasesDirectory(QString());
    Clock::reset();
}

QString TempDatabase::filePath() const { return DatabaseService::databasePath(); }
