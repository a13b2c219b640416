#pragma once

#include <QString>
#include <stdexcept>

// Thrown by PromotionService when a promotion or its undo may not run (a class's exam
// still open with marks, an incomplete plan, pupils or marks changed since). The
// message is the plain sentence the user is shown, and nothing has been written.
class PromotionRefusal : public std::runtime_error {
public:
    explicit PromotionRefusal(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
