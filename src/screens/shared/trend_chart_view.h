#pragma once

#include "reports/trend_chart.h"

#include <QWidget>
#include <vector>

// A pupil's averages over exams on screen, drawn by the same TrendChart painter as the
// report card and the transcript. Screen readers get the chart as text: its
// accessible name is its visible caption ("Average over time") and its accessible
// description lists each exam with its average (TrendChart::description).
class TrendChartView : public QWidget {
    Q_OBJECT
public:
    explicit TrendChartView(QWidget* parent = nullptr);

    // The exams, oldest first.
    void setPoints(std::vector<TrendChart::Point> points);
    const std::vector<TrendChart::Point>& points() const { return m_points; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TrendChart::Point> m_points;
};
