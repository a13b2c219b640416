/*
 * Hands its stored points to TrendChart for both the drawing and the spoken description, which
 * setPoints() renews together with the repaint.
 */
#include "screens/shared/trend_chart_view.h"

#include "ui/theme.h"

#include <QPainter>
#include <algorithm>

TrendChartView::TrendChartView(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Average over time"));
    setAccessibleDescription(TrendChart::description(m_points));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAutoFillBackground(false);
}

void TrendChartView::setPoints(std::vector<TrendChart::Point> points)
{
    m_points = std::move(points);
    setAccessibleDescription(TrendChart::description(m_points));
    update();
}

QSize TrendChartView::sizeHint() const { return {640, 210}; }

QSize TrendChartView::minimumSizeHint() const { return {320, 160}; }

void TrendChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::surface());
    QFont labels = font();
    // One point below the widget's font but at least 8: a font of 12 gives 11, one of 8.5 gives 8.
    labels.setPointSizeF(std::max(8.0, font().pointSizeF() - 1));
    // A screen point is about one pixel and a third at 96 dpi.
    const double unit = logicalDpiY() / 72.0;
    // The margins leave 620 by 198 of the 640 by 210 size hint.
    TrendChart::paint(painter, QRectF(rect()).adjusted(8, 8, -12, -4), m_points, labels, unit);
}
