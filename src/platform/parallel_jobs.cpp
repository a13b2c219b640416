#include "platform/parallel_jobs.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

int ParallelJobs::workersAllowed() { return int(std::max(1u, std::thread::hardware_concurrency())); }

ParallelJobs::Outcome ParallelJobs::run(int count, const Job& job, const std::function<void(const Progress&)>& progress,
                                        const std::atomic<bool>& cancel, int threads)
{
    Outcome outcome;
    outcome.total = std::max(0, count);

    std::mutex lock;  // guards the outcome and the progress calls
    std::atomic<bool> failed = false;
    std::atomic<int> next = 0;
    const std::function<bool()> stopped = [&] { return failed.load() || cancel.load(); };

    auto fail = [&](int index, const QString& message) {
        std::lock_guard guard(lock);
        if (outcome.failedIndex < 0) {
            outcome.error = message;
            outcome.failedIndex = index;
        }
        failed = true;
    };

    auto work = [&] {
        for (int index = next++; index < outcome.total && !stopped(); index = next++) {
            bool done = false;
            // An exception must not leave a worker thread: the program would end.
            try {
                done = job(index, stopped);
            } catch (const std::exception& failure) {
                fail(index, QString::fromUtf8(failure.what()));
                continue;
            } catch (...) {
                fail(index, QStringLiteral("The work stopped on an unexpected failure"));
                continue;
            }
            if (!done)
                continue;  // cut short: not counted
            std::lock_guard guard(lock);
            ++outcome.done;
            if (progress)
                progress({outcome.done, outcome.total, index});
        }
    };

    int workers = threads > 0 ? threads : workersAllowed();
    workers = std::min(workers, std::max(1, outcome.total));
    std::vector<std::thread> others;
    for (int i = 1; i < workers; ++i)
        others.emplace_back(work);
    work();
    for (std::thread& other : others)
        other.join();

    outcome.cancelled = cancel.load() && outcome.error.isEmpty() && outcome.done < outcome.total;
    return outcome;
}
