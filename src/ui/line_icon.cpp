/*
 * Draws one-colour symbols in code on a 24-unit grid, either straight onto a caller's painter or
 * into pixmaps and icons. Both pixmap() and icon() go through paint(), which saves the painter,
 * maps the grid into the box, sets the pen and calls drawShape(). drawShape() and its helpers use
 * grid units and take colour and line width from that pen. They may leave pen, brush or font
 * changed, because paint() restores the painter afterwards.
 */
#include "ui/line_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace LineIcon {

namespace {

QPainterPath circle(qreal x, qreal y, qreal r)
{
    QPainterPath path;
    path.addEllipse(QPointF(x, y), r, r);
    return path;
}

// The first point starts the path and the rest are joined by lines. The path stays open unless the
// caller closes it.
QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    return path;
}

// A padlock whose body spans the rectangle; the shackle rises above it.
void drawLock(QPainter& p, const QRectF& body)
{
    p.drawRoundedRect(body, 1.5, 1.5);
    // Half the distance between the shackle's legs. In the 14-unit body it is 4.2, in the 6-unit
    // body of LockReset 1.8.
    const qreal r = body.width() * 0.3;
    QPainterPath shackle;
    shackle.moveTo(body.center().x() - r, body.top());
    shackle.lineTo(body.center().x() - r, body.top() - r * 0.6);
    // Starts at the top of the left leg, since the box is centred on that height, and sweeps
    // clockwise (negative in Qt) over the top to the right side.
    shackle.arcTo(QRectF(body.center().x() - r, body.top() - r * 1.6, 2 * r, 2 * r), 180, -180);
    shackle.lineTo(body.center().x() + r, body.top());
    p.drawPath(shackle);
    // The keyhole is filled with the pen's colour, so the caller must have a coloured pen set. Its
    // radius follows the body: 1.26 units for a width of 14.
    p.fillPath(circle(body.center().x(), body.center().y(), body.width() * 0.09), p.pen().color());
}

void drawEye(QPainter& p)
{
    QPainterPath eye;
    eye.moveTo(2, 12);
    // The curve reaches halfway to its control point, so the lids peak at y 7 and 17 around the
    // iris, which spans 9 to 15.
    eye.quadTo(12, 2, 22, 12);
    eye.quadTo(12, 22, 2, 12);
    p.drawPath(eye);
    p.drawPath(circle(12, 12, 3));
}

QPainterPath gear()
{
    QPainterPath shape = circle(12, 12, 7);
    // Eight teeth, 45 degrees apart, make the full circle.
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        // Lies around the origin from radius 5.5 to 10.5. The inner part overlaps the disc of
        // radius 7, so the union has no seam.
        tooth.addRoundedRect(QRectF(-2, -10.5, 4, 5), 0.8, 0.8);
        QTransform turn;
        // Written before the rotation but applied after it: the tooth turns about the origin and
        // is then moved to the grid's centre.
        turn.translate(12, 12);
        turn.rotate(45.0 * i);
        shape = shape.united(turn.map(tooth));
    }
    // Cutting the hole from the path keeps it transparent when the gear is filled.
    return shape.subtracted(circle(12, 12, 3));
}

// A sheet with a folded corner, the base of the two document symbols.
void drawPage(QPainter& p)
{
    QPainterPath path;
    path.moveTo(6, 3);
    path.lineTo(14, 3);
    path.lineTo(19, 8);
    path.lineTo(19, 21);
    path.lineTo(6, 21);
    path.closeSubpath();
    p.drawPath(path);
    // The fold: its ends are the two ends of the page's slanted corner, (14, 3) and (19, 8).
    p.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(14, 8), QPointF(19, 8)}));
}

void drawPrinter(QPainter& p)
{
    p.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
    p.drawRect(QRectF(7, 3, 10, 6));
    p.drawRect(QRectF(7, 14, 10, 7));
    // A point takes its size and form from the pen, here a round dot 2 units wide.
    p.drawPoint(QPointF(18, 12));
}

