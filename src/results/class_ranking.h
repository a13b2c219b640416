#pragma once

#include <QString>
#include <optional>

// Finds a class by the name a pupil carries and re-ranks it. Pupils belong to a
// class by name, so this is the one place that turns a class_name into a class.
class ClassRanking {
public:
    // The id of the first class (in order_index order, then id) whose name is exactly
    // `className`; no value when none matches (the empty name matches only a class
    // that is itself named ''). Throws DatabaseError.
    static std::optional<qint64> classIdForName(const QString& className);

    // Recomputes the subject and overall positions of the class named `className`
    // (DatabaseService::computePositions). Returns false, changing nothing, when no
    // class has that name. Joins the caller's transaction as a savepoint.
    static bool rerankClassNamed(const QString& className);
};
