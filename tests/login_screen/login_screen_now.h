#pragma once

#include <QDateTime>

// The moment the login screen tests set the clock to (Clock::set), so that every
// stamp and every count of days from it is the same in each of them.
inline const QDateTime kNow(QDate(2026, 6, 1), QTime(10, 0));
