#pragma once

#include <QString>
#include <stdexcept>

// Thrown when a term's or a year's weights cannot make a result (a weight below 0,
// above ResultWeights::kMost, with more than one decimal place, or every weight 0).
// The message is the plain sentence the user is shown; nothing has been computed.
class WeightsRefusal : public std::runtime_error {
public:
    explicit WeightsRefusal(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
