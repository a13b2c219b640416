/*
 * Builds icons from one-colour shapes drawn in code on a 24-unit grid. icon() calls render() once
 * for ordinary and once for double-density screens; render() prepares a transparent pixmap and a
 * scaled painter, and drawShape() draws on it. drawShape() sets its own pen and brush first and
 * does not put them back, which is fine because render() makes a new painter for each picture.
 */
#include "ui/line_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

void drawShape(QPainter& p, LineIcons::Shape shape, const QColor& color)
{
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (shape) {
    case LineIcons::Shape::Plus:
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case LineIcons::Shape::Pencil: {
        QPainterPath body;
        body.moveTo(4, 20);
        body.lineTo(5, 15.5);
        body.lineTo(15.5, 5);
        body.lineTo(19, 8.5);
        body.lineTo(8.5, 19);
        body.closeSubpath();
        p.drawPath(body);
        p.drawLine(QPointF(13, 7.5), QPointF(16.5, 11));
        break;
    }
    case LineIcons::Shape::Bin:
    // The two bins share lid, handle and can, and differ just in the marks on the front: two
    // upright lines or a cross.
    case LineIcons::Shape::BinCross: {
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        p.drawLine(QPointF(9.5, 6.5), QPointF(10, 4));
        p.drawLine(QPointF(10, 4), QPointF(14, 4));
        p.drawLine(QPointF(14, 4), QPointF(14.5, 6.5));
        QPainterPath can;
        // The can narrows from 12 units at the top to 10 at the bottom. The path stays open, as
        // the lid line at y 6.5 already closes it.
        can.moveTo(6, 6.5);
        can.lineTo(7, 20);
        can.lineTo(17, 20);
        can.lineTo(18, 6.5);
        p.drawPath(can);
        if (shape == LineIcons::Shape::Bin) {
            p.drawLine(QPointF(10, 10), QPointF(10, 16.5));
            p.drawLine(QPointF(14, 10), QPointF(14, 16.5));
        } else {
            p.drawLine(QPointF(9.5, 10.5), QPointF(14.5, 15.5));
            p.drawLine(QPointF(14.5, 10.5), QPointF(9.5, 15.5));
        }
        break;
    }
    case LineIcons::Shape::DragHandle:
        // Plain filled dots; an outline would add a unit to the radius of 1.7.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (double x : {9.0, 15.0}) {
            for (double y : {6.0, 12.0, 18.0})
                p.drawEllipse(QPointF(x, y), 1.7, 1.7);
        }
        break;
    case LineIcons::Shape::Save:
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        p.drawRect(QRectF(8, 4, 8, 5));
        p.drawRoundedRect(QRectF(7.5, 13, 9, 7), 1, 1);
        break;
    case LineIcons::Shape::People:
        p.drawEllipse(QPointF(9, 8), 3.2, 3.2);
        // Angles are in sixteenths of a degree, so this is the upper half of the circle. The
        // second figure's arc ends at 150 degrees, on the side facing the first.
        p.drawArc(QRectF(3, 13, 12, 12), 0, 180 * 16);
        p.drawEllipse(QPointF(16.5, 8.5), 2.6, 2.6);
        p.drawArc(QRectF(13, 14, 9, 9), 0, 150 * 16);
        break;
    case LineIcons::Shape::Grading:
        p.drawRoundedRect(QRectF(5, 3.5, 14, 17), 2, 2);
        p.drawLine(QPointF(8.5, 8), QPointF(15.5, 8));
        p.drawLine(QPointF(8.5, 11.5), QPointF(15.5, 11.5));
        p.drawLine(QPointF(8.5, 16), QPointF(10.5, 18));
        p.drawLine(QPointF(10.5, 18), QPointF(15, 13.5));
        break;
    }
}

QPixmap render(LineIcons::Shape shape, const QColor& color, int size, qreal ratio)
{
    QPixmap pixmap(QSize(size, size) * ratio);
    // Set before the painter starts, so that the painter counts in device-independent units. The
    // scale below therefore uses size alone: at size 20 and ratio 2, 24 grid units become 20
    // units, which cover all 40 pixels. Multiplying by the ratio there would enlarge the shape
    // twice.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    drawShape(painter, shape, color);
    return pixmap;
}

}  // namespace

namespace LineIcons {

QIcon icon(Shape shape, const QColor& color, int size)
{
    QIcon icon;
    icon.addPixmap(render(shape, color, size, 1.0));
    icon.addPixmap(render(shape, color, size, 2.0));
    return icon;
}

}  // namespace LineIcons
