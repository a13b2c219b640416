/*
 * Draws a text centred on a rounded fill whose corner radius is half its height: a circle while
 * the widget is square, a pill once the text asks for more width.
 */
#include "ui/widgets/circle_badge.h"

#include <QPainter>

CircleBadge::CircleBadge(const QString& text, const QColor& fill, const QColor& textColor, int diameter,
                         QWidget* parent)
    : QWidget(parent), m_text(text), m_fill(fill), m_textColor(textColor), m_diameter(diameter)
{
    setAccessibleName(text);
    QFont bold = font();
    bold.setBold(true);
    // Four tenths of the diameter, but at least 10 px: a diameter of 40 gives 16, one of 20 gives
    // 10 instead of 8.
    bold.setPixelSize(qMax(10, diameter * 4 / 10));
    setFont(bold);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CircleBadge::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(m_text) + m_diameter / 2;
    return {qMax(m_diameter, textWidth), m_diameter};
}

void CircleBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    painter.setPen(m_textColor);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
