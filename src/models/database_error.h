#pragma once

#include <stdexcept>
#include <string>

// Thrown by every record-store operation that fails: the message is SQLite's own
// (or says which row could not be read), so the screen that catches it can decide
// what the user sees. code() is SQLite's extended result code when SQLite raised
// the failure, 0 otherwise; FailureText turns both into plain words.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message, int code = 0) : std::runtime_error(message), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code = 0;
};
