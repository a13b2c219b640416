#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <stdexcept>

// Long work made of independent jobs (one class's documents, one class's exam), run
// side by side: what "Save All Classes…" and `kalvo-admin export` run, and the shape
// any other whole-school work takes so that it gets progress and Cancel for free.
//
// Jobs are numbered 0 to count-1 and started in that order, on up to `threads`
// threads at once (0: workersAllowed(); never more threads than jobs); the calling
// thread is one of them and the call returns when every job has ended. A job runs on
// one thread from start to end and must not touch what another job touches, or
// anything that belongs to one thread (the records connection, a widget).
//
// Progress: after each job that ends done, `progress` gets the number of jobs done
// so far (1, 2, 3 … without a gap) and the number of the job just done. The calls come
// from the worker threads, but never two at once, in the order of the count; it must
// not throw.
//
// Cancel: `cancel` is read before each job is started; once it is set no job is
// started. A running job reads `stopped()` between its steps (true once the run is
// cancelled or another job failed) and may give up by returning false: it is then
// not counted as done and not reported.
//
// Failure: a job fails by throwing; a ParallelJobs::Failure carries a message in the
// user's words, any other std::exception its what() (read as UTF-8). The first failure
// stops the run like a cancel and is named in the outcome; later ones are dropped.
class ParallelJobs {
public:
    // What a job throws to fail with a message meant for the user.
    class Failure : public std::runtime_error {
    public:
        explicit Failure(const QString& message) : std::runtime_error(message.toUtf8().toStdString()) {}
    };

    struct Progress {
        int done = 0;   // jobs done so far, this one included
        int total = 0;  // every job of the run
        int index = 0;  // the job just done
    };

    struct Outcome {
        int total = 0;
        int done = 0;
        // Set only when the cancel stopped jobs from being done: a cancel after the
        // last job ended, or a failure, leaves it false.
        bool cancelled = false;
        QString error;         // the first failure; '' when none
        int failedIndex = -1;  // the job that failed first; -1 when none
    };

    // Runs job `index`; `stopped` turns true once the run should end. Returns true when
    // the job was done, false when it gave up because `stopped()` turned true.
    using Job = std::function<bool(int index, const std::function<bool()>& stopped)>;

    // The threads a run with `threads` 0 uses: one per CPU the process may run on (its
    // CPU affinity), fewer when its control group's CPU quota allows fewer; at least 1.
    static int workersAllowed();

    static Outcome run(int count, const Job& job, const std::function<void(const Progress&)>& progress,
                       const std::atomic<bool>& cancel, int threads = 0);
};
