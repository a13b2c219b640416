#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class ShapedTexts;

// A chart that draws itself with vector shapes on any QPainter and says what it
// shows: the trend of averages over exams (TrendChart::Chart) and the exam analysis's
// charts (AnalysisCharts::Chart). The documents draw it on their pages and ChartView
// on screen, so the screen and the paper show the same chart.
class ChartPainter {
public:
    virtual ~ChartPainter() = default;

    // The caption shown over it ("Average over time", "Subject means").
    virtual QString caption() const = 0;
    // The text alternative, figure by figure, for screen readers.
    virtual QString description() const = 0;
    // Draws in `area` (the painter's own units). `font` sets the figures and names;
    // `unit` is the painter's units per typographic point, so lines keep their weight
    // on a 1200-dpi PDF and on a screen alike. With `texts` (a document's shaped texts,
    // for the painter's device) the texts are set through it, emoji as pictures. The
    // painter's state is restored after.
    virtual void draw(QPainter& painter, const QRectF& area, const QFont& font, double unit,
                      ShapedTexts* texts = nullptr) const = 0;
};
