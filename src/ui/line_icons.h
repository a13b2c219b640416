#pragma once

#include <QColor>
#include <QIcon>

// Small line icons drawn in code, so the program needs no icon theme: every shape is
// drawn on a 24-unit grid with round caps and scaled to the requested size.
namespace LineIcons {
enum class Shape {
    Plus,          // add
    Pencil,        // edit
    Bin,           // delete
    BinCross,      // delete forever
    DragHandle,    // six dots: the row can be dragged
    Save,          // floppy disk
    People,        // registered pupils
    Grading,       // a ticked sheet: marks entered
};
// The shape in the colour; `size` is the edge of the square in device-independent pixels.
QIcon icon(Shape shape, const QColor& color, int size = 20);
}  // namespace LineIcons
