#pragma once

#include "exams/exam_progress.h"
#include "pages/chart_painter.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;
class ShapedTexts;

// The line chart of a pupil's averages over exams, drawn with vector lines on any
// QPainter: the report card's PDF, a printer, and the History view's widget all draw
// it with this one painter, so they show the same chart.
//
// The exams stand side by side in the order given (oldest first), evenly spaced; the
// vertical axis runs from 0 to 50 (the grade scale), or to the next multiple of 10
// above the highest average when one is higher (a subject out of 100), with a light
// line and its figure every 10 (every 20 above 50). Each exam has a dot, its average
// above it with one decimal, and its short title under the axis (cut with "…" to its
// share of the width). One exam alone is a dot without a line; no exam draws the axes
// only.
class TrendChart {
public:
    struct Point {
        QString shortTitle;  // under the point: "Opener T1"
        QString fullTitle;   // for the text alternative: "OPENER EXAMINATION - Term 1 - 2026"
        double average = 0;
    };

    // The points of exam sittings, in the order given; an exam without a card (every
    // paper missed) has no average to show and no point.
    static std::vector<Point> pointsOf(const std::vector<ExamProgress::Sitting>& sittings);

    // Draws in `area` (the painter's own units). `font` sets the figures and titles;
    // `unit` is the painter's units per typographic point, so lines keep their weight
    // on a 1200-dpi PDF and on a screen alike. The painter's state is restored after.
    // With `texts` (a document's shaped texts, for the painter's device) the figures
    // and titles are set through it, so a document of many charts shapes each once.
    static void paint(QPainter& painter, const QRectF& area, const std::vector<Point>& points, const QFont& font,
                      double unit, ShapedTexts* texts = nullptr);

    // The text alternative for screen readers: "Average over 3 exams: OPENER
    // EXAMINATION - Term 1 - 2026, 41.2; ...", `what` in place of "Average" (a class's
    // "Class mean"). "No exams to show." without points.
    static QString description(const std::vector<Point>& points,
                               const QString& what = QStringLiteral(QT_TRANSLATE_NOOP("TrendChart", "Average")));

    // The chart of these points, in the order given, under `caption`; its text
    // alternative says `what` ("Average", "Class mean").
    class Chart : public ChartPainter {
    public:
        explicit Chart(std::vector<Point> points,
                       const QString& caption = QStringLiteral(QT_TRANSLATE_NOOP("ChartView", "Average over time")),
                       const QString& what = QStringLiteral(QT_TRANSLATE_NOOP("TrendChart", "Average")))
            : m_points(std::move(points)), m_caption(caption), m_what(what)
        {
        }
        const std::vector<Point>& points() const { return m_points; }
        QString caption() const override { return m_caption; }
        QString description() const override { return TrendChart::description(m_points, m_what); }
        void draw(QPainter& painter, const QRectF& area, const QFont& font, double unit,
                  ShapedTexts* texts) const override
        {
            TrendChart::paint(painter, area, m_points, font, unit, texts);
        }

    private:
        std::vector<Point> m_points;
        QString m_caption;
        QString m_what;
    };
};
