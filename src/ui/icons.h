#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// Small line icons drawn with QPainter on a 24-unit grid, in one colour, for the
// places where the style's standard icons have nothing that fits. Each icon carries
// pixmaps from 16 to 64 pixels, so it stays sharp at every size a widget asks for.
namespace Icons {
enum class Shape {
    Lock,       // padlock
    LockReset,  // padlock inside a circular arrow
    Eye,        // open eye: the text is shown
    EyeOff,     // crossed-out eye: the text is masked
    Login,      // arrow into a door
    Logout,     // arrow out of a door
    Calendar,
    Warning,    // triangle with an exclamation mark
    Dashboard,  // four tiles
    PersonAdd,  // person with a plus
    NotePen,    // note with a pen
    Printer,
    Gear,
    Help,       // question mark in a circle
    Info,       // "i" in a circle
};
QIcon icon(Shape shape, const QColor& color);
// One square pixmap of the icon, `size` pixels wide.
QPixmap pixmap(Shape shape, const QColor& color, int size);
}  // namespace Icons
