#include "platform/parallel_jobs.h"

#include <algorithm>
#include <fstream>
#include <sched.h>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The CPUs a control group's quota lets the process keep busy, rounded up; 0 when no
// quota is set (or none can be read). Version 2 keeps "max 100000" or "200000 100000"
// in cpu.max, version 1 the two figures in files of their own (-1: no quota).
int cpusOfQuota()
{
    long long quota = 0;
    long long period = 0;
    if (std::ifstream v2("/sys/fs/cgroup/cpu.max"); v2) {
        std::string first;
        v2 >> first >> period;
        if (first == "max")
            return 0;
        try {
            quota = std::stoll(first);
        } catch (const std::exception&) {
            return 0;
        }
    } else {
        std::ifstream("/sys/fs/cgroup/cpu/cpu.cfs_quota_us") >> quota;
        std::ifstream("/sys/fs/cgroup/cpu/cpu.cfs_period_us") >> period;
    }
    if (quota <= 0 || period <= 0)
        return 0;
    return int((quota + period - 1) / period);
}

}  // namespace

int ParallelJobs::workersAllowed()
{
    // The CPUs this process may run on (taskset, a container's cpuset), not the
    // machine's: more threads than those only wait for each other.
    int cpus = 0;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        cpus = CPU_COUNT(&allowed);
    if (cpus <= 0)
        cpus = int(std::thread::hardware_concurrency());
    // The quota is read once: it is the container's, which does not change under a run.
    static const int quotaCpus = cpusOfQuota();
    if (quotaCpus > 0)
        cpus = std::min(cpus, quotaCpus);
    return std::max(1, cpus);
}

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
