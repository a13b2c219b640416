#pragma once

#include <QByteArray>
#include <QByteArrayList>

class QProcess;

// What a child process prints on its standard output, read as it comes, so that a
// test acts when the child says it has got somewhere ("ready", "saved 12") and never
// after a guessed delay. Every wait has a generous deadline, so a child that hangs
// or dies fails the test instead of hanging it; a wait answers false then.
class ChildLines {
public:
    static constexpr int kPatienceMs = 120000;

    explicit ChildLines(QProcess& process) : m_process(process) {}

    // Waits until the child has printed a whole line equal to `line`; the lines
    // before it are kept.
    bool waitFor(const QByteArray& line, int timeoutMs = kPatienceMs);
    // Waits until `count` more whole lines have come than have been seen so far.
    bool waitForMore(int count, int timeoutMs = kPatienceMs);

    // Every whole line read so far, in order.
    const QByteArrayList& lines() const { return m_lines; }
    // Reads whatever is left once the child has ended (after it was killed, say) and
    // returns everything it printed.
    QByteArray all();

private:
    // Reads what has come; false once the deadline passed with nothing new, or the
    // child ended.
    bool readMore(int timeoutMs);

    QProcess& m_process;
    QByteArray m_pending;  // a line not yet ended
    QByteArrayList m_lines;
    QByteArray m_all;
};
