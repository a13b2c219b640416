#include "ui/progress_run.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <exception>
#include <thread>
#include <QCoreApplication>

namespace {
ProgressRun::StepHook g_stepHook;
}  // namespace

void ProgressRun::setStepHook(StepHook hook) { g_stepHook = std::move(hook); }

void ProgressRun::runOnWorker(QWidget* parent, const QString& title, const QString& stepText, int total,
                              const std::function<void(const Report&, const std::atomic<bool>&)>& work)
{
    QProgressDialog progress(stepText.arg(0).arg(total), QCoreApplication::translate("ProgressRun", "Cancel"), 0, total,
                             parent);
    progress.setWindowTitle(title);
    progress.setAccessibleName(title);
    auto* cancelButton = new QPushButton(QCoreApplication::translate("ProgressRun", "Cancel"), &progress);
    cancelButton->setAccessibleName(cancelButton->text());
    progress.setCancelButton(cancelButton);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);

    // What the work reports reaches the dialog through queued calls, so every widget
    // is touched on this thread only. The calls still queued when the dialog goes are
    // dropped with it.
    std::atomic<bool> cancel = false;
    QEventLoop loop;
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] {
        cancel = true;
        progress.setLabelText(QCoreApplication::translate("ProgressRun", "Cancelling…"));
    });
    const Report report = [&progress, &cancel, &stepText, total, hook = g_stepHook](int done) {
        QMetaObject::invokeMethod(
            &progress,
            [&progress, &cancel, text = stepText.arg(done).arg(total), done] {
                if (cancel)
                    return;
                // The label first: a window-modal dialog's setValue() serves pending
                // events, a press of Cancel among them, whose text must stay.
                progress.setLabelText(text);
                progress.setValue(done);
            },
            Qt::QueuedConnection);
        if (hook)
            hook(done, cancel);
    };
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(report, cancel);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    progress.close();
    if (failure)
        std::rethrow_exception(failure);
}
