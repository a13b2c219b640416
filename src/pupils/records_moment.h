#pragma once

#include <memory>

class ReadTransaction;

// Holds one read of the records for its lifetime: every read made meanwhile, through
// any service, sees the records file at one moment, so a list of pupils and the
// classes they are listed under come from the same saves (see ReadTransaction: a
// writer elsewhere waits while it is held, so keep it around the reading only).
// Inside a transaction already open it adds nothing.
class RecordsMoment {
public:
    // Opens the records file when it is not open yet; throws DatabaseError when it
    // cannot be opened.
    RecordsMoment();
    ~RecordsMoment();
    RecordsMoment(const RecordsMoment&) = delete;
    RecordsMoment& operator=(const RecordsMoment&) = delete;

private:
    std::unique_ptr<ReadTransaction> m_read;
};
