#pragma once

#include <QString>
#include <functional>

class QDialog;

// Runs the program's own modal dialogs (add/edit forms), with a test hook:
// setNextDriver() makes the next exec() hand the dialog to the driver instead of
// opening it; the driver fills the fields and presses a button, as a user would.
namespace DialogRunner {
// True only when the dialog was accepted ("Save"); a closed or cancelled dialog is false.
bool exec(QDialog& dialog);

void setNextDriver(std::function<void(QDialog&)> driver);
// The window title of the last dialog run (tests read it).
QString lastTitle();
}  // namespace DialogRunner
