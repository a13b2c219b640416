/*
 * Cuts the child's output into whole lines as chunks arrive. Both waits call readMore() in a loop
 * under one deadline, so many small chunks cannot stretch the time allowed.
 */
#include "child_lines.h"

#include <QDeadlineTimer>
#include <QProcess>

bool ChildLines::readMore(int timeoutMs)
{
    if (m_process.bytesAvailable() == 0 && !m_process.waitForReadyRead(timeoutMs))
        return false;
    const QByteArray chunk = m_process.readAllStandardOutput();
    m_all += chunk;
    m_pending += chunk;
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        m_lines.append(m_pending.left(end));
        m_pending.remove(0, end + 1);
    }
    return true;
}

bool ChildLines::waitFor(const QByteArray& line, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The scan starts at the first line ever read, so a line that came before this call also
    // counts; `seen` then keeps each pass to the new lines.
    for (qsizetype seen = 0;;) {
        for (; seen < m_lines.size(); ++seen) {
            if (m_lines.at(seen) == line)
                return true;
        }
        if (deadline.hasExpired() || !readMore(int(deadline.remainingTime())))
            return false;
    }
}

bool ChildLines::waitForMore(int count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const qsizetype wanted = m_lines.size() + count;
    while (m_lines.size() < wanted) {
        if (deadline.hasExpired() || !readMore(int(deadline.remainingTime())))
            return false;
    }
    return true;
}

QByteArray ChildLines::all()
{
    // These last bytes join m_all only; lines() does not gain them.
    m_all += m_process.readAllStandardOutput();
    return m_all;
}
