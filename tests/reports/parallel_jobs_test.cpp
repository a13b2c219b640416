#include "platform/parallel_jobs.h"

#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <sched.h>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// How long a job may wait for the others at most: generous, so that threads that
// start late on a busy machine still meet, while a broken run fails the test instead
// of hanging it. One deadline for the whole run, so a run that never lets its threads
// meet fails after it once, not once per job.
std::chrono::steady_clock::time_point runDeadline() { return std::chrono::steady_clock::now() + 60s; }

// Waits until `done` holds or the deadline passes, looking again every millisecond.
// Returns whether it holds.
template <typename Done>
bool waitFor(Done done, std::chrono::steady_clock::time_point deadline)
{
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return done();
}

// Every job is reported once, one call at a time, counting up without a gap, while
// the jobs run side by side on as many threads as asked and never more.
TEST(ParallelJobs, ReportsEveryJobInCountOrderWhileRunningUpToThreadsAtOnce)
{
    constexpr int kJobs = 40;
    constexpr int kThreads = 3;
    std::atomic<int> running = 0;
    std::atomic<int> mostRunning = 0;
    std::atomic<int> inProgress = 0;
    std::atomic<bool> overlapped = false;
    std::vector<ParallelJobs::Progress> steps;
    const std::atomic<bool> cancel = false;
    const auto deadline = runDeadline();
    const ParallelJobs::Outcome outcome = ParallelJobs::run(
        kJobs,
        [&](int index, const std::function<bool()>&) {
            const int now = ++running;
            for (int most = mostRunning; now > most && !mostRunning.compare_exchange_weak(most, now);) {
            }
            // The first jobs hold their threads until all are inside one, so a run
            // that does not use its threads side by side shows as one at a time.
            if (index < kThreads)
                waitFor([&] { return running.load() == kThreads; }, deadline);
            std::this_thread::sleep_for(1ms * (index % 3));
            --running;
            return true;
        },
        [&](const ParallelJobs::Progress& step) {
            if (++inProgress != 1)
                overlapped = true;
            std::this_thread::sleep_for(200us);  // room for a second call to come in
            steps.push_back(step);
            --inProgress;
        },
        cancel, kThreads);

    EXPECT_EQ(mostRunning, kThreads);
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(outcome.total, kJobs);
    EXPECT_EQ(outcome.done, kJobs);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_EQ(outcome.failedIndex, -1);
    ASSERT_EQ(steps.size(), size_t(kJobs));
    std::set<int> reported;
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].done, int(i) + 1);
        EXPECT_EQ(steps[i].total, kJobs);
        reported.insert(steps[i].index);
    }
    EXPECT_EQ(reported.size(), size_t(kJobs));
    EXPECT_EQ(*reported.begin(), 0);
    EXPECT_EQ(*reported.rbegin(), kJobs - 1);

    // No job at all: nothing runs, nothing is reported, nothing is cancelled.
    int calls = 0;
    const ParallelJobs::Outcome empty = ParallelJobs::run(
        0, [&](int, const std::function<bool()>&) { return ++calls > 0; },
        [&](const ParallelJobs::Progress&) { ++calls; }, cancel, kThreads);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(empty.done, 0);
    EXPECT_FALSE(empty.cancelled);
}

// Job 0 holds one thread until the run stops and then gives up; the other thread does
// jobs 1, 2, 3 … and the user cancels once five are done. No job starts after the
// cancel, and the one that gave up is neither counted nor reported.
TEST(ParallelJobs, ACancelStartsNoMoreJobsAndAJobThatGivesUpIsNotCounted)
{
    std::atomic<bool> cancel = false;
    std::atomic<int> started = 0;
    std::atomic<bool> sawStop = false;
    std::vector<int> reported;
    const auto deadline = runDeadline();
    const ParallelJobs::Outcome outcome = ParallelJobs::run(
        100,
        [&](int index, const std::function<bool()>& stopped) {
            ++started;
            if (index != 0)
                return true;
            sawStop = waitFor(stopped, deadline);
            return false;
        },
        [&](const ParallelJobs::Progress& step) {
            reported.push_back(step.index);
            if (step.done == 5)
                cancel = true;  // as the user pressing Cancel at "5 of 100"
        },
        cancel, 2);

    EXPECT_TRUE(sawStop);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_EQ(outcome.done, 5);
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(started, 6);  // jobs 0 to 5
}

