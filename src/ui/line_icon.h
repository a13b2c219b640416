#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

// Simple stroked symbols drawn in code on a 24-unit grid, in one colour, so the
// screens need no icon theme on the machine: they look the same on every desktop
// and at every scale. Every drawn icon of the program lives here.
namespace LineIcon {
enum class Shape {
    Plus,
    Pencil,
    Bin,
    ChevronRight,
    ChevronUp,    // move up one place
    ChevronDown,  // move down one place
    Back,
    Search,
    Save,
    PersonAdd,
    NoteEdit,
    BinCross,     // delete forever
    DragHandle,   // six dots: the row can be dragged
    People,       // registered pupils
    Grading,      // a ticked sheet: marks entered
    PdfDocument,  // a page marked "PDF": save the class summary
    Printer,
    DocumentPage,    // a page of lines: save the report cards
    MembershipCard,  // a card with a portrait: the report cards
    PrinterOff,      // a struck-out printer: nothing to report
    Lock,            // padlock
    LockReset,       // padlock inside a circular arrow
    Eye,             // open eye: the text is shown
    EyeOff,          // crossed-out eye: the text is masked
    Login,           // arrow into a door
    Logout,          // arrow out of a door
    Calendar,
    Warning,    // triangle with an exclamation mark
    Dashboard,  // four tiles
    Gear,
    Help,      // question mark in a circle
    Info,      // "i" in a circle
    BarChart,  // three bars on an axis: the exam analysis
};

// Draws the symbol centred in `box` (a square works best) in `color`.
void paint(QPainter& painter, Shape shape, const QRectF& box, const QColor& color);
// One square pixmap of the symbol, `size` pixels wide.
QPixmap pixmap(Shape shape, const QColor& color, int size);
// An icon of the symbol at `size` pixels (and twice that for high-density screens).
QIcon icon(Shape shape, const QColor& color, int size = 20);
}  // namespace LineIcon
