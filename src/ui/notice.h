#pragma once

#include <QString>

class QWidget;

// Transient notices at the bottom of the window, shown for 4 seconds: a plain one,
// an orange one for missing e-mail settings, a red one for a refused form, a green
// one for a finished action. The label is a child of the window named "notice"
// whose text and accessible name are the message, so tests and screen readers find it.
//
// A notice sits centred near the bottom edge, unless that would cover a widget marked
// with keepClear() (a status line under a grid): then it rises until it sits above
// every such widget it would have covered, staying inside the window.
namespace Notice {
enum class Kind { Plain, Success, Warning, Error };
void show(QWidget* anyWidgetInWindow, const QString& text, Kind kind = Kind::Plain);
// Notices shown later are never placed over `widget` while it is shown.
void keepClear(QWidget* widget);
// The text of the notice now shown in that widget's window, or '' (for tests).
QString current(QWidget* anyWidgetInWindow);
}  // namespace Notice
