#include "pages/shaped_texts.h"

#include "pages/colour_bitmaps.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

const ShapedTexts::Shaped& ShapedTexts::shaped(const QFont& font, const QString& text)
{
    const QPair<QFont, QString> key(font, text);
    const auto found = m_shaped.constFind(key);
    if (found != m_shaped.constEnd())
        return *found;
    QTextLayout layout(text, font, m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();  // lays the line out: its sizes are known only after
    Shaped shaped;
    if (line.isValid()) {
        shaped.width = line.naturalTextWidth();
        shaped.height = line.height();
    }
    shaped.runs = layout.glyphRuns();
    return *m_shaped.insert(key, shaped);
}

void ShapedTexts::drawAt(QPainter& painter, const QFont& font, const QString& text, const QPointF& topLeft)
{
    for (const QGlyphRun& run : shaped(font, text).runs)
        drawRun(painter, topLeft, run);
}

void ShapedTexts::drawIn(QPainter& painter, const QFont& font, const QString& text, const QRectF& box,
                         Qt::Alignment align)
{
    const Shaped& line = shaped(font, text);
    double x = box.left();
    if (align & Qt::AlignHCenter)
        x = box.left() + (box.width() - line.width) / 2;
    else if (align & Qt::AlignRight)
        x = box.right() - line.width;
    double y = box.top();
    if (align & Qt::AlignVCenter)
        y = box.top() + (box.height() - line.height) / 2;
    else if (align & Qt::AlignBottom)
        y = box.bottom() - line.height;
    for (const QGlyphRun& run : line.runs)
        drawRun(painter, QPointF(x, y), run);
}

const ShapedTexts::Wrapped& ShapedTexts::wrapped(const QFont& font, const QString& text, double width, bool anywhere)
{
    const WrapKey key{font, text, width, anywhere};
    const auto found = m_wrapped.constFind(key);
    if (found != m_wrapped.constEnd())
        return *found;
    Wrapped wrapped;
    const QFontMetricsF metrics(font, m_device);
    if (text.isEmpty()) {
        wrapped.height = metrics.height();
        return *m_wrapped.insert(key, wrapped);
    }
    QString laid = text;
    laid.replace(QLatin1Char('\r'), QLatin1Char(' '));
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font, m_device);
    QTextOption option;
    option.setWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    layout.setTextOption(option);
    const double leading = metrics.leading();
    double height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 0.0));
        height += leading;
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
    }
    layout.endLayout();  // the lines' glyphs are known only after
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        wrapped.lines.append({line.glyphRuns(), line.naturalTextWidth()});
        wrapped.width = std::max(wrapped.width, line.naturalTextWidth());
    }
    wrapped.height = std::max(height, 0.0);
    return *m_wrapped.insert(key, wrapped);
}

void ShapedTexts::drawWrapped(QPainter& painter, const QFont& font, const QString& text, const QPointF& topLeft,
                              double width, bool anywhere, Qt::Alignment align)
{
    for (const Wrapped::Line& line : wrapped(font, text, width, anywhere).lines) {
        double x = topLeft.x();
        if (align & Qt::AlignHCenter)
            x += (width - line.width) / 2;
        else if (align & Qt::AlignRight)
            x += width - line.width;
        for (const QGlyphRun& run : line.runs)
            drawRun(painter, QPointF(x, topLeft.y()), run);
    }
}

ColourBitmaps* ShapedTexts::colourBitmaps(const QRawFont& font)
{
    // Asked for every run drawn: first by the font itself (its engine), then, once per
    // face and size, by the face, whose pictures serve every size.
    if (const auto known = m_colourOfFont.constFind(font); known != m_colourOfFont.constEnd())
        return *known;
    const QString face = font.familyName() + QLatin1Char('\n') + font.styleName();
    auto found = m_colourFonts.find(face);
    if (found == m_colourFonts.end()) {
        auto bitmaps = std::make_shared<ColourBitmaps>(font);
        found = m_colourFonts.insert(face, bitmaps->isEmpty() ? nullptr : bitmaps);
    }
    m_colourOfFont.insert(font, found->get());
    return found->get();
}

void ShapedTexts::drawRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run)
{
    const QRawFont font = run.rawFont();
    ColourBitmaps* bitmaps = colourBitmaps(font);
    if (!bitmaps) {
        painter.drawGlyphRun(origin, run);
        return;
    }
    // Pictures only. As text these glyphs would show as nothing, and once Qt's PDF
    // writer has embedded such a font it lays the font's glyphs out with wrong
    // advances in every later document of the process (emoji then overlap the text
    // after them); nor could a PDF reader give them back as text (the writer maps
    // glyphs to characters of the first plane only).
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const double em = font.pixelSize();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        const ColourBitmaps::Picture& picture = bitmaps->picture(glyphs[i]);
        if (picture.image.isNull())
            continue;
        const QPointF at = origin + positions[i];
        painter.drawImage(QRectF(at + picture.box.topLeft() * em, picture.box.size() * em), picture.image);
    }
}
