/*
 * Passes the store's list straight on, keeping no copy between calls.
 */
#include "pupils/student_directory.h"

#include "store/pupil_store.h"

std::vector<StudentRecord> StudentDirectory::loadAll() { return PupilStore::allDirect(); }
