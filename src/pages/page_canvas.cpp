/*
 * Measures and paints text, lines and fills for a paged device, taking points from callers and
 * converting to device units where it meets Qt. Text goes through two steps: a fitting method
 * settles size, wrapping and height in a FittedText, and drawText() sets it from that. Both steps
 * share the caches of fonts, metrics, widths and shaped texts, which live as long as the canvas.
 * The drawing switch is tested in the drawing methods and not in the measuring ones, so a pass
 * without drawing gives the same layout.
 */
#include "pages/page_canvas.h"

#include "platform/app_resources.h"

#include <QFontDatabase>
#include <QPagedPaintDevice>
#include <QPen>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kSmallestShare = 0.6;  // a text never shrinks below 60 % of its size
constexpr double kShrinkStep = 0.25;    // points

// Size in hundredths of a point, with bold in the lowest bit: 7.5 bold gives 750 * 2 + 1 = 1501.
// Sizes that round to the same hundredth share one cached font.
quint64 fontKey(bool bold, double size) { return (quint64(std::lround(size * 100)) << 1) | (bold ? 1 : 0); }
}  // namespace

std::optional<QString> PageCanvas::documentFamily()
{
    // Loading comes first: the font database can list the embedded family only once it is
    // registered.
    const QString family = AppResources::ensureLoaded();
    if (!QFontDatabase::families().contains(family))
        return std::nullopt;
    bool regular = false;
    bool bold = false;
    for (const QString& style : QFontDatabase::styles(family)) {
        const int weight = QFontDatabase::weight(family, style);
        // Weights must match exactly, so a medium or semibold style does not stand in for a
        // missing regular or bold.
        regular = regular || weight == QFont::Normal;
        bold = bold || weight == QFont::Bold;
    }
    if (!regular || !bold)
        return std::nullopt;
    return family;
}

PageCanvas::PageCanvas(QPagedPaintDevice& device, const QString& family)
    : m_device(device), m_family(family), m_shaped(&device)
{
    const QRectF printable = device.pageLayout().paintRect(QPageLayout::Point);
    m_width = printable.width();
    m_height = printable.height();
    // A point is 1/72 inch, so a device of 300 dpi has 300 / 72 = 4.17 units to the point. Across
    // and down are kept apart because their resolutions may differ.
    m_kx = device.logicalDpiX() / 72.0;
    m_ky = device.logicalDpiY() / 72.0;
    m_painter.begin(&device);
}

PageCanvas::~PageCanvas()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PageCanvas::isActive() const { return m_painter.isActive(); }

// The painter can be ended once: a second call, or one after a failed start, gives false without
// touching it.
bool PageCanvas::finish() { return m_painter.isActive() && m_painter.end(); }

void PageCanvas::newPage()
{
    if (m_drawing)
        m_device.newPage();
}

QFont PageCanvas::font(bool bold, double size)
{
    const quint64 key = fontKey(bold, size);
    auto found = m_fonts.constFind(key);
    if (found != m_fonts.constEnd())
        return *found;
    QFont face(m_family);
    // Emoji come from the colour emoji face, all of them (a thumb and its skin tone,
    // the two letters of a flag, a family's joined people are one glyph there), before
    // any other face the system would pick for some of them alone.
    face.setFamilies({m_family, DocumentStyle::emojiFamily()});
    face.setWeight(bold ? QFont::Bold : QFont::Normal);
    face.setPointSizeF(size);
    // Hinting would fit glyphs to the device's pixels; without it their shapes and widths scale
    // evenly with the size.
    face.setHintingPreference(QFont::PreferNoHinting);
    face.setKerning(true);
    m_fonts.insert(key, face);
    return face;
}

const QFontMetricsF& PageCanvas::metrics(bool bold, double size)
{
    const quint64 key = fontKey(bold, size);
    auto found = m_metrics.constFind(key);
    if (found != m_metrics.constEnd())
        return **found;
    // Made for the device, so its figures are in device units and callers divide by m_kx or m_ky.
    // The shared pointer keeps the object in place when the hash grows, so a returned reference
    // stays valid.
    auto made = std::make_shared<QFontMetricsF>(font(bold, size), &m_device);
    m_metrics.insert(key, made);
    return *made;
}

double PageCanvas::lineHeight(bool bold, double size) { return metrics(bold, size).height() / m_ky; }