// Every shape is drawn on a 24-unit grid and scaled into the box.
void drawShape(QPainter& p, Shape shape)
{
    const QPen pen = p.pen();
    // Kept in a variable because some cases below set the pen to NoPen or replace it, yet still
    // need the colour.
    const QColor color = pen.color();
    switch (shape) {
    case Shape::Lock:
        drawLock(p, QRectF(5, 10, 14, 11));
        break;
    case Shape::LockReset: {
        QPainterPath arc;
        // Places the start of the arc, as arcTo() would otherwise join it to (0, 0) by a line. The
        // 300-degree sweep from 60 leaves a gap at the upper right, and the arrowhead's corner
        // sits on the arc's start near (16.5, 4.2).
        arc.arcMoveTo(QRectF(3, 3, 18, 18), 60);
        arc.arcTo(QRectF(3, 3, 18, 18), 60, 300);
        p.drawPath(arc);
        p.drawPath(polyline({{15.5, 1.5}, {16.5, 4.2}, {13.6, 5.2}}));
        // The inner lock is small, and the full 2-unit pen would nearly fill its shackle.
        p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        drawLock(p, QRectF(9, 11.5, 6, 5));
        break;
    }
    case Shape::Eye:
        drawEye(p);
        break;
    case Shape::EyeOff:
        // The same eye as above, with the stroke drawn over it from corner to corner.
        drawEye(p);
        p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
        break;
    case Shape::Login:
        p.drawPath(polyline({{13, 4}, {19, 4}, {19, 20}, {13, 20}}));
        p.drawLine(QPointF(4, 12), QPointF(14, 12));
        p.drawPath(polyline({{10, 8}, {14, 12}, {10, 16}}));
        break;
    case Shape::Logout:
        p.drawPath(polyline({{11, 4}, {5, 4}, {5, 20}, {11, 20}}));
        p.drawLine(QPointF(10, 12), QPointF(20, 12));
        p.drawPath(polyline({{16, 8}, {20, 12}, {16, 16}}));
        break;
    case Shape::Calendar:
        p.drawRoundedRect(QRectF(4, 5.5, 16, 15), 2, 2);
        p.drawLine(QPointF(4, 10), QPointF(20, 10));
        p.drawLine(QPointF(8, 3), QPointF(8, 7));
        p.drawLine(QPointF(16, 3), QPointF(16, 7));
        p.fillRect(QRectF(13, 13.5, 3.5, 3.5), color);
        break;
    case Shape::Warning: {
        QPainterPath triangle = polyline({{12, 3}, {22, 20.5}, {2, 20.5}});
        // Adds the third side and gives the last corner a proper join.
        triangle.closeSubpath();
        p.drawPath(triangle);
        p.drawLine(QPointF(12, 9.5), QPointF(12, 14));
        p.fillPath(circle(12, 17.3, 1.2), color);
        break;
    }
    case Shape::Dashboard:
        p.setBrush(color);
        // Filled without an outline: the 2-unit pen would cover the 2-unit gaps between the tiles.
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(3.5, 3.5, 7.5, 9.5), 1.2, 1.2);
        p.drawRoundedRect(QRectF(13, 3.5, 7.5, 5.5), 1.2, 1.2);
        p.drawRoundedRect(QRectF(13, 11, 7.5, 9.5), 1.2, 1.2);
        p.drawRoundedRect(QRectF(3.5, 15, 7.5, 5.5), 1.2, 1.2);
        break;
    case Shape::Gear:
        p.fillPath(gear(), color);
        break;
    case Shape::BarChart:
        // The axis needs the pen, so it comes before the pen is switched off for the bars. The
        // bars all end at y 19, half a unit above the axis line, which covers 19.5 to 21.5.
        p.drawLine(QPointF(3.5, 20.5), QPointF(20.5, 20.5));
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(5, 11, 3.8, 8), 0.8, 0.8);
        p.drawRoundedRect(QRectF(10.1, 5, 3.8, 14), 0.8, 0.8);
        p.drawRoundedRect(QRectF(15.2, 8.5, 3.8, 10.5), 0.8, 0.8);
        break;
    case Shape::Help: {
        p.drawPath(circle(12, 12, 9.5));
        QPainterPath mark;
        mark.moveTo(9.3, 9.6);
        mark.cubicTo(9.3, 6.3, 14.7, 6.3, 14.7, 9.6);
        mark.cubicTo(14.7, 11.7, 12, 11.8, 12, 14);
        p.drawPath(mark);
        p.fillPath(circle(12, 17.2, 1.2), color);
        break;
    }
    case Shape::Info:
        p.drawPath(circle(12, 12, 9.5));
        p.fillPath(circle(12, 7.6, 1.2), color);
        p.drawLine(QPointF(12, 11), QPointF(12, 17));
        break;
    case Shape::Plus:
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case Shape::Pencil: {
        QPainterPath path;
        path.moveTo(4, 20);
        path.lineTo(5, 15.5);
        path.lineTo(15.5, 5);
        path.lineTo(19, 8.5);
        path.lineTo(8.5, 19);
        path.closeSubpath();
        p.drawPath(path);
        // Both ends lie on the pencil's long edges, so the line cuts straight across the shaft.
        p.drawLine(QPointF(13, 7.5), QPointF(16.5, 11));
        break;
    }
    case Shape::Bin:
        p.drawLine(QPointF(4, 7), QPointF(20, 7));
        p.drawLine(QPointF(9.5, 7), QPointF(10, 4));
        p.drawLine(QPointF(10, 4), QPointF(14, 4));
        p.drawLine(QPointF(14, 4), QPointF(14.5, 7));
        p.drawRoundedRect(QRectF(6.5, 7, 11, 13), 1.5, 1.5);
        p.drawLine(QPointF(10, 10.5), QPointF(10, 16.5));
        p.drawLine(QPointF(14, 10.5), QPointF(14, 16.5));
        break;
    case Shape::PdfDocument: {
        drawPage(p);
        QFont font = p.font();
        // The pixel size counts in grid units here and scales with the symbol: 6 becomes 12 pixels
        // in a 48-pixel box. The family is whatever font the painter already has.
        font.setPixelSize(6);
        font.setBold(true);
        p.setFont(font);
        // The text box is centred on x 12.5, the middle of the page, and starts below the fold.
        p.drawText(QRectF(5, 11, 15, 8), Qt::AlignCenter, QStringLiteral("PDF"));
        break;
    }
    case Shape::Printer:
        drawPrinter(p);
        break;
    case Shape::DocumentPage:
        drawPage(p);
        for (qreal y : {12.0, 15.0, 18.0})
            p.drawLine(QPointF(9, y), QPointF(16, y));
        break;
    case Shape::MembershipCard:
        p.drawRoundedRect(QRectF(2, 5, 20, 14), 2, 2);
        p.drawEllipse(QPointF(8, 10.5), 2, 2);
        // drawArc() takes sixteenths of a degree, from three o'clock anticlockwise. 180 * 16 is
        // thus the upper half of the ellipse: the shoulders, centred under the head at x 8.
        p.drawArc(QRectF(4.5, 13, 7, 6), 0, 180 * 16);
        p.drawLine(QPointF(14, 10), QPointF(19, 10));
        p.drawLine(QPointF(14, 14), QPointF(18, 14));
        break;
    case Shape::PrinterOff:
        drawPrinter(p);
        p.drawLine(QPointF(2, 2), QPointF(22, 22));
        break;
    case Shape::ChevronRight:
        p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
        break;
    case Shape::ChevronUp:
        // ChevronDown below is this shape mirrored about the middle line y 12.
        p.drawPolyline(QPolygonF({QPointF(5, 15), QPointF(12, 8), QPointF(19, 15)}));
        break;
    case Shape::ChevronDown:
        p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(12, 16), QPointF(19, 9)}));
        break;
    case Shape::Back:
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        p.drawPolyline(QPolygonF({QPointF(11, 6), QPointF(5, 12), QPointF(11, 18)}));
        break;
    case Shape::Search:
        p.drawEllipse(QPointF(10.5, 10.5), 5.5, 5.5);
        // Starts just outside the lens: (14.5, 14.5) is about 5.66 units from its centre, and the
        // radius is 5.5.
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case Shape::Save:
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        p.drawRect(QRectF(8, 4, 8, 5));
        p.drawRect(QRectF(7, 13, 10, 7));
        break;
    case Shape::PersonAdd:
        p.drawEllipse(QPointF(9, 8), 3.5, 3.5);
        p.drawArc(QRectF(2.5, 14, 13, 12), 0, 180 * 16);
        p.drawLine(QPointF(18.5, 8), QPointF(18.5, 14));
        p.drawLine(QPointF(15.5, 11), QPointF(21.5, 11));
        break;
    case Shape::NoteEdit:
        // The outline is left open at the upper right, where the pencil lies.
        p.drawPolyline(QPolygonF({QPointF(13, 4), QPointF(5, 4), QPointF(5, 20), QPointF(17, 20), QPointF(17, 14)}));
        p.drawLine(QPointF(8, 9), QPointF(12, 9));
        p.drawLine(QPointF(8, 13), QPointF(11, 13));
        p.drawPolygon(QPolygonF(
            {QPointF(11, 15), QPointF(11.5, 12.5), QPointF(18.5, 5.5), QPointF(20.5, 7.5), QPointF(13.5, 14.5)}));
        break;
    case Shape::BinCross:
        p.drawLine(QPointF(4, 7), QPointF(20, 7));
        p.drawLine(QPointF(9.5, 7), QPointF(10, 4));
        p.drawLine(QPointF(10, 4), QPointF(14, 4));
        p.drawLine(QPointF(14, 4), QPointF(14.5, 7));
        p.drawRoundedRect(QRectF(6.5, 7, 11, 13), 1.5, 1.5);
        p.drawLine(QPointF(9.5, 11), QPointF(14.5, 16));
        p.drawLine(QPointF(14.5, 11), QPointF(9.5, 16));
        break;
    case Shape::DragHandle: {
        p.save();
        p.setBrush(p.pen().color());
        // Dots of radius 1.7 without an outline, which would make each one a unit wider all round.
        p.setPen(Qt::NoPen);
        for (double x : {9.0, 15.0}) {
            for (double y : {6.0, 12.0, 18.0})
                p.drawEllipse(QPointF(x, y), 1.7, 1.7);
        }
        p.restore();
        break;
    }
    case Shape::People:
        p.drawEllipse(QPointF(9, 8), 3.2, 3.2);
        p.drawArc(QRectF(3, 13, 12, 12), 0, 180 * 16);
        p.drawEllipse(QPointF(16.5, 8.5), 2.6, 2.6);
        // Stops at 150 degrees, short of a half circle, on the left side where the front figure's
        // shoulders are.
        p.drawArc(QRectF(13, 14, 9, 9), 0, 150 * 16);
        break;
    case Shape::Grading:
        p.drawRoundedRect(QRectF(5, 3.5, 14, 17), 2, 2);
        p.drawLine(QPointF(8.5, 8), QPointF(15.5, 8));
        p.drawLine(QPointF(8.5, 11.5), QPointF(15.5, 11.5));
        p.drawPolyline(QPolygonF({QPointF(8.5, 16), QPointF(10.5, 18), QPointF(15, 13.5)}));
        break;
    }
}

}  // namespace

