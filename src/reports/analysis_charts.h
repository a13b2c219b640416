#pragma once

#include "analysis/exam_analysis.h"
#include "pages/chart_painter.h"
#include "reports/trend_chart.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class ShapedTexts;

// The three charts of an exam analysis, drawn with vector shapes on any QPainter, so
// the Analysis section's widgets and the PDF draw the very same charts:
// - SubjectMeans: a bar per subject (in subject order) to its mean on the 0–50 grade
//   scale (to the next 10 above the highest mean when one is higher), coloured by the
//   mean's grade, the mean printed above it; a subject without a mean has no bar.
// - SubjectGrades: a bar per subject stacked from A (bottom) to E, each part its
//   share of the marks counted in the mean (0–100 %), with a legend of the grades.
// - Trend: the mean average over recent exams, oldest first, drawn by TrendChart.
// Each chart has a text alternative (description()) that says what it shows, figure
// by figure, for screen readers and for anyone who cannot see the picture.
class AnalysisCharts {
public:
    enum class Kind { SubjectMeans, SubjectGrades, Trend };

    // "Subject means", "Grades in each subject", "Class mean over recent exams"
    // ("School mean over recent exams" for the whole school).
    static QString caption(Kind kind, const ExamAnalysis& analysis);
    // Draws in `area` (the painter's own units); `unit` is the painter's units per
    // typographic point, `font` the labels' face. The painter's state is restored after.
    // With `texts` (a document's shaped texts, for the painter's device) the names
    // typed by the school and the trend's titles are set through it, emoji as pictures.
    static void paint(Kind kind, QPainter& painter, const QRectF& area, const ExamAnalysis& analysis, const QFont& font,
                      double unit, ShapedTexts* texts = nullptr);
    // "Subject means: Maths 32.5 (B); English 27.0 (C)." and the like; a sentence
    // saying there is nothing to show when there is nothing.
    static QString description(Kind kind, const ExamAnalysis& analysis);

    static std::vector<TrendChart::Point> trendPoints(const ExamAnalysis& analysis);

    // One chart of the analysis, which it shares.
    class Chart : public ChartPainter {
    public:
        Chart(Kind kind, std::shared_ptr<const ExamAnalysis> analysis) : m_kind(kind), m_analysis(std::move(analysis))
        {
        }
        Kind kind() const { return m_kind; }
        QString caption() const override { return AnalysisCharts::caption(m_kind, *m_analysis); }
        QString description() const override { return AnalysisCharts::description(m_kind, *m_analysis); }
        void draw(QPainter& painter, const QRectF& area, const QFont& font, double unit,
                  ShapedTexts* texts) const override
        {
            AnalysisCharts::paint(m_kind, painter, area, *m_analysis, font, unit, texts);
        }

    private:
        Kind m_kind;
        std::shared_ptr<const ExamAnalysis> m_analysis;
    };
};
