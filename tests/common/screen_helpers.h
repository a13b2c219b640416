#pragma once

#include "qstring_printer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Helpers for the widget tests. A control is found the way a user finds it: by the
// name a screen reader reads, its accessible name (the visible label, or an icon
// button's tooltip). "Shown" means visible once `root` is shown: a control on a page
// or tab not shown, or hidden itself, is not.

// The control of type T under `root` named `name`: the first shown one when there is
// one, else the first hidden one; nullptr when none has the name, when `root` is null,
// and for an empty name, which names no control (most widgets have no name at all).
template <typename T = QWidget>
T* findControl(QWidget* root, const QString& name)
{
    if (!root || name.isEmpty())
        return nullptr;
    T* hidden = nullptr;
    for (T* widget : root->findChildren<T*>()) {
        if (widget->accessibleName() != name)
            continue;
        if (widget->isVisibleTo(root))
            return widget;
        if (!hidden)
            hidden = widget;
    }
    return hidden;
}

// The control of type T named `name` that the user sees under `root`; nullptr when
// it is hidden or missing.
template <typename T = QWidget>
T* shownControl(QWidget* root, const QString& name)
{
    T* widget = findControl<T>(root, name);
    return widget && widget->isVisibleTo(root) ? widget : nullptr;
}

// True when a control of type T named `name` is shown under `root`.
template <typename T = QWidget>
bool showsControl(QWidget* root, const QString& name)
{
    return shownControl<T>(root, name) != nullptr;
}

// Clicks the button named `name` under `root`; fails the test when there is none.
inline void press(QWidget* root, const QString& name)
{
    auto* button = findControl<QAbstractButton>(root, name);
    if (!button) {
        ADD_FAILURE() << "no button \"" << name.toStdString() << '"';
        return;
    }
    button->click();
}

// How long a screen test waits at most for a condition (a screen loaded, a login
// checked): long enough for a loaded machine or a sanitizer build, so that only a
// broken screen, which never gets there, fails the test instead of hanging it. Only
// for waiting on a condition, never for judging speed.
constexpr int kPatienceMs = 60000;

// Runs the event loop until a screen that reads off the window's thread (isLoading)
// has shown its newest read; false when kPatienceMs passed first.
template <typename Screen>
bool readShown(const Screen& screen)
{
    return QTest::qWaitFor([&] { return !screen.isLoading(); }, kPatienceMs);
}

// Runs the event loop until `done` holds (or kPatienceMs passes).
inline bool spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < kPatienceMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Acts on the next modal dialog of type T as soon as it is open (a modal dialog's
// exec() blocks the test otherwise). Should none appear within about ten seconds,
// whatever modal widget is open is closed, so a failing test cannot hang.
template <typename T>
void whenModalOpens(std::function<void(T*)> act, int triesLeft = 500)
{
    QTimer::singleShot(20, qApp, [act, triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if (T* dialog = qobject_cast<T*>(modal)) {
            act(dialog);
            return;
        }
        if (triesLeft > 0) {
            whenModalOpens<T>(act, triesLeft - 1);
            return;
        }
        if (modal)
            modal->close();
    });
}
