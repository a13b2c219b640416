#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Finds the one visible-or-not child of `root` of type T whose accessible name is
// `name`, the way a user finds a control by what it reads. Fails the test when
// there is none or more than one.
template <class T>
T* findByName(QWidget* root, const QString& name)
{
    T* found = nullptr;
    int matches = 0;
    for (T* widget : root->findChildren<T*>()) {
        if (widget->accessibleName() == name) {
            found = widget;
            ++matches;
        }
    }
    if (matches != 1)
        ADD_FAILURE() << matches << " controls named \"" << name.toStdString() << "\"";
    return matches == 1 ? found : nullptr;
}

// Presses the button named `name` under root.
inline void press(QWidget* root, const QString& name)
{
    if (auto* button = findByName<QAbstractButton>(root, name))
        button->click();
}
