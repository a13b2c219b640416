#pragma once

#include "pages/chart_painter.h"

#include <QSize>
#include <QSizePolicy>
#include <QWidget>
#include <memory>

// A chart on screen, drawn by the same ChartPainter as the documents, on the window's
// card background. Screen readers get it as text: its accessible name is the chart's
// caption and its accessible description the chart's text alternative, figure by
// figure; both follow each new chart.
class ChartView : public QWidget {
    Q_OBJECT
public:
    // How much room the view asks for, and whether it keeps its height (a row of
    // charts over tables) or takes what the layout gives; with `describedInToolTip`
    // hovering shows the text alternative too.
    struct Shape {
        QSize hint;
        QSize least;
        QSizePolicy::Policy height = QSizePolicy::Preferred;
        bool describedInToolTip = false;
    };

    ChartView(std::shared_ptr<const ChartPainter> chart, const Shape& shape, QWidget* parent = nullptr);

    void setChart(std::shared_ptr<const ChartPainter> chart);
    const ChartPainter& chart() const { return *m_chart; }

    QSize sizeHint() const override { return m_shape.hint; }
    QSize minimumSizeHint() const override { return m_shape.least; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const ChartPainter> m_chart;
    Shape m_shape;
};
