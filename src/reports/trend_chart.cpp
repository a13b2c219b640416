/*
 * Turns exam sittings into chart points, paints them as a line chart and puts the same points into
 * words. The painting fixes the scale from the highest average first, since the width of its
 * figures decides how much room the plot gets. Every later position is then worked from that plot
 * rectangle. Grid and axes go down before the line, and the line before the dots, so the later
 * marks lie on top.
 */
#include "reports/trend_chart.h"

#include "pages/document_style.h"
#include "pages/shaped_texts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kScaleTop = 50;  // the grade scale
}  // namespace

std::vector<TrendChart::Point> TrendChart::pointsOf(const std::vector<ExamProgress::Sitting>& sittings)
{
    std::vector<Point> points;
    points.reserve(sittings.size());
    for (const ExamProgress::Sitting& sitting : sittings) {
        if (sitting.hasCard())
            points.push_back({sitting.shortTitle(), sitting.label(), sitting.average});
    }
    return points;
}

void TrendChart::paint(QPainter& painter, const QRectF& area, const std::vector<Point>& points, const QFont& font,
                       double unit, ShapedTexts* texts)
{
    auto drawText = [&painter, &font, texts](const QRectF& box, Qt::Alignment align, const QString& text) {
        if (texts)
            texts->drawIn(painter, font, text, box, align);
        else
            painter.drawText(box, int(align), text);
    };
    painter.save();
    painter.setFont(font);
    // Measured for the painter's own device, so that the text sizes agree with its resolution.
    const QFontMetricsF metrics(font, painter.device());
    const double lineHeight = metrics.height();

    double highest = 0;
    for (const Point& point : points)
        highest = std::max(highest, point.average);
    // Exactly 50 keeps the scale at 50, while 50.1 raises it to 60 and 63.4 to 70. Starting from
    // 0, an empty list also gets 50, so top is never zero when yOf divides by it.
    const double top = highest > kScaleTop ? std::ceil(highest / 10.0) * 10.0 : kScaleTop;
    const double step = top > kScaleTop ? 20 : 10;

    // Room for the figures of the scale on the left, the averages above the dots and
    // the titles under the axis.
    const double figureWidth = metrics.horizontalAdvance(QString::number(int(top))) + 4 * unit;
    // With a height of 200, a line height of 12 and a unit of 1, the plot starts 14 down and is
    // 166 high. That leaves 20 below it, and the titles take 182 to 194. The floor of 1 keeps the
    // plot from turning inside out in a very small area.
    const QRectF plot(area.left() + figureWidth, area.top() + lineHeight + 2 * unit,
                      std::max(area.width() - figureWidth, 1.0),
                      std::max(area.height() - 2.5 * lineHeight - 4 * unit, 1.0));
    // Painter heights grow downwards, so a value is measured up from the bottom edge. An average
    // of 25 on a scale of 50 lands halfway, and anything outside the scale is held at its edge.
    auto yOf = [&](double value) { return plot.bottom() - plot.height() * std::clamp(value, 0.0, top) / top; };

    QPen gridPen(DocumentStyle::chartGrid());
    gridPen.setWidthF(0.4 * unit);
    // A top of 50 gives six lines, 0 to 50. A top of 70 steps by 20 and gives four, 0 to 60, with
    // no line at the top edge.
    for (double value = 0; value <= top + 0.001; value += step) {
        const double y = yOf(value);
        painter.setPen(gridPen);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(DocumentStyle::quiet());
        drawText(QRectF(area.left(), y - lineHeight / 2, figureWidth - 3 * unit, lineHeight),
                 Qt::AlignRight | Qt::AlignVCenter, QString::number(int(value)));
    }
    QPen axisPen(DocumentStyle::ink());
    axisPen.setWidthF(0.6 * unit);
    painter.setPen(axisPen);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    // Has to come before the slot width, which divides by the number of points. This way out needs
    // its own restore to match the save above.
    if (points.empty()) {
        painter.restore();
        return;
    }

    // Each point sits in the middle of an equal share of the width: three points on a width of 300
    // stand at 50, 150 and 250, and a single one stands in the centre.
    const double slot = plot.width() / double(points.size());
    std::vector<QPointF> dots;
    for (size_t i = 0; i < points.size(); ++i)
        dots.emplace_back(plot.left() + (double(i) + 0.5) * slot, yOf(points[i].average));

    QPen linePen(DocumentStyle::trendLine());
    linePen.setWidthF(1.4 * unit);
    linePen.setJoinStyle(Qt::RoundJoin);
    linePen.setCapStyle(Qt::RoundCap);
    painter.setPen(linePen);
    if (dots.size() > 1)
        painter.drawPolyline(dots.data(), int(dots.size()));
    painter.setBrush(DocumentStyle::trendLine());
    painter.setPen(Qt::NoPen);
    for (const QPointF& dot : dots)
        painter.drawEllipse(dot, 2.2 * unit, 2.2 * unit);
    painter.setBrush(Qt::NoBrush);

    for (size_t i = 0; i < points.size(); ++i) {
        const QString figure = QString::number(points[i].average, 'f', 1);
        painter.setPen(DocumentStyle::ink());
        // The box ends 3 units above the dot's centre. The dot's radius is 2.2, so the figure
        // clears it by 0.8.
        drawText(QRectF(dots[i].x() - slot / 2, dots[i].y() - lineHeight - 3 * unit, slot, lineHeight),
                 Qt::AlignHCenter | Qt::AlignBottom, figure);
        // Cut a little narrower than the slot, so that neighbouring titles do not touch.
        const QString title = metrics.elidedText(points[i].shortTitle, Qt::ElideRight, slot - 2 * unit);
        painter.setPen(DocumentStyle::quiet());
        drawText(QRectF(dots[i].x() - slot / 2, plot.bottom() + 2 * unit, slot, lineHeight),
                 Qt::AlignHCenter | Qt::AlignTop, title);
    }
    painter.restore();
}

// Read by screen readers only, so in the window's language when one is installed
// (the documents print no description).
QString TrendChart::description(const std::vector<Point>& points, const QString& what)
{
    if (points.empty())
        return QCoreApplication::translate("TrendChart", "No exams to show.");
    QStringList parts;
    for (const Point& point : points)
        parts << point.fullTitle + QStringLiteral(", ") + QString::number(point.average, 'f', 1);
    const int count = int(points.size());
    // Kept in a variable because the same text is both looked up and compared with the answer
    // below. For three exams without a translation the answer is "%1 over 3 exam(s): ", which
    // becomes "%1 over 3 exams: ".
    const char* source = QT_TRANSLATE_N_NOOP("TrendChart", "%1 over %n exam(s): ");
    QString over = QCoreApplication::translate("TrendChart", source, nullptr, count);
    // With no translation installed Qt gives the source back with the number in it.
    if (over == QString::fromLatin1(source).replace(QLatin1String("%n"), QString::number(count)))
        over = QStringLiteral("%1 over ") + QString::number(count) +
               (count == 1 ? QStringLiteral(" exam: ") : QStringLiteral(" exams: "));
    // The %1 is filled before the exam list is joined on, so a percent sign in an exam title is
    // not taken for a placeholder.
    return over.arg(QCoreApplication::translate("TrendChart", what.toUtf8().constData())) +
           parts.join(QStringLiteral("; "));
}
