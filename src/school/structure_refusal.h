#pragma once

#include <QString>
#include <stdexcept>

// Thrown by SchoolStructure when an add or a rename would give two classes one name,
// or one class two streams or two subjects of one name. The message is the plain
// sentence the user is shown ("A class named "Standard VII" already exists."), and
// nothing has been written.
class StructureRefusal : public std::runtime_error {
public:
    explicit StructureRefusal(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
