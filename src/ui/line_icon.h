#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

// Simple stroked symbols drawn in code, so the screens need no icon theme on the
// machine: they look the same on every desktop and at every scale.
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
    BinCross,    // delete forever
    DragHandle,  // six dots: the row can be dragged
    People,      // registered pupils
    Grading,     // a ticked sheet: marks entered
    PdfDocument,     // a page marked "PDF": save the class summary
    Printer,
    DocumentPage,    // a page of lines: save the report cards
    MembershipCard,  // a card with a portrait: the report cards
    PrinterOff,      // a struck-out printer: nothing to report
};

// Draws the symbol centred in `box` (a square works best) in `color`.
void paint(QPainter& painter, Shape shape, const QRectF& box, const QColor& color);
// An icon of the symbol at `size` pixels (and twice that for high-density screens).
QIcon icon(Shape shape, const QColor& color, int size = 20);
}  // namespace LineIcon