void paint(QPainter& painter, Shape shape, const QRectF& box, const QColor& color)
{
    // The painter belongs to the caller, so the transform, pen, brush, font and render hint
    // changed from here on are all undone by restore().
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(box.width(), box.height());
    // Centres the square in the box. For a box of 40 by 20 at the origin the side is 20 and the
    // shift is (10, 0). It must come before scale(), or the shift would be scaled as well.
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    QPen pen(color, 2.0);
    // QPen's own defaults are square caps and bevelled joins, which would change the ends and
    // corners of each stroked symbol.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    drawShape(painter, shape);
    painter.restore();
}

QPixmap pixmap(Shape shape, const QColor& color, int size)
{
    QPixmap picture(size, size);
    // A new pixmap holds undefined contents until it is filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint(painter, shape, QRectF(0, 0, size, size), color);
    return picture;
}

QIcon icon(Shape shape, const QColor& color, int size)
{
    QIcon result;
    // For size 20 this gives pixmaps of 20 and 40 pixels; Qt picks the one that suits the screen.
    for (int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(painter, shape, QRectF(0, 0, size * scale, size * scale), color);
        // The painter must let go of the pixmap before its ratio is changed and it is copied into
        // the icon.
        painter.end();
        // Set after painting, because the box above is given in real pixels. With the ratio set
        // first, the painter would count in device-independent units and the 40-pixel box would
        // cover twice the picture's width.
        pixmap.setDevicePixelRatio(scale);
        result.addPixmap(pixmap);
    }
    return result;
}

}  // namespace LineIcon
