#pragma once

#ifndef KALVO_QSTRING_PRINTER
#define KALVO_QSTRING_PRINTER
#include <QString>
#include <ostream>
// Lets GoogleTest print QString values readably in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
#endif

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Finds the control whose accessible name is `name` (what the user reads on it)
// among the children of `root`; nullptr when there is none.
template <typename T = QWidget>
T* findControl(QWidget* root, const QString& name)
{
    if (!root)
        return nullptr;
    for (T* widget : root->findChildren<T*>()) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

// True when a control of that name exists under `root` and is not hidden.
inline bool showsControl(QWidget* root, const QString& name)
{
    QWidget* widget = findControl(root, name);
    return widget && widget->isVisibleTo(root);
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
