#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class ClassSheet;

// Thrown by a sheet's saver when the save is refused for a reason the user can act on
// (the class changed under the grid, a text a rule of the records refuses); the
// message is the plain sentence to show. Nothing has been written.
class SheetRefusal : public std::runtime_error {
public:
    explicit SheetRefusal(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Stores a sheet's changed rows in one transaction, by the rules of the service the
// sheet's columns belong to (MarksService::saveSheet, RemarkService::saveSheet).
// Throws SheetRefusal or ExamClosedMeanwhile with nothing written; any other
// exception is a failure of the records, with everything rolled back.
using SheetSaver = std::function<void(const ClassSheet& sheet)>;
