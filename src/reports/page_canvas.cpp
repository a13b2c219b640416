/*
 * Draws a paged document whose places and sizes are all given in points; m_kx and m_ky turn them
 * into device units just before painting or measuring. drawDocument checks the font, runs the
 * caller's write function on a canvas and ends the painter. Text is first measured by fit or
 * fitLines, which settle its size, wrapping and height in a FittedText, and drawText then sets it
 * from those same values. Fonts, metrics and widths are cached for the canvas's life. While
 * m_drawing is false the drawing methods and newPage do nothing but measuring still answers, so a
 * layout can run without marking the device.
 */
#include "reports/page_canvas.h"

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

// Packs the size in hundredths of a point above a lowest bit for bold: 9.5 bold gives 950 * 2 + 1
// = 1901. Sizes that round to the same hundredth share one cache entry.
quint64 fontKey(bool bold, double size) { return (quint64(std::lround(size * 100)) << 1) | (bold ? 1 : 0); }
}  // namespace

// Gives the family only when Qt lists it with both a normal and a bold style, since Qt would
// otherwise put another face in its place and the measured layout would change.
std::optional<QString> PageCanvas::documentFamily()
{
    const QString family = AppResources::ensureLoaded();
    if (!QFontDatabase::families().contains(family))
        return std::nullopt;
    bool regular = false;
    bool bold = false;
    for (const QString& style : QFontDatabase::styles(family)) {
        const int weight = QFontDatabase::weight(family, style);
        regular = regular || weight == QFont::Normal;
        bold = bold || weight == QFont::Bold;
    }
    if (!regular || !bold)
        return std::nullopt;
    return family;
}

// False when the family is incomplete or the painter cannot start, in both cases before write is
// called, and also when ending the painter fails.
bool PageCanvas::drawDocument(QPagedPaintDevice& device, const std::function<void(PageCanvas&)>& write)
{
    const std::optional<QString> family = documentFamily();
    if (!family)
        return false;
    PageCanvas canvas(device, *family);
    if (!canvas.isActive())
        return false;
    write(canvas);
    return canvas.finish();
}

PageCanvas::PageCanvas(QPagedPaintDevice& device, const QString& family)
    : m_device(device), m_family(family), m_shaped(&device)
{
    const QRectF printable = device.pageLayout().paintRect(QPageLayout::Point);
    m_width = printable.width();
    m_height = printable.height();
    // Device units per point: at 1200 dots per inch, 1200 / 72 is about 16.7.
    m_kx = device.logicalDpiX() / 72.0;
    m_ky = device.logicalDpiY() / 72.0;
    m_painter.begin(&device);
}

// Acts only when finish() has not ended the painter, such as when write throws.
PageCanvas::~PageCanvas()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PageCanvas::isActive() const { return m_painter.isActive(); }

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
    face.setWeight(bold ? QFont::Bold : QFont::Normal);
    face.setPointSizeF(size);
    // Hinting would fit glyphs to the pixel grid and shift their widths away from true proportion
    // to the size.
    face.setHintingPreference(QFont::PreferNoHinting);
    face.setKerning(true);
    m_fonts.insert(key, face);
    return face;
}

