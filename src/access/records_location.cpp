/*
 * Passes each call straight to RecordsFile, which holds the folder; no state is kept here.
 */
#include "access/records_location.h"

#include "store/records_file.h"

void RecordsLocation::setFolder(const QString& folder) { RecordsFile::setDatabasesDirectory(folder); }

QString RecordsLocation::folder() { return RecordsFile::databasesDirectory(); }

QString RecordsLocation::filePath() { return RecordsFile::databasePath(); }