// The first failure stops the run and is named; a failure that comes after it is
// dropped, and no job starts after it.
TEST(ParallelJobs, TheFirstFailureStopsTheRunAndIsNamed)
{
    // Job 0 fails only once the run has stopped, so job 1's failure is the first.
    const std::atomic<bool> cancel = false;
    std::atomic<int> started = 0;
    int reports = 0;
    const auto deadline = runDeadline();
    const ParallelJobs::Outcome outcome = ParallelJobs::run(
        50,
        [&](int index, const std::function<bool()>& stopped) -> bool {
            ++started;
            if (index == 0) {
                waitFor(stopped, deadline);
                throw std::runtime_error("a later failure");
            }
            throw ParallelJobs::Failure(QStringLiteral("Could not write Class 2: the disk is full"));
        },
        [&](const ParallelJobs::Progress&) { ++reports; }, cancel, 2);
    EXPECT_EQ(outcome.error, QStringLiteral("Could not write Class 2: the disk is full"));
    EXPECT_EQ(outcome.failedIndex, 1);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.done, 0);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(started, 2);

    // Whatever a job throws ends the run with a message, never the program.
    struct Case {
        const char* name;
        std::function<void()> fail;
        QString error;
    };
    const std::vector<Case> cases{
        {"a failure in the user's words", [] { throw ParallelJobs::Failure(QStringLiteral("Zoë's class: no room")); },
         QStringLiteral("Zoë's class: no room")},
        {"any other exception", [] { throw std::runtime_error("database is locked"); },
         QStringLiteral("database is locked")},
        {"not an exception", [] { throw 42; }, QStringLiteral("The work stopped on an unexpected failure")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> done;
        started = 0;
        const ParallelJobs::Outcome failed = ParallelJobs::run(
            5,
            [&](int index, const std::function<bool()>&) {
                ++started;
                if (index == 2)
                    c.fail();
                return true;
            },
            [&](const ParallelJobs::Progress& step) { done.push_back(step.index); }, cancel, 1);
        EXPECT_EQ(failed.error, c.error);
        EXPECT_EQ(failed.failedIndex, 2);
        EXPECT_EQ(failed.done, 2);
        EXPECT_EQ(done, (std::vector<int>{0, 1}));
        EXPECT_EQ(started, 3);
    }
}

// A run sized by the machine uses one thread per CPU the process may run on, as its
// CPU affinity (taskset, a container's cpuset) allows, not one per CPU of the
// machine. The first jobs hold their threads until as many as allowed run at once, so
// each allowed thread shows up; more threads than that would take the rest of the
// jobs alongside them.
TEST(ParallelJobs, AMachineSizedRunUsesTheCpusTheProcessMayRunOn)
{
    cpu_set_t original;
    CPU_ZERO(&original);
    ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &original))
            cpus.push_back(cpu);
    ASSERT_FALSE(cpus.empty());
    // A control group's CPU quota below the affinity lowers the count again.
    const bool quotaBelowAffinity = ParallelJobs::workersAllowed() < int(cpus.size());

    for (const int allowed : {1, 2, 3}) {
        if (allowed > int(cpus.size()) || (allowed > 1 && quotaBelowAffinity))
            continue;
        SCOPED_TRACE(allowed);
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int i = 0; i < allowed; ++i)
            CPU_SET(cpus[size_t(i)], &some);
        // The affinity of the calling thread is the one a new thread inherits.
        ASSERT_EQ(sched_setaffinity(0, sizeof(some), &some), 0);
        EXPECT_EQ(ParallelJobs::workersAllowed(), allowed);

        std::atomic<int> running = 0;
        std::mutex lock;
        std::set<std::thread::id> threads;
        const std::atomic<bool> cancel = false;
        const auto deadline = runDeadline();
        const ParallelJobs::Outcome outcome = ParallelJobs::run(
            60,
            [&](int index, const std::function<bool()>&) {
                ++running;
                {
                    std::lock_guard guard(lock);
                    threads.insert(std::this_thread::get_id());
                }
                // The first jobs meet, so every allowed worker is seen at least once.
                if (index < allowed)
                    waitFor([&] { return running.load() >= allowed; }, deadline);
                --running;
                return true;
            },
            {}, cancel);
        EXPECT_EQ(outcome.done, 60);
        EXPECT_EQ(threads.size(), size_t(allowed));
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
    EXPECT_EQ(ParallelJobs::workersAllowed() == int(cpus.size()), !quotaBelowAffinity);
}

}  // namespace