double PageCanvas::textWidth(const QString& text, bool bold, double size)
{
    const QPair<quint64, QString> key(fontKey(bold, size), text);
    const auto found = m_widths.constFind(key);
    if (found != m_widths.constEnd())
        return *found;
    const double width = metrics(bold, size).horizontalAdvance(text) / m_kx;
    m_widths.insert(key, width);
    return width;
}

FittedText PageCanvas::fit(const QString& text, bool bold, double size, double maxWidth)
{
    FittedText fitted{text, bold, size, false, 0, 0};
    const double oneLine = textWidth(text, bold, size);
    if (oneLine <= maxWidth || text.isEmpty()) {
        fitted.width = oneLine;
        fitted.height = lineHeight(bold, size);
        return fitted;
    }
    // Too wide for one line: shrink until the widest word fits, then wrap between words.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const double smallest = size * kSmallestShare;
    auto widestWord = [&](double atSize) {
        double widest = 0;
        for (const QString& word : words)
            widest = std::max(widest, textWidth(word, bold, atSize));
        return widest;
    };
    // Only the widest word drives the shrinking; a long text of short words keeps its size and
    // grows taller. From 9 points the limit is 5.4, and quarter steps stop at 5.5, since 5.25
    // would fall below it.
    while (fitted.size - kShrinkStep >= smallest && widestWord(fitted.size) > maxWidth)
        fitted.size -= kShrinkStep;
    fitted.breakAnywhere = widestWord(fitted.size) > maxWidth;
    measure(fitted, maxWidth);
    return fitted;
}

void PageCanvas::measure(FittedText& fitted, double maxWidth)
{
    // The width is kept above zero for the layout. The result is a reference into the cache of
    // shaped texts, so it is read at once, before another text is shaped.
    const ShapedTexts::Wrapped& laid = m_shaped.wrapped(font(fitted.bold, fitted.size), fitted.text,
                                                        std::max(maxWidth, 0.1) * m_kx, fitted.breakAnywhere);
    fitted.width = std::min(laid.width / m_kx, maxWidth);
    fitted.height = laid.height / m_ky;
}

double PageCanvas::linesHeight(bool bold, double size, int lines)
{
    // Three lines are measured as "X\nX\nX", in a width so large that only the line breaks count.
    // Fewer than one line counts as one.
    const QString text = QStringList(qsizetype(std::max(lines, 1)), QStringLiteral("X")).join(QLatin1Char('\n'));
    return m_shaped.wrapped(font(bold, size), text, 1e6, false).height / m_ky;
}

FittedText PageCanvas::fitLines(const QString& text, bool bold, double size, double maxWidth, int maxLines,
                                bool wholeWords)
{
    FittedText fitted = fit(text, bold, size, maxWidth);
    // Measured at the size fit() settled on, which may be smaller than the one asked for. The 0.01
    // absorbs rounding.
    const double limit = linesHeight(bold, fitted.size, maxLines) + 0.01;
    if (fitted.height <= limit)
        return fitted;
    // The longest beginning that, with the ellipsis, still fits in the lines allowed.
    auto cut = [&](qsizetype length) { return text.left(length).trimmed() + QChar(0x2026); };
    auto heightOf = [&](const QString& candidate) {
        FittedText trial = fitted;
        trial.text = candidate;
        measure(trial, maxWidth);
        return trial.height;
    };
    // Halving search: `fits` is a length known to fit, or 0, and `tooLong` one that does not,
    // starting from the whole text. It ends when they are neighbours; at 0 just the ellipsis is
    // left.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (heightOf(cut(middle)) <= limit)
            fits = middle;
        else
            tooLong = middle;
    }
    // If the next character is a space, the cut already follows a whole word. Otherwise it moves
    // back to the last space: "Form Four East" cut at 7 ("Form Fo") goes back to 4 and gives
    // "Form…".
    if (wholeWords && fits > 0 && fits < text.size() && !text.at(fits).isSpace()) {
        const qsizetype space = text.lastIndexOf(QLatin1Char(' '), fits - 1);
        if (space > 0)
            fits = space;
    }
    fitted.text = cut(fits);
    // The size and height still belong to the uncut text, so they are taken again.
    measure(fitted, maxWidth);
    return fitted;
}

