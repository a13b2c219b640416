#include "gate.h"
#include "platform/parallel_jobs.h"
#include "progress_watch.h"
#include "screen_helpers.h"
#include "ui/progress_run.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

// 200 jobs on two threads under the dialog; the user presses Cancel once five are
// counted. The work waits on what the window does, never on time: it starts once the
// watch has seen the dialog (so its opening text is seen), and the jobs after the
// fifth wait at a gate that only the press of Cancel opens, so the press can only come
// from the window answering while the work runs (the watch's timer served in the
// run's own event loop). Counts that reach the dialog after the press never show: the
// two held jobs end after it, and the work reports one more count and waits until the
// window has served every count sent. The run ends early with no dialog left.
TEST(ProgressRun, CancelEndsTheWorkWhileTheWindowKeepsAnswering)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    bool pressed = false;
    Gate seen;
    Gate cancelPressed;
    ProgressWatch watch(&window);
    watch.onLook = [&](QProgressDialog& dialog) {
        seen.open();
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
        cancelPressed.open();
    };

    const std::thread::id windowThread = std::this_thread::get_id();
    std::thread::id workThread;
    std::atomic<bool> waitedInTime = true;
    QString labelAfterLateCounts;
    const ParallelJobs::Outcome outcome =
        ProgressRun::run(&window, QStringLiteral("Close Exams"), QStringLiteral("Class %1 of %2"), 200,
                         [&](const ProgressRun::Report& report, const std::atomic<bool>& cancel) {
                             workThread = std::this_thread::get_id();
                             waitedInTime = seen.wait();
                             const ParallelJobs::Outcome run = ParallelJobs::run(
                                 200,
                                 [&](int index, const std::function<bool()>&) {
                                     if (index >= 5 && !cancelPressed.wait())
                                         waitedInTime = false;
                                     return true;
                                 },
                                 [&](const ParallelJobs::Progress& step) { report(step.done); }, cancel, 2);
                             // A count sent after the press, then a call queued behind every count
                             // sent: once it has run, the window has served them all.
                             report(run.done + 1);
                             Gate served;
                             QMetaObject::invokeMethod(
                                 &window,
                                 [&] {
                                     if (auto* dialog = window.findChild<QProgressDialog*>())
                                         labelAfterLateCounts = dialog->labelText();
                                     served.open();
                                 },
                                 Qt::QueuedConnection);
                             if (!served.wait())
                                 waitedInTime = false;
                             return run;
                         });
    const QStringList labels = watch.labels;

    EXPECT_TRUE(waitedInTime) << "the window did not answer while the work ran";
    EXPECT_NE(workThread, windowThread);
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_GE(outcome.done, 5);
    EXPECT_LT(outcome.done, 200);
    EXPECT_EQ(labelAfterLateCounts, QStringLiteral("Cancelling…")) << "a count came after Cancel";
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
