#pragma once

#include <QStringList>
#include <optional>

class QApplication;

// Names the application, loads the compiled assets, applies the theme and the keys
// every window shares (ButtonKeys: Enter presses the focused button) and puts the
// window in the installation's language (WindowLanguage). Called
// once by the runner and by the test programs, before any window is made.
namespace ApplicationSetup {
void configure(QApplication& app);

// Reads the runner's options (see StartOptions) and points the record store at the
// folder they choose. Gives the exit code when the program should end instead of
// opening its window: 0 after printing the help or the version, 2 after printing
// why the command line was refused (to the terminal the user typed it in).
std::optional<int> applyStartOptions(const QStringList& arguments);
}  // namespace ApplicationSetup