std::optional<FittedText> PageCanvas::fitShrinking(const QString& text, bool bold, double size, double smallest,
                                                   double maxWidth, double maxHeight)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Unlike fit(), a word that is too wide does not cause shrinking here: it is broken, and the
    // height alone decides. From 8 down to 7 the sizes tried are 8, 7.75, 7.5, 7.25 and 7; the
    // 0.001 keeps the last one in despite rounding.
    for (double at = size; at >= smallest - 0.001; at -= kShrinkStep) {
        FittedText fitted{text, bold, at, false, 0, 0};
        for (const QString& word : words)
            fitted.breakAnywhere = fitted.breakAnywhere || textWidth(word, bold, at) > maxWidth;
        measure(fitted, maxWidth);
        if (fitted.height <= maxHeight + 0.01)
            return fitted;
    }
    return std::nullopt;
}

QRectF PageCanvas::toDevice(const QRectF& rect) const
{
    return QRectF(rect.x() * m_kx, rect.y() * m_ky, rect.width() * m_kx, rect.height() * m_ky);
}

void PageCanvas::drawText(const FittedText& text, double x, double y, double width, Qt::Alignment align,
                          const QColor& color)
{
    if (!m_drawing)
        return;
    if (text.text.isEmpty())
        return;
    m_painter.setFont(font(text.bold, text.size));
    m_painter.setPen(color);
    const double oneLine = lineHeight(text.bold, text.size);
    // A line break in the text rules out the short way, which sets a single unwrapped line.
    if (!text.breakAnywhere && text.height <= oneLine + 0.01 && !text.text.contains(QLatin1Char('\n'))) {
        // One line needs no wrapping: set it at its place on the baseline, which costs
        // a fraction of laying it out in a box and puts the same glyphs in the same place.
        const double textWidth = this->textWidth(text.text, text.bold, text.size);
        double left = x;
        if (align & Qt::AlignHCenter)
            left = x + (width - textWidth) / 2;
        else if (align & Qt::AlignRight)
            left = x + width - textWidth;
        drawShaped(text.text, text.bold, text.size, left, y);
        return;
    }
    // The text wraps anew for this width, so it must be the width it was fitted to, or the lines
    // no longer match the stored height.
    m_shaped.drawWrapped(m_painter, font(text.bold, text.size), text.text, QPointF(x * m_kx, y * m_ky), width * m_kx,
                         text.breakAnywhere, align);
}

void PageCanvas::drawRun(const QString& text, bool bold, double size, double x, double y, const QColor& color)
{
    if (!m_drawing)
        return;
    if (text.isEmpty())
        return;
    m_painter.setFont(font(bold, size));
    m_painter.setPen(color);
    drawShaped(text, bold, size, x, y);
}

void PageCanvas::drawShaped(const QString& text, bool bold, double size, double x, double y)
{
    // The pen must already hold the text's colour; this step only converts the position and draws.
    m_shaped.drawAt(m_painter, font(bold, size), text, QPointF(x * m_kx, y * m_ky));
}

void PageCanvas::drawLine(double x1, double y1, double x2, double y2, double lineWidth, const QColor& color)
{
    if (!m_drawing)
        return;
    QPen pen(color);
    pen.setWidthF(lineWidth * m_ky);
    // A square cap carries the line half its width past each end, so lines that meet at a corner
    // leave no notch.
    pen.setCapStyle(Qt::SquareCap);
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(x1 * m_kx, y1 * m_ky), QPointF(x2 * m_kx, y2 * m_ky));
}

void PageCanvas::drawFrame(const QRectF& rect, double lineWidth)
{
    if (!m_drawing)
        return;
    QPen pen(DocumentStyle::ink());
    pen.setWidthF(lineWidth * m_ky);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    // The painter keeps its brush between calls; without this the frame could be filled and cover
    // what lies inside.
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toDevice(rect));
}

void PageCanvas::fillRect(const QRectF& rect, const QColor& color)
{
    if (m_drawing)
        m_painter.fillRect(toDevice(rect), color);
}

void PageCanvas::paintIn(const QRectF& box, const std::function<void(QPainter&, const QRectF&, double)>& paint)
{
    if (!m_drawing)
        return;
    // Whatever pen, brush, clip or transform `paint` sets is undone afterwards; it must balance
    // its own save() and restore() calls.
    m_painter.save();
    paint(m_painter, toDevice(box), m_ky);
    m_painter.restore();
}

void PageCanvas::drawPageNumber(int page, int pageCount, double size, const QColor& color)
{
    // On a measuring pass with a count of 0, page 3 reads "Page 3 of 3".
    const QString text = QStringLiteral("Page %1 of %2").arg(page).arg(std::max(pageCount, page));
    drawText(fit(text, false, size, m_width), 0, m_height - lineHeight(false, size), m_width, Qt::AlignHCenter, color);
}
