#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;

// Long work run off the window's thread under a progress dialog with Cancel, for a
// screen that asks for a whole-school job (ParallelJobs) and shows its outcome.
//
// The dialog is window-modal over `parent`, titled and named `title`, and counts the
// steps with `stepText`, whose %1 is the steps done and %2 `total` ("Class 12 of 50",
// starting at 0). Its "Cancel" sets the flag the work reads and shows "Cancelling…"
// until the work returns; a count that arrives after Cancel is not shown. Meanwhile a
// local event loop keeps the window painting and answering.
//
// Thread rules: `work(report, cancel)` runs on a thread of its own and must not touch a
// widget or anything else that belongs to the window's thread (the records connection
// among them). It calls `report(done)` after each step, from any thread (the count
// reaches the dialog through a queued call). run() returns what `work` returned once it
// has ended and the dialog is closed; an exception thrown by `work` is thrown again
// from run(), on the window's thread.
class ProgressRun {
public:
    using Report = std::function<void(int done)>;

    // For tests, as the dialogs' next-answer hooks: called on the work's thread at
    // each report(done), after the count was sent to the dialog, with the run's
    // cancel flag. It may wait there (until the window shows the count, until Cancel
    // is pressed) to hold the work at a step, so a test never has to hope that a
    // quick run is still going when it looks. Taken when a run starts; empty for none.
    using StepHook = std::function<void(int done, const std::atomic<bool>& cancel)>;
    static void setStepHook(StepHook hook);

    template <typename Work>
    static auto run(QWidget* parent, const QString& title, const QString& stepText, int total, Work&& work)
    {
        using Result = std::invoke_result_t<Work&, const Report&, const std::atomic<bool>&>;
        if constexpr (std::is_void_v<Result>) {
            runOnWorker(parent, title, stepText, total, work);
        } else {
            std::optional<Result> result;
            runOnWorker(parent, title, stepText, total, [&](const Report& report, const std::atomic<bool>& cancel) {
                result.emplace(work(report, cancel));
            });
            return std::move(*result);
        }
    }

private:
    static void runOnWorker(QWidget* parent, const QString& title, const QString& stepText, int total,
                            const std::function<void(const Report&, const std::atomic<bool>&)>& work);
};
