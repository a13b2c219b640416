#pragma once

#include "analysis/exam_analysis.h"
#include "reports/analysis_charts.h"

#include <QWidget>
#include <memory>

// One chart of an exam analysis on screen, drawn by the same AnalysisCharts painter
// as the PDF. Screen readers get it as text: its accessible name is its visible
// caption ("Subject means") and its accessible description the chart's text
// alternative, figure by figure.
class AnalysisChartView : public QWidget {
    Q_OBJECT
public:
    AnalysisChartView(AnalysisCharts::Kind kind, QWidget* parent = nullptr);

    void setAnalysis(std::shared_ptr<const ExamAnalysis> analysis);
    AnalysisCharts::Kind kind() const { return m_kind; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnalysisCharts::Kind m_kind;
    std::shared_ptr<const ExamAnalysis> m_analysis;
};
