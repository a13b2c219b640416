/*
 * Draws an exam analysis as bar charts and puts the same figures into words. paint() sets the font
 * and measures it, then hands over to one of two bar painters. Both let drawAxes() settle the
 * plot's rectangle, divide its width into equal slots, one per subject, and finish with the names
 * under the axis. The trend takes another way: its means are turned into points, which TrendChart
 * draws and describes. Nothing is kept between calls, so a chart depends only on the analysis and
 * the painter it is given.
 */
#include "reports/analysis_charts.h"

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
// The means' scale never ends lower than this, so charts whose means all stay at or below it share
// one scale and can be compared by eye.
constexpr double kScaleTop = 50;

// The plot of a bar chart: figures of the scale on the left, a line of text above for
// the bars' figures and one under the axis for the subjects' names.
struct Plot {
    QRectF area;
    double slot = 0;
};

// Draws the grid, the scale's figures and both axes, and returns the rectangle left for the bars.
// `top` is the value at the plot's upper edge and must be above zero, as heights are divided by
// it; `step` must be positive or the grid loop would not end. `extraTop` keeps further room free
// above the plot. The painter's pen is left changed.
Plot drawAxes(QPainter& painter, const QRectF& area, const QFontMetricsF& metrics, double top, double step,
              const QString& unitText, double unit, double extraTop)
{
    const double lineHeight = metrics.height();
    // Measured on the scale's top figure, which has at least as many digits as those below it. Of
    // the 4 units added, 3 stay free between the figures and the axis.
    const double figureWidth = metrics.horizontalAdvance(QString::number(int(top)) + unitText) + 4 * unit;
    // One line of text is kept free above the plot and one and a half below it. Width and height
    // are at least 1, so an area too small for its labels still gives a rectangle that can be
    // divided and scaled.
    const QRectF plot(area.left() + figureWidth, area.top() + lineHeight + 2 * unit + extraTop,
                      std::max(area.width() - figureWidth, 1.0),
                      std::max(area.height() - 2.5 * lineHeight - 4 * unit - extraTop, 1.0));
    QPen gridPen(DocumentStyle::chartGrid());
    gridPen.setWidthF(0.4 * unit);
    // The small allowance keeps the top line if the repeated addition lands a hair above `top`. A
    // top of 100 with a step of 25 gives lines at 0, 25, 50, 75 and 100.
    for (double value = 0; value <= top + 0.001; value += step) {
        // The painter's y grows downwards, so a value is measured up from the bottom: 25 on a
        // scale of 50 lies halfway.
        const double y = plot.bottom() - plot.height() * value / top;
        painter.setPen(gridPen);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(DocumentStyle::quiet());
        painter.drawText(QRectF(area.left(), y - lineHeight / 2, figureWidth - 3 * unit, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(int(value)) + unitText);
    }
    // The axes come after the grid, so that the base line covers the grid line at 0.
    QPen axisPen(DocumentStyle::ink());
    axisPen.setWidthF(0.6 * unit);
    painter.setPen(axisPen);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    return {plot, 0};
}

// The subjects' names, as typed; through a document's shaped texts when given, which
// draw emoji as the pictures a PDF can show.
void drawNames(QPainter& painter, const QRectF& plot, const QFontMetricsF& metrics, const QStringList& names,
               double slot, double unit, ShapedTexts* texts)
{
    painter.setPen(DocumentStyle::quiet());
    for (int i = 0; i < names.size(); ++i) {
        const double x = plot.left() + i * slot;
        const QRectF box(x, plot.bottom() + 2 * unit, slot, metrics.height());
        // Cut to a little less than the slot, so that neighbouring names cannot run into each
        // other.
        const QString name = metrics.elidedText(names.at(i), Qt::ElideRight, slot - 2 * unit);
        if (texts)
            texts->drawIn(painter, painter.font(), name, box, Qt::AlignHCenter | Qt::AlignTop);
        else
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, name);
    }
}

// Gives -1 for a text that is not a grade letter, so the result must be checked before it is used
// as an index.
int gradeIndex(const QString& grade) { return int(ExamAnalysis::gradeLetters().indexOf(grade)); }

