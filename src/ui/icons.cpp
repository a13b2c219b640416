/*
 * Draws one-colour icons in code on a 24-unit grid. icon() asks pixmap() for one picture per size;
 * pixmap() scales the painter so that 24 units fill the picture, and draw() then strokes or fills
 * the chosen shape. The helpers above draw() work in grid units and do not know the pixel size.
 * They rely on the pen that draw() sets first, for both line width and colour.
 */
#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

using Icons::Shape;

QPainterPath circle(qreal x, qreal y, qreal r)
{
    QPainterPath path;
    path.addEllipse(QPointF(x, y), r, r);
    return path;
}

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
    // For the large lock (5, 10, 14, 11) r is 4.2, so the shackle's legs stand at x 7.8 and 16.2,
    // around the centre at 12.
    const qreal r = body.width() * 0.3;
    QPainterPath shackle;
    shackle.moveTo(body.center().x() - r, body.top());
    shackle.lineTo(body.center().x() - r, body.top() - r * 0.6);
    // The arc's box is centred on the height where the left leg ends (7.48 for the large lock), so
    // the arc starts exactly there. Qt counts angles anticlockwise, so the sweep of -180 goes over
    // the top to the right leg.
    shackle.arcTo(QRectF(body.center().x() - r, body.top() - r * 1.6, 2 * r, 2 * r), 180, -180);
    shackle.lineTo(body.center().x() + r, body.top());
    p.drawPath(shackle);
    p.fillPath(circle(body.center().x(), body.center().y(), body.width() * 0.09), p.pen().color());
}

void drawEye(QPainter& p)
{
    QPainterPath eye;
    eye.moveTo(2, 12);
    // A quadratic curve goes only halfway to its control point: the lids reach y 7 and 17, not 2
    // and 22, and leave room for the iris of radius 3.
    eye.quadTo(12, 2, 22, 12);
    eye.quadTo(12, 22, 2, 12);
    p.drawPath(eye);
    p.drawPath(circle(12, 12, 3));
}

QPainterPath gear()
{
    QPainterPath shape = circle(12, 12, 7);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        // Modelled around the origin, pointing up. It covers radius 5.5 to 10.5 and so overlaps
        // the disc of radius 7, which lets united() merge them into one outline.
        tooth.addRoundedRect(QRectF(-2, -10.5, 4, 5), 0.8, 0.8);
        QTransform turn;
        // The transform applies the last call first: the tooth is turned about the origin, then
        // moved to the centre (12, 12). Swapped calls would swing the teeth around the grid's
        // corner.
        turn.translate(12, 12);
        turn.rotate(45.0 * i);
        shape = shape.united(turn.map(tooth));
    }
    // The hole is cut out of the path itself, so the background shows through when the gear is
    // filled.
    return shape.subtracted(circle(12, 12, 3));
}

void draw(QPainter& p, Shape shape, const QColor& color)
{
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (shape) {
    case Shape::Lock:
        drawLock(p, QRectF(5, 10, 14, 11));
        break;
    case Shape::LockReset: {
        QPainterPath arc;
        // Without this move, arcTo() would draw a line from (0, 0) to the arc. The arc runs 300
        // degrees from 60, leaving its gap at the upper right; it starts near (16.5, 4.2), the
        // corner of the arrowhead below.
        arc.arcMoveTo(QRectF(3, 3, 18, 18), 60);
        arc.arcTo(QRectF(3, 3, 18, 18), 60, 300);
        p.drawPath(arc);
        p.drawPath(polyline({{15.5, 1.5}, {16.5, 4.2}, {13.6, 5.2}}));
        // A thinner pen keeps the small shackle open: its legs are just 3.6 units apart.
        p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        drawLock(p, QRectF(9, 11.5, 6, 5));
        break;
    }
    case Shape::Eye:
        drawEye(p);
        break;
    case Shape::EyeOff:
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
        // Draws the third side and joins the last corner like the others.
        triangle.closeSubpath();
        p.drawPath(triangle);
        p.drawLine(QPointF(12, 9.5), QPointF(12, 14));
        p.fillPath(circle(12, 17.3, 1.2), color);
        break;
    }
    case Shape::Dashboard:
        p.setBrush(color);
        // The tiles stand 2 units apart, and an outline of the 2-unit pen would close those gaps.
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(3.5, 3.5, 7.5, 9.5), 1.2, 1.2);
        p.drawRoundedRect(QRectF(13, 3.5, 7.5, 5.5), 1.2, 1.2);
        p.drawRoundedRect(QRectF(13, 11, 7.5, 9.5), 1.2, 1.2);
        p.drawRoundedRect(QRectF(3.5, 15, 7.5, 5.5), 1.2, 1.2);
        break;
    case Shape::PersonAdd: {
        p.drawPath(circle(9, 8, 3.6));
        QPainterPath shoulders;
        shoulders.moveTo(2.5, 20.5);
        shoulders.cubicTo(2.5, 13.5, 15.5, 13.5, 15.5, 20.5);
        shoulders.closeSubpath();
        p.drawPath(shoulders);
        p.drawLine(QPointF(19, 5), QPointF(19, 11));
        p.drawLine(QPointF(16, 8), QPointF(22, 8));
        break;
    }
    case Shape::NotePen:
        p.drawPath(polyline({{14, 20}, {4, 20}, {4, 4}, {16, 4}, {16, 9}}));
        p.drawLine(QPointF(7.5, 8.5), QPointF(12.5, 8.5));
        p.drawLine(QPointF(7.5, 12.5), QPointF(11, 12.5));
        // The pen's barrel is a thick line with flat ends, laid across the gap left in the note's
        // outline. The normal pen comes back for the tip.
        p.setPen(QPen(color, 3.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawLine(QPointF(13.5, 19), QPointF(20.5, 12));
        p.setPen(pen);
        p.drawPath(polyline({{13.5, 19}, {12, 20.5}}));
        break;
    case Shape::Printer:
        p.drawPath(polyline({{7, 8}, {7, 3.5}, {17, 3.5}, {17, 8}}));
        p.drawPath(polyline({{7, 17}, {4, 17}, {4, 8}, {20, 8}, {20, 17}, {17, 17}}));
        p.drawRect(QRectF(7, 13.5, 10, 7));
        p.fillPath(circle(17, 11, 1), color);
        break;
    case Shape::Gear:
        p.fillPath(gear(), color);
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
    }
}

}  // namespace

namespace Icons {

QPixmap pixmap(Shape shape, const QColor& color, int size)
{
    QPixmap picture(size, size);
    // A new pixmap has undefined contents, so it must be cleared before anything is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The line width scales too: the 2-unit pen is 4 pixels wide at size 48 and about 1.3 at size
    // 16.
    painter.scale(size / 24.0, size / 24.0);
    draw(painter, shape, color);
    return picture;
}

QIcon icon(Shape shape, const QColor& color)
{
    QIcon result;
    // Each size is drawn afresh from the shape rather than resampled from a larger picture.
    for (int size : {16, 20, 24, 32, 48, 64})
        result.addPixmap(pixmap(shape, color, size));
    return result;
}

}  // namespace Icons
