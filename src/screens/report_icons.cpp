/*
 * Draws the report icons as outlines in the caller's colour, without image files. Each public
 * function hands a drawing routine to picture, directly for a single pixmap or through icon for a
 * set of sizes. The routines inherit the pen and scale set there, so their coordinates stay on the
 * grid.
 */
#include "screens/report_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {
// Draws on a 24 x 24 grid, scaled to the pixmap.
QPixmap picture(const QColor& color, int size, const std::function<void(QPainter&)>& draw)
{
    // Two device pixels per logical one: size 24 gives a 48 x 48 pixmap that still lays out as 24
    // x 24.
    const qreal ratio = 2;
    QPixmap pixmap(int(size * ratio), int(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter already applies the pixel ratio, so only size counts here: at 48 the factor is 2
    // and the pen 3.6 wide.
    painter.scale(size / 24.0, size / 24.0);
    QPen pen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    return pixmap;
}

QIcon icon(const QColor& color, const std::function<void(QPainter&)>& draw)
{
    QIcon result;
    for (int size : {16, 24, 32, 48})
        result.addPixmap(picture(color, size, draw));
    return result;
}

void page(QPainter& painter)
{
    QPainterPath path;
    path.moveTo(6, 3);
    path.lineTo(14, 3);
    path.lineTo(19, 8);
    path.lineTo(19, 21);
    path.lineTo(6, 21);
    path.closeSubpath();
    painter.drawPath(path);
    painter.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(14, 8), QPointF(19, 8)}));
}

void printerShape(QPainter& painter)
{
    painter.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
    painter.drawRect(QRectF(7, 3, 10, 6));
    painter.drawRect(QRectF(7, 14, 10, 7));
    painter.drawPoint(QPointF(18, 12));
}
}  // namespace

namespace ReportIcons {

QIcon pdfDocument(const QColor& color)
{
    return icon(color, [](QPainter& painter) {
        page(painter);
        QFont font = painter.font();
        // In grid units, as the painter is scaled: 12 logical pixels at size 48.
        font.setPixelSize(6);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(5, 11, 15, 8), Qt::AlignCenter, QStringLiteral("PDF"));
    });
}

QIcon printer(const QColor& color) { return icon(color, printerShape); }

QIcon documentPage(const QColor& color)
{
    return icon(color, [](QPainter& painter) {
        page(painter);
        for (qreal y : {12.0, 15.0, 18.0})
            painter.drawLine(QPointF(9, y), QPointF(16, y));
    });
}

QIcon membershipCard(const QColor& color)
{
    return icon(color, [](QPainter& painter) {
        painter.drawRoundedRect(QRectF(2, 5, 20, 14), 2, 2);
        painter.drawEllipse(QPointF(8, 10.5), 2, 2);
        // Angles are in sixteenths of a degree, so this is the ellipse's upper half, peaking at y
        // 13, just below the circle.
        painter.drawArc(QRectF(4.5, 13, 7, 6), 0, 180 * 16);
        painter.drawLine(QPointF(14, 10), QPointF(19, 10));
        painter.drawLine(QPointF(14, 14), QPointF(18, 14));
    });
}

QPixmap printerOff(const QColor& color, int size)
{
    return picture(color, size, [](QPainter& painter) {
        printerShape(painter);
        painter.drawLine(QPointF(2, 2), QPointF(22, 22));
    });
}

}  // namespace ReportIcons
