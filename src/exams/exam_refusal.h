#pragma once

#include <QString>
#include <stdexcept>

// Thrown by ExamService when an exam cannot be closed (the class has no marks, or is
// gone). The message is the plain sentence the user is shown, and nothing has been
// written.
class ExamRefusal : public std::runtime_error {
public:
    explicit ExamRefusal(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
