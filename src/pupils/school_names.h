#pragma once

#include "models/school_class.h"

#include <QString>
#include <optional>
#include <vector>

// How the names of classes, streams and subjects are compared wherever a name is
// typed or read from a file (a form, the Class column of a pupil list, the --class
// option of every kalvo-admin command): spaces at the ends are dropped, a run of
// spaces counts as one, and case is ignored ("standard  vii " is "Standard VII").
// The same rule keeps two classes of a school from sharing a name, so a typed name
// finds at most one class; in a file from before that rule, the first in class order.
class SchoolNames {
public:
    static bool same(const QString& a, const QString& b);
    // The first class of `classes` (in their order) whose name is the same as `name`.
    static std::optional<SchoolClass> findClass(const std::vector<SchoolClass>& classes, const QString& name);
    // The same among the stored classes, in class order. Throws DatabaseError.
    static std::optional<SchoolClass> findStoredClass(const QString& name);
    // "Standard VII, Standard VI" (the stored classes' names in class order), or
    // "none": what a command lists after a name that matched no class.
    static QString storedClassList();
};
