/*
 * Every start() interrupts the earlier jobs, takes a new generation number and launches a thread
 * that opens its own reader, runs the read and queues the outcome to the object's thread. There
 * the outcome is shown only if its generation is still the newest. The job list, generation and
 * running flag are used on the object's thread alone, so start() must be called there; reader and
 * interrupted are shared under the job's mutex.
 */
#include "screens/shared/background_read.h"

#include "access/records_reader.h"

#include <QMetaObject>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

std::mutex g_hookMutex;
std::function<void()> g_startHook;
std::function<void()> g_endHook;

}  // namespace

// One read's thread and what another thread needs to stop it: the reader, held under
// the mutex only while it exists, so interrupt() never reaches a reader being closed.
struct BackgroundRead::Job {
    std::thread thread;
    std::mutex mutex;
    RecordsReader* reader = nullptr;
    // Remembers an interrupt that comes before the reader is open; the thread looks at it right
    // after publishing the reader.
    bool interrupted = false;
    std::atomic<bool> ended{false};

    void interrupt()
    {
        std::lock_guard<std::mutex> lock(mutex);
        interrupted = true;
        if (reader)
            reader->interrupt();
    }
};

BackgroundRead::BackgroundRead(QObject* parent) : QObject(parent) {}

// Interrupts every job before joining the first, so the reads wind down together and not one after
// another.
BackgroundRead::~BackgroundRead()
{
    for (const std::shared_ptr<Job>& job : m_jobs)
        job->interrupt();
    for (const std::shared_ptr<Job>& job : m_jobs)
        job->thread.join();
}

void BackgroundRead::setStartHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_startHook = std::move(hook);
}

void BackgroundRead::setEndHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_endHook = std::move(hook);
}

void BackgroundRead::start(Read read, Failed failed)
{
    for (const std::shared_ptr<Job>& job : m_jobs)
        job->interrupt();
    reapEnded();
    const quint64 generation = ++m_generation;
    m_running = true;

    // What the window's thread does with the outcome: nothing once a newer read began.
    // The object outlives every thread (its destructor joins them), and a call still
    // queued when it goes is dropped with it.
    BackgroundRead* self = this;
    auto deliver = [self, generation](std::function<void()> show) {
        QMetaObject::invokeMethod(
            self,
            [self, generation, show = std::move(show)] {
                // With read 4 queued and read 5 started, 4 differs from 5 and returns here,
                // leaving m_running to the newer read.
                if (generation != self->m_generation)
                    return;
                // Cleared before show(), so a start() made from inside it can set the flag again
                // without losing it.
                self->m_running = false;
                show();
                self->reapEnded();
                emit self->finished();
            },
            Qt::QueuedConnection);
    };

    QString path;
    try {
        path = RecordsReader::openedPath();
    } catch (const std::exception& error) {
        const std::string message = error.what();
        deliver([failed, message] { failed(std::runtime_error(message)); });
        return;
    }

    auto job = std::make_shared<Job>();
    std::function<void()> hook;
    std::function<void()> endHook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_startHook;
        endHook = g_endHook;
    }
    // A plain pointer is enough, as a job leaves m_jobs only after its thread was joined.
    Job* raw = job.get();
    job->thread = std::thread([raw, path, read = std::move(read), failed, deliver, hook, endHook] {
        std::function<void()> outcome;
        try {
            RecordsReader reader(path);
            {
                std::lock_guard<std::mutex> lock(raw->mutex);
                raw->reader = &reader;
                if (raw->interrupted)
                    reader.interrupt();
            }
            // Declared after the reader and so destroyed before it, also when read() throws: the
            // pointer is gone before the reader closes.
            struct Release {
                Job* job;
                ~Release()
                {
                    std::lock_guard<std::mutex> lock(job->mutex);
                    job->reader = nullptr;
                }
            } release{raw};
            if (hook)
                hook();
            outcome = read();
        } catch (...) {
            const std::exception_ptr caught = std::current_exception();
            outcome = [failed, caught] {
                try {
                    std::rethrow_exception(caught);
                } catch (const std::exception& shown) {
                    failed(shown);
                } catch (...) {
                    failed(std::runtime_error("The read failed."));
                }
            };
        }
        // Sent before the thread ends; the object may be gone by then (QPointer).
        deliver(std::move(outcome));
        if (endHook)
            endHook();
        raw->ended = true;
    });
    m_jobs.push_back(std::move(job));
}

void BackgroundRead::reapEnded()
{
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        // Joins only threads that have finished their work, so the window does not wait for a
        // running read.
        if ((*it)->ended) {
            (*it)->thread.join();
            it = m_jobs.erase(it);
        } else {
            ++it;
        }
    }
}