// Measures for the device, so results are in device units and callers divide by m_kx or m_ky. The
// shared pointer keeps a returned reference valid when later insertions move the cache's entries.
const QFontMetricsF& PageCanvas::metrics(bool bold, double size)
{
    const quint64 key = fontKey(bold, size);
    auto found = m_metrics.constFind(key);
    if (found != m_metrics.constEnd())
        return **found;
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

// Shared by measuring and drawing, so text breaks into the lines its height was measured for.
int PageCanvas::wrapFlags(bool breakAnywhere) const
{
    return breakAnywhere ? int(Qt::TextWrapAnywhere) : int(Qt::TextWordWrap);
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
    // Stops at the last whole step not below the smallest size: from 9 points the limit is 5.4, so
    // the text ends at 5.5 at the least. A word still too wide there is broken inside.
    while (fitted.size - kShrinkStep >= smallest && widestWord(fitted.size) > maxWidth)
        fitted.size -= kShrinkStep;
    fitted.breakAnywhere = widestWord(fitted.size) > maxWidth;
    const QFontMetricsF& m = metrics(bold, fitted.size);
    // The height is practically unlimited so that only the width wraps the text; the 0.1 keeps the
    // box valid for a zero or negative width.
    const QRectF box(0, 0, std::max(maxWidth, 0.1) * m_kx, 1e6);
    const QRectF used = m.boundingRect(box, wrapFlags(fitted.breakAnywhere) | Qt::AlignLeft | Qt::AlignTop, text);
    fitted.width = std::min(used.width() / m_kx, maxWidth);
    fitted.height = used.height() / m_ky;
    return fitted;
}

FittedText PageCanvas::fitLines(const QString& text, bool bold, double size, double maxWidth, int maxLines)
{
    FittedText fitted = fit(text, bold, size, maxWidth);
    // Counts lines at the size fit settled on, not the size asked for; the 0.01 absorbs rounding.
    const double limit = maxLines * lineHeight(bold, fitted.size) + 0.01;
    if (fitted.height <= limit)
        return fitted;
    // The longest beginning that, with the ellipsis, still fits in the lines allowed.
    const QFontMetricsF& m = metrics(bold, fitted.size);
    const QRectF box(0, 0, std::max(maxWidth, 0.1) * m_kx, 1e6);
    const int flags = wrapFlags(fitted.breakAnywhere) | Qt::AlignLeft | Qt::AlignTop;
    auto cut = [&](qsizetype length) { return text.left(length).trimmed() + QChar(0x2026); };
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    // Halves the range between a length taken to fit and one known not to: for 100 characters it
    // tries 50, then 75 or 25. With nothing fitting, the ellipsis stands alone.
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (m.boundingRect(box, flags, cut(middle)).height() / m_ky <= limit)
            fits = middle;
        else
            tooLong = middle;
    }
    fitted.text = cut(fits);
    // Measured again because drawText chooses between its one-line and wrapped paths by this
    // height.
    const QRectF used = m.boundingRect(box, flags, fitted.text);
    fitted.width = std::min(used.width() / m_kx, maxWidth);
    fitted.height = used.height() / m_ky;
    return fitted;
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
    // The spare point of height keeps rounding from clipping the last line.
    const QRectF box = toDevice(QRectF(x, y, width, text.height + 1));
    m_painter.drawText(box, wrapFlags(text.breakAnywhere) | int(align | Qt::AlignTop), text.text);
}

// Sets the text as it is, without wrapping or shrinking; the caller must have checked that it
// fits.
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
    m_shaped.drawAt(m_painter, font(bold, size), text, QPointF(x * m_kx, y * m_ky));
}

void PageCanvas::drawLine(double x1, double y1, double x2, double y2, double lineWidth, const QColor& color)
{
    if (!m_drawing)
        return;
    QPen pen(color);
    pen.setWidthF(lineWidth * m_ky);
    // Square caps run half the line's width past each end, so lines that meet at a corner leave no
    // notch.
    pen.setCapStyle(Qt::SquareCap);
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(x1 * m_kx, y1 * m_ky), QPointF(x2 * m_kx, y2 * m_ky));
}

void PageCanvas::drawFrame(const QRectF& rect, double lineWidth)
{
    if (!m_drawing)
        return;
    QPen pen(Qt::black);
    pen.setWidthF(lineWidth * m_ky);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toDevice(rect));
}

void PageCanvas::fillRect(const QRectF& rect, const QColor& color)
{
    if (m_drawing)
        m_painter.fillRect(toDevice(rect), color);
}

// Hands the painter over with the box in device units and the units per point, for scaling pens
// and fonts. Saving and restoring keeps the callback's pen, clip or transform from reaching later
// drawing.
void PageCanvas::paintIn(const QRectF& box, const std::function<void(QPainter&, const QRectF&, double)>& paint)
{
    if (!m_drawing)
        return;
    m_painter.save();
    paint(m_painter, toDevice(box), m_ky);
    m_painter.restore();
}

void PageCanvas::drawPageNumber(int page, int pageCount, double size, const QColor& color)
{
    // A count lower than the page is raised to it: page 3 of a count of 0 reads "Page 3 of 3".
    const QString text = QStringLiteral("Page %1 of %2").arg(page).arg(std::max(pageCount, page));
    drawText(fit(text, false, size, m_width), 0, m_height - lineHeight(false, size), m_width, Qt::AlignHCenter, color);
}
