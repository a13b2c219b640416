/*
 * Runs a dialog modally, or hands it to a driver set beforehand, and reports whether it was
 * accepted.
 */
#include "ui/dialog_runner.h"

#include <QDialog>

namespace {
std::function<void(QDialog&)> g_nextDriver;
QString g_lastDialogTitle;
}  // namespace

namespace DialogRunner {

bool exec(QDialog& dialog)
{
    g_lastDialogTitle = dialog.windowTitle();
    if (g_nextDriver) {
        // Taken out before it runs, so it serves one dialog and may itself set a driver for the
        // next.
        const auto driver = std::move(g_nextDriver);
        g_nextDriver = nullptr;
        dialog.setResult(QDialog::Rejected);
        driver(dialog);
        return dialog.result() == QDialog::Accepted;
    }
    return dialog.exec() == QDialog::Accepted;
}

void setNextDriver(std::function<void(QDialog&)> driver) { g_nextDriver = std::move(driver); }
QString lastTitle() { return g_lastDialogTitle; }

}  // namespace DialogRunner
