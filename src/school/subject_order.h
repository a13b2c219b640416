#pragma once

#include "models/school_subject.h"

#include <vector>

// Reordering the subjects of one class by dragging a row to a new place.
class SubjectOrder {
public:
    // The list with the subject at `from` taken out and put back so that it stands
    // at `to` (both counted from 0; `to` is its place after the move). An index
    // outside the list, or from == to, gives the list unchanged.
    static std::vector<SchoolSubject> moved(std::vector<SchoolSubject> items, int from, int to);

    // Gives each subject its place in the list counted from 1 as order_index and
    // stores them all in one transaction, so a failure part-way leaves every stored
    // number as it was (never two subjects sharing one). Returns the renumbered list;
    // throws DatabaseError on failure. Subjects without an id are renumbered, not stored.
    // Only order_index is written: each subject's other columns are read as stored,
    // inside the transaction, and the list returned carries them (a subject deleted
    // meanwhile is not stored again).
    static std::vector<SchoolSubject> store(std::vector<SchoolSubject> items);
};
