#pragma once

#include <QString>
#include <stdexcept>

// Thrown by a save (marks, remarks, an import) that was opened or checked against one
// exam of a class when the class has closed that exam since: the marks belong to the
// closed exam, which never changes again, and written now they would land in the next
// one. The message is the plain sentence the user is shown (which exam closed, and
// what to do); nothing has been written.
class ExamClosedMeanwhile : public std::runtime_error {
public:
    explicit ExamClosedMeanwhile(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};
