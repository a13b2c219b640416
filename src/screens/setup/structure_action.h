#pragma once

#include <QString>
#include <functional>

class QWidget;

// The one way the Classes, Streams and Subjects tabs run an add, an edit or a
// delete: the action runs, and when it throws, the tab shows why in a red notice
// and keeps what it shows. A StructureRefusal shows its own sentence ("A class named
// "Standard VII" already exists."); any other failure shows `whatFailed` and the
// plain reason (FailureText::notice).
class StructureAction {
public:
    // True when the action ran and returned true (the tab then reads its list
    // again); false when it returned false (nothing was stored) or threw.
    static bool run(QWidget* tab, const QString& whatFailed, const std::function<bool()>& action);
};
