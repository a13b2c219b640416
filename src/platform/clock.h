#pragma once

#include <QDateTime>
#include <optional>

// The program's one source of "now": the login window, time stamps, the daily
// backup check and backup file names all ask here, so tests can fix the time.
// Safe to call from any thread.
class Clock {
public:
    // The current local date and time, or the time a test has set.
    static QDateTime now();
    // Fixes now() at the given moment until reset() (tests only).
    static void set(const QDateTime& moment);
    static void reset();
};
