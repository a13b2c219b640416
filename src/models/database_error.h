#pragma once

#include <stdexcept>
#include <string>

// Thrown by every record-store operation that fails: the message is SQLite's own
// (or says which row could not be read), so the screen that catches it can decide
// what the user sees.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}
};
