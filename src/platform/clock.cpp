/*
 * Gives the system's local time unless set() has stored a moment; one mutex guards that shared
 * value in all three methods.
 */
#include "platform/clock.h"

#include <mutex>

namespace {
std::mutex g_mutex;
std::optional<QDateTime> g_fixed;
}  // namespace

QDateTime Clock::now()
{
    std::lock_guard lock(g_mutex);
    return g_fixed ? *g_fixed : QDateTime::currentDateTime();
}

void Clock::set(const QDateTime& moment)
{
    std::lock_guard lock(g_mutex);
    g_fixed = moment.toLocalTime();
}

void Clock::reset()
{
    std::lock_guard lock(g_mutex);
    g_fixed.reset();
}
