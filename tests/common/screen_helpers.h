#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include "qstring_printer.h"
#include <functional>

// Small helpers for the screens' widget tests: controls are found by the name
// a user reads (their accessible name), and the event loop is run until a screen
// has finished its deferred load.
namespace ScreenHelpers {

template <typename T>
T* find(QWidget* root, const QString& accessibleName)
{
    const auto all = root->findChildren<T*>();
    for (T* widget : all) {
        if (widget->accessibleName() == accessibleName && widget->isVisibleTo(root))
            return widget;
    }
    return nullptr;
}

// Runs the event loop until `done` holds (or a generous safety limit passes, so a
// broken screen fails the test instead of hanging it).
inline bool spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace ScreenHelpers
