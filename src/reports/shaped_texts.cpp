/*
 * Shapes a text into glyph runs on first use and keeps them, with the line's width and height,
 * under its font and text. Both draw methods fetch the line through shaped, then place its runs:
 * drawAt at a given corner, drawIn at one worked out from the box.
 */
#include "reports/shaped_texts.h"

#include <QPainter>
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
    // The reference points into the hash, and adding another text may move its entries, so callers
    // use it before the next call.
    return *m_shaped.insert(key, shaped);
}

void ShapedTexts::drawAt(QPainter& painter, const QFont& font, const QString& text, const QPointF& topLeft)
{
    for (const QGlyphRun& run : shaped(font, text).runs)
        painter.drawGlyphRun(topLeft, run);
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
        painter.drawGlyphRun(QPointF(x, y), run);
}
