#pragma once

class QApplication;

// Names the application, loads the compiled assets and applies the theme. Called
// once by the runner and by the test programs, before any window is made.
namespace ApplicationSetup {
void configure(QApplication& app);
}
