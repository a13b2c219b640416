/*
 * Holds a RecordsFile::Reader behind a private struct, out of the header.
 */
#include "access/records_reader.h"

#include "store/records_file.h"

struct RecordsReader::Held {
    explicit Held(const QString& path) : reader(path) {}
    RecordsFile::Reader reader;
};

QString RecordsReader::openedPath()
{
    RecordsFile::connection();
    return RecordsFile::databasePath();
}

RecordsReader::RecordsReader(const QString& path) : m_held(std::make_unique<Held>(path)) {}

// Defined here because unique_ptr needs the complete Held to delete it.
RecordsReader::~RecordsReader() = default;

void RecordsReader::interrupt() { m_held->reader.interrupt(); }
