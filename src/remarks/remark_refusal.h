#pragma once

#include <QString>
#include <stdexcept>

// Thrown by RemarkService when remarks cannot be stored (a text too long, a grade
// without a default remark). The message is the plain sentence the user is shown,
// and nothing has been written.
class RemarkRefusal : public std::runtime_error {
public:
    explicit RemarkRefusal(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
