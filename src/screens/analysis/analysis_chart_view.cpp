/*
 * Draws one chart of an exam analysis in a widget of fixed height. The constructor installs an
 * empty analysis, so painting has one to read from the start; setAnalysis swaps it, renews the
 * accessible texts and tooltip, and asks for a repaint.
 */
#include "screens/analysis/analysis_chart_view.h"

#include "ui/theme.h"

#include <QPainter>
#include <algorithm>

AnalysisChartView::AnalysisChartView(AnalysisCharts::Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAnalysis(std::make_shared<const ExamAnalysis>());
}

void AnalysisChartView::setAnalysis(std::shared_ptr<const ExamAnalysis> analysis)
{
    // Must not be null, as it is dereferenced on the next line.
    m_analysis = std::move(analysis);
    setAccessibleName(AnalysisCharts::caption(m_kind, *m_analysis));
    setAccessibleDescription(AnalysisCharts::description(m_kind, *m_analysis));
    setToolTip(accessibleDescription());
    update();
}

QSize AnalysisChartView::sizeHint() const { return {420, 220}; }

QSize AnalysisChartView::minimumSizeHint() const { return {280, 220}; }

void AnalysisChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::surface());
    QFont labels = font();
    // Never below 8 points: a 10 point font gives 9, an 8 point font stays at 8.
    labels.setPointSizeF(std::max(8.0, font().pointSizeF() - 1));
    // A screen point is about one pixel and a third at 96 dpi.
    const double unit = logicalDpiY() / 72.0;
    AnalysisCharts::paint(m_kind, painter, QRectF(rect()).adjusted(8, 8, -12, -4), *m_analysis, labels, unit);
}
