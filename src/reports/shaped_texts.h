#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

// Single-line texts shaped into glyphs once and drawn as often as they are needed.
// A class's documents print the same few hundred texts (marks, grades, subject names,
// the figures of a chart's scale) on every page, and shaping a text costs more than
// writing it into a PDF, so each (face, text) is shaped once per document.
//
// Texts are shaped for the paint device given (its resolution sets the glyphs'
// advances), without wrapping: a text with a line break is drawn on one line. One
// object belongs to one document being drawn; it is not shared between threads.
class ShapedTexts {
public:
    explicit ShapedTexts(QPaintDevice* device) : m_device(device) {}

    struct Shaped {
        QList<QGlyphRun> runs;  // positions from the line's top-left corner
        double width = 0;       // device units
        double height = 0;      // the line's height, device units
    };
    const Shaped& shaped(const QFont& font, const QString& text);

    // Draws the text with its line's top-left corner at `topLeft` (device units), in
    // the painter's pen.
    void drawAt(QPainter& painter, const QFont& font, const QString& text, const QPointF& topLeft);
    // Draws the text aligned within `box` as QPainter::drawText(box, align, text) sets
    // one line: left, right or centred across; top, bottom or centred down.
    void drawIn(QPainter& painter, const QFont& font, const QString& text, const QRectF& box, Qt::Alignment align);

private:
    QPaintDevice* m_device;
    QHash<QPair<QFont, QString>, Shaped> m_shaped;
};
