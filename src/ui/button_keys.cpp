/*
 * Filters the whole application's key presses and turns an unmodified Return or Enter on a focused
 * button into a click; what it doesn't handle goes on to the widget.
 */
#include "ui/button_keys.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

void ButtonKeys::install(QCoreApplication* app)
{
    // The filter is a direct child of the application, which is how a second call finds it.
    if (!app || app->findChild<ButtonKeys*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new ButtonKeys(app));
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier, so that one is let through.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)))
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
        return false;
    if (!button->isEnabled() || !button->hasFocus())
        return false;
    if (qobject_cast<QPushButton*>(button) && qobject_cast<QDialog*>(button->window()))
        return false;
    // Repeats are used up without a click.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}
