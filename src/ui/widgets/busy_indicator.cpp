/*
 * Paints a three-quarter arc whose start angle a timer moves on; the timer starts with the show
 * event and stops with the hide event, so a hidden indicator asks for no repaints.
 */
#include "ui/widgets/busy_indicator.h"

#include "ui/theme.h"

#include <QPainter>
#include <QTimerEvent>

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent), m_color(Theme::accent())
{
    setAccessibleName(tr("Loading"));
    setFixedSize(40, 40);
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // 4 px on the usual 40 px indicator, thinner on a small one.
    QPen pen(m_color, qMax(2, width() / 10));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the negated start
    // turns the arc clockwise.
    painter.drawArc(rect().adjusted(4, 4, -4, -4), -m_angle * 16, 270 * 16);
}

void BusyIndicator::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void BusyIndicator::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer) {
        // Twelve degrees every 30 ms make a full turn in 30 ticks, about 0.9 s.
        m_angle = (m_angle + 12) % 360;
        update();
    }
}

void BusyIndicator::showEvent(QShowEvent*)
{
    if (!m_timer)
        m_timer = startTimer(30);
}

void BusyIndicator::hideEvent(QHideEvent*)
{
    if (m_timer)
        killTimer(m_timer);
    m_timer = 0;
}
