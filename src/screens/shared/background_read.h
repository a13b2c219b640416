#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// A read for a view that fills in: the view shows its busy indicator, the read runs
// on a thread of its own with its own read-only connection to the records
// (RecordsReader), and what it read is shown on the window's thread when it is done,
// while the window keeps answering meanwhile.
//
// Only the newest read is ever shown: start() interrupts any earlier read still
// running (its statements fail and its result is dropped), so a later choice always
// wins over an earlier one however the two finish. Destroying the object interrupts
// every read and waits for their threads, which end at their next statement.
//
// Thread rules: `read` runs on the reading thread and must not touch a widget; it
// returns the function that shows what it read, which is called on the window's
// thread (or nothing happens when a newer read or the object's end came first). An
// exception thrown by `read` (a failed or interrupted read) reaches `failed` there in
// the same way, its what() for the user.
class BackgroundRead : public QObject {
    Q_OBJECT
public:
    using Show = std::function<void()>;
    using Read = std::function<Show()>;
    using Failed = std::function<void(const std::exception& error)>;

    explicit BackgroundRead(QObject* parent = nullptr);
    ~BackgroundRead() override;

    void start(Read read, Failed failed);
    // True from start() until its result was shown (or dropped by a newer start()).
    bool isRunning() const { return m_running; }

    // For tests: called on the reading thread before each read begins (after its
    // connection is open), so a test can hold a read there and look at the window
    // meanwhile without hoping that a quick read is still going. Empty for none.
    static void setStartHook(std::function<void()> hook);
    // For tests: called on the reading thread after its outcome was sent to the
    // window's thread, so a test knows a dropped result is already waiting there.
    static void setEndHook(std::function<void()> hook);

signals:
    // The newest read's result (or failure) was shown.
    void finished();

private:
    struct Job;
    void reapEnded();

    std::vector<std::shared_ptr<Job>> m_jobs;
    quint64 m_generation = 0;
    bool m_running = false;
};
