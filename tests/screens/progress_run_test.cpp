#include "platform/parallel_jobs.h"
#include "progress_watch.h"
#include "screen_helpers.h"
#include "ui/progress_run.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// 200 jobs of 10 ms on two threads under the dialog; the user presses Cancel once five
// are counted. The work runs off the window's thread, the window keeps answering (the
// timer that presses Cancel is served while the work runs), the count stops showing
// once Cancel is pressed (also when the press is served while the dialog takes a
// count), and the run ends early with no dialog left. The work starts counting only
// once the watch has seen the dialog, so its opening text is seen on a busy machine too.
TEST(ProgressRun, CancelEndsTheWorkWhileTheWindowKeepsAnswering)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    bool pressed = false;
    std::atomic<bool> seen = false;
    ProgressWatch watch(&window);
    watch.onLook = [&](QProgressDialog& dialog) {
        seen = true;
        if (pressed || dialog.value() < 5)
            return;
        pressed = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Close Exams"));
        EXPECT_EQ(dialog.accessibleName(), QStringLiteral("Close Exams"));
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog.maximum(), 200);
        QPushButton* cancel = findControl<QPushButton>(&dialog, QStringLiteral("Cancel"));
        ASSERT_NE(cancel, nullptr);
        cancel->click();
        watch.labels.append(dialog.labelText());
    };

    const std::thread::id windowThread = std::this_thread::get_id();
    std::thread::id workThread;
    const ParallelJobs::Outcome outcome =
        ProgressRun::run(&window, QStringLiteral("Close Exams"), QStringLiteral("Class %1 of %2"), 200,
                         [&](const ProgressRun::Report& report, const std::atomic<bool>& cancel) {
                             workThread = std::this_thread::get_id();
                             while (!seen)
                                 std::this_thread::sleep_for(1ms);
                             const ParallelJobs::Outcome run = ParallelJobs::run(
                                 200,
                                 [](int, const std::function<bool()>&) {
                                     std::this_thread::sleep_for(10ms);
                                     return true;
                                 },
                                 [&](const ParallelJobs::Progress& step) { report(step.done); }, cancel, 2);
                             std::this_thread::sleep_for(50ms);  // winding down: the dialog stays a while
                             return run;
                         });
    const QStringList labels = watch.labels;

    EXPECT_NE(workThread, windowThread);
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_GE(outcome.done, 5);
    EXPECT_LT(outcome.done, 200);
    ASSERT_GE(labels.size(), 3) << labels.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(labels.first(), QStringLiteral("Class 0 of 200"));
    EXPECT_EQ(labels.last(), QStringLiteral("Cancelling…"));
    EXPECT_EQ(labels.count(QStringLiteral("Cancelling…")), 1) << "a count came after Cancel";
    EXPECT_FALSE(labels.filter(QRegularExpression(QStringLiteral("^Class ([5-9]|[1-9][0-9]+) of 200$"))).isEmpty())
        << labels.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
}

// A failure thrown on the work's thread comes back to the caller on the window's
// thread, and the dialog is gone.
TEST(ProgressRun, AFailureOfTheWorkIsThrownToTheCaller)
{
    QWidget window;
    window.show();
    EXPECT_THROW(ProgressRun::run(&window, QStringLiteral("Close Exams"), QStringLiteral("Class %1 of %2"), 3,
                                  [](const ProgressRun::Report& report, const std::atomic<bool>&) {
                                      report(1);
                                      throw std::runtime_error("database is locked");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
}

}  // namespace
