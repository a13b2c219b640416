#include "screens/shared/chart_view.h"

#include "ui/theme.h"

#include <QPainter>
#include <algorithm>

ChartView::ChartView(std::shared_ptr<const ChartPainter> chart, const Shape& shape, QWidget* parent)
    : QWidget(parent), m_shape(shape)
{
    setSizePolicy(QSizePolicy::Expanding, shape.height);
    setChart(std::move(chart));
}

void ChartView::setChart(std::shared_ptr<const ChartPainter> chart)
{
    m_chart = std::move(chart);
    // The caption is the documents' English, marked in the core for the window's language.
    setAccessibleName(tr(m_chart->caption().toUtf8().constData()));
    setAccessibleDescription(m_chart->description());
    if (m_shape.describedInToolTip)
        setToolTip(accessibleDescription());
    update();
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::surface());
    QFont labels = font();
    labels.setPointSizeF(std::max(8.0, font().pointSizeF() - 1));
    // A screen point is about one pixel and a third at 96 dpi.
    const double unit = logicalDpiY() / 72.0;
    m_chart->draw(painter, QRectF(rect()).adjusted(8, 8, -12, -4), labels, unit);
}