void paintMeans(QPainter& painter, const QRectF& area, const ExamAnalysis& analysis, const QFontMetricsF& metrics,
                double unit, ShapedTexts* texts)
{
    const std::vector<ExamAnalysis::Subject>& subjects = analysis.whole.subjects;
    double highest = 0;
    for (const ExamAnalysis::Subject& subject : subjects)
        highest = std::max(highest, subject.meanTenths ? double(*subject.meanTenths) / 10.0 : 0.0);
    // A highest mean of 52.3 gives ceil(5.23) * 10 = 60, and one of exactly 60 stays at 60. With
    // no means at all the top is still kScaleTop, so the division by it holds.
    const double top = highest > kScaleTop ? std::ceil(highest / 10.0) * 10.0 : kScaleTop;
    const QRectF plot = drawAxes(painter, area, metrics, top, top > kScaleTop ? 20 : 10, QString(), unit, 0).area;
    // The empty axes are already drawn; going on would divide the width by zero subjects.
    if (subjects.empty())
        return;
    const double slot = plot.width() / double(subjects.size());
    QStringList names;
    for (size_t i = 0; i < subjects.size(); ++i) {
        const ExamAnalysis::Subject& subject = subjects[i];
        names << subject.name;
        // The name is already in the list, so a subject without a mean keeps its slot and the
        // later names stay under their own bars.
        if (!subject.meanTenths)
            continue;
        // Means are held in tenths: 325 is 32.5, which fills 0.65 of the height on a scale of 50.
        const double value = std::clamp(double(*subject.meanTenths) / 10.0, 0.0, top);
        const double height = plot.height() * value / top;
        // The bar takes the middle 60 % of its slot, with 20 % free on either side.
        const double x = plot.left() + double(i) * slot + slot * 0.2;
        const int grade = gradeIndex(subject.meanGrade());
        painter.fillRect(QRectF(x, plot.bottom() - height, slot * 0.6, height),
                         grade >= 0 ? DocumentStyle::gradeColors()[size_t(grade)] : DocumentStyle::quiet());
        painter.setPen(DocumentStyle::ink());
        // Going back by the 20 % gives the whole slot to the figure, which may be wider than the
        // bar and is still centred over it.
        painter.drawText(
            QRectF(x - slot * 0.2, plot.bottom() - height - metrics.height() - 1 * unit, slot, metrics.height()),
            Qt::AlignHCenter | Qt::AlignBottom, subject.meanText());
    }
    drawNames(painter, plot, metrics, names, slot, unit, texts);
}

void paintGrades(QPainter& painter, const QRectF& area, const ExamAnalysis& analysis, const QFontMetricsF& metrics,
                 double unit, ShapedTexts* texts)
{
    // The legend on the first line: a square of each grade's colour and its letter.
    const double lineHeight = metrics.height();
    // A legend entry is 2 * (line height + 3 units) wide, so this steps back by half the width of
    // five entries to centre them. The 5 must follow kGradeCount if that changes.
    double x = area.left() + area.width() / 2 - 5 * (lineHeight + 3 * unit);
    for (int g = 0; g < ExamAnalysis::kGradeCount; ++g) {
        painter.fillRect(QRectF(x, area.top() + lineHeight * 0.2, lineHeight * 0.6, lineHeight * 0.6),
                         DocumentStyle::gradeColors()[size_t(g)]);
        painter.setPen(DocumentStyle::ink());
        painter.drawText(QRectF(x + lineHeight * 0.8, area.top(), lineHeight * 1.4, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, ExamAnalysis::gradeLetters().at(g));
        x += 2 * (lineHeight + 3 * unit);
    }
    // The legend's line is passed as extra room on top, so the plot starts below it.
    const QRectF plot = drawAxes(painter, area, metrics, 100, 25, QStringLiteral("%"), unit, lineHeight).area;
    const std::vector<ExamAnalysis::Subject>& subjects = analysis.whole.subjects;
    if (subjects.empty())
        return;
    const double slot = plot.width() / double(subjects.size());
    QStringList names;
    for (size_t i = 0; i < subjects.size(); ++i) {
        const ExamAnalysis::Subject& subject = subjects[i];
        names << subject.name;
        int counted = 0;
        for (int count : subject.grades)
            counted += count;
        // Without graded marks there is no bar, and the shares below would divide by zero.
        if (counted == 0)
            continue;
        double bottom = plot.bottom();
        const double left = plot.left() + double(i) * slot + slot * 0.2;
        for (int g = 0; g < ExamAnalysis::kGradeCount; ++g) {
            // The share is of the subject's own graded marks, so a bar reaches 100 % however few
            // there are. Counts of 2, 3, 5, 0 and 0 take 0.2, 0.3 and 0.5 of the height, each part
            // standing on the one before.
            const double height = plot.height() * double(subject.grades[size_t(g)]) / double(counted);
            if (height <= 0)
                continue;
            painter.fillRect(QRectF(left, bottom - height, slot * 0.6, height),
                             DocumentStyle::gradeColors()[size_t(g)]);
            bottom -= height;
        }
    }
    drawNames(painter, plot, metrics, names, slot, unit, texts);
}

}  // namespace

