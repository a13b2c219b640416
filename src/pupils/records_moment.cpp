/*
 * Ties a read transaction to an object's lifetime; the destructor is defined here, where
 * ReadTransaction is complete, as unique_ptr needs.
 */
#include "pupils/records_moment.h"

#include "store/read_transaction.h"
#include "store/records_file.h"

RecordsMoment::RecordsMoment() : m_read(std::make_unique<ReadTransaction>(RecordsFile::connection())) {}

RecordsMoment::~RecordsMoment() = default;
