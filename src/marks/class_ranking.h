#pragma once

#include <QString>
#include <optional>

// What a class's positions mean, and when a class is ranked. Every subject of the
// class and the pupils' totals are ranked by standard competition ranking (1, 2, 2,
// 4), all streams of the class together; values compare in tenths, as every document
// prints them, so equal marks and equal totals always tie; a paper marked "ABS" takes
// no position (0). Pupils belong to a class by name, so a class is ranked over the
// pupils carrying its name and the marks of its own subjects (MarksStore::rankClass).
// Every function joins the caller's transaction as a savepoint and throws
// DatabaseError with nothing changed.
class ClassRanking {
public:
    // Ranks the class with this id and name (its name as stored now).
    static void rerankClass(qint64 classId, const QString& className);

    // Ranks the class with this id. Returns false, changing nothing, when there is none.
    static bool rerankClassWithId(qint64 classId);

    // Ranks the first class (in order_index order, then id) whose name is exactly
    // `className` (the empty name matches only a class that is itself named '').
    // Returns false, changing nothing, when no class has that name.
    static bool rerankClassNamed(const QString& className);
};