// In the documents' English; marked for the window, whose ChartView shows the
// caption in its own language.
QString AnalysisCharts::caption(Kind kind, const ExamAnalysis& analysis)
{
    switch (kind) {
    case Kind::SubjectMeans:
        return QStringLiteral(QT_TRANSLATE_NOOP("ChartView", "Subject means"));
    case Kind::SubjectGrades:
        return QStringLiteral(QT_TRANSLATE_NOOP("ChartView", "Grades in each subject"));
    // The trend's caption depends on the scope as well, so it is chosen after the switch.
    case Kind::Trend:
        break;
    }
    return analysis.scope == ExamAnalysis::Scope::School
               ? QStringLiteral(QT_TRANSLATE_NOOP("ChartView", "School mean over recent exams"))
               : QStringLiteral(QT_TRANSLATE_NOOP("ChartView", "Class mean over recent exams"));
}

// Both paint() and description() take their points from here, so picture and text show the same
// figures; tenths become marks, 325 giving 32.5.
std::vector<TrendChart::Point> AnalysisCharts::trendPoints(const ExamAnalysis& analysis)
{
    std::vector<TrendChart::Point> points;
    for (const ExamAnalysis::TrendPoint& point : analysis.trend)
        points.push_back({point.shortTitle, point.label, double(point.meanTenths) / 10.0});
    return points;
}

void AnalysisCharts::paint(Kind kind, QPainter& painter, const QRectF& area, const ExamAnalysis& analysis,
                           const QFont& font, double unit, ShapedTexts* texts)
{
    if (kind == Kind::Trend) {
        TrendChart::paint(painter, area, trendPoints(analysis), font, unit, texts);
        return;
    }
    painter.save();
    painter.setFont(font);
    // Measured for the painter's device, because a font's size in painter units differs between a
    // screen and a printer. The bar charts take their line heights and text widths from these
    // metrics.
    const QFontMetricsF metrics(font, painter.device());
    if (kind == Kind::SubjectMeans)
        paintMeans(painter, area, analysis, metrics, unit, texts);
    else
        paintGrades(painter, area, analysis, metrics, unit, texts);
    painter.restore();
}

// For screen readers only (the documents print no description): in the window's language.
QString AnalysisCharts::description(Kind kind, const ExamAnalysis& analysis)
{
    const std::vector<ExamAnalysis::Subject>& subjects = analysis.whole.subjects;
    if (kind == Kind::Trend) {
        return TrendChart::description(trendPoints(analysis),
                                       analysis.scope == ExamAnalysis::Scope::School
                                           ? QStringLiteral(QT_TRANSLATE_NOOP("TrendChart", "School mean"))
                                           : QStringLiteral(QT_TRANSLATE_NOOP("TrendChart", "Class mean")));
    }
    // The trend has returned by now, since it does not need subjects; for the bar charts an empty
    // list would leave a heading with nothing after it.
    if (subjects.empty())
        return QCoreApplication::translate("AnalysisCharts", "No subjects to show.");
    QStringList parts;
    for (const ExamAnalysis::Subject& subject : subjects) {
        if (kind == Kind::SubjectMeans) {
            // The three texts go into one arg() call, which fills the places in a single pass, so
            // a subject's name that itself contains "%2" is left as typed.
            parts << (subject.meanTenths
                          ? QStringLiteral("%1 %2 (%3)").arg(subject.name, subject.meanText(), subject.meanGrade())
                          : QCoreApplication::translate("AnalysisCharts", "%1 no marks").arg(subject.name));
        } else {
            // The text gives counts where the picture shows shares, zeros included: "Maths A 2, B
            // 3, C 5, D 0, E 0".
            QStringList counts;
            for (int g = 0; g < ExamAnalysis::kGradeCount; ++g)
                counts << ExamAnalysis::gradeLetters().at(g) + QLatin1Char(' ') +
                              QString::number(subject.grades[size_t(g)]);
            parts << subject.name + QLatin1Char(' ') + counts.join(QStringLiteral(", "));
        }
    }
    return (kind == Kind::SubjectMeans ? QCoreApplication::translate("AnalysisCharts", "Subject means: ")
                                       : QCoreApplication::translate("AnalysisCharts", "Grades in each subject: ")) +
           parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}
