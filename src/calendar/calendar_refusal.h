#pragma once

#include <QString>
#include <stdexcept>

// Thrown by CalendarService when a calendar cannot be kept as given. The message is
// the plain sentence the user is shown, and nothing has been written.
class CalendarRefusal : public std::runtime_error {
public:
    explicit CalendarRefusal(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
