#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <memory>

class ColourBitmaps;
class QPainter;
class QPaintDevice;

// Single-line texts shaped into glyphs once and drawn as often as they are needed.
// A class's documents print the same few hundred texts (marks, grades, subject names,
// the figures of a chart's scale) on every page, and shaping a text costs more than
// writing it into a PDF, so each (face, text) is shaped once per document.
//
// Texts are shaped for the paint device given (its resolution sets the glyphs'
// advances). A one-line text is shaped without wrapping: a line break in it is drawn
// on the same line. A wrapped text (wrapped()) is broken into lines within a width,
// and the same layout both measures it and draws it, so a text measured to fit its
// box is drawn exactly so.
//
// Glyphs of a colour bitmap font (the emoji of Noto Color Emoji, which have no outline
// a PDF can show) are drawn as the glyph's own picture from the font (ColourBitmaps),
// decoded once per glyph and document, so the PDF holds each picture once however
// often it is drawn; such a font is never embedded as text (see drawRun). Glyphs of
// every other font are drawn as text.
//
// One object belongs to one document being drawn; it is not shared between threads.
class ShapedTexts {
public:
    explicit ShapedTexts(QPaintDevice* device) : m_device(device) {}

    struct Shaped {
        QList<QGlyphRun> runs;  // positions from the line's top-left corner
        double width = 0;       // device units
        double height = 0;      // the line's height, device units
    };
    const Shaped& shaped(const QFont& font, const QString& text);

    // A text broken into lines within a width: between words, or anywhere (a word
    // wider than the line is then broken too, between characters as a person counts
    // them). A line break in the text ("\n") starts a new line; "\r" is a space. Lines
    // follow each other as a paragraph sets them: the font's leading between them.
    struct Wrapped {
        struct Line {
            QList<QGlyphRun> runs;  // positions from the text's top-left corner
            double width = 0;       // the line's inked advance, device units
        };
        QList<Line> lines;
        double width = 0;   // the widest line, device units
        double height = 0;  // all lines, device units; one line's height for an empty text
    };
    const Wrapped& wrapped(const QFont& font, const QString& text, double width, bool anywhere);
    // Draws the wrapped text with its top-left corner at `topLeft` (device units),
    // each line set left, right or centred within `width`, in the painter's pen.
    void drawWrapped(QPainter& painter, const QFont& font, const QString& text, const QPointF& topLeft, double width,
                     bool anywhere, Qt::Alignment align);

    // Draws the text with its line's top-left corner at `topLeft` (device units), in
    // the painter's pen.
    void drawAt(QPainter& painter, const QFont& font, const QString& text, const QPointF& topLeft);
    // Draws the text aligned within `box` as QPainter::drawText(box, align, text) sets
    // one line: left, right or centred across; top, bottom or centred down.
    void drawIn(QPainter& painter, const QFont& font, const QString& text, const QRectF& box, Qt::Alignment align);

private:
    // Draws one run at `origin` (device units), a colour font's glyphs as pictures too.
    void drawRun(QPainter& painter, const QPointF& origin, const QGlyphRun& run);
    // The colour pictures of the run's font; nullptr for a font without them.
    ColourBitmaps* colourBitmaps(const QRawFont& font);

    struct WrapKey {
        QFont font;
        QString text;
        double width;
        bool anywhere;
        bool operator==(const WrapKey& other) const
        {
            return width == other.width && anywhere == other.anywhere && text == other.text && font == other.font;
        }
    };
    friend size_t qHash(const WrapKey& key, size_t seed)
    {
        return qHashMulti(seed, key.font, key.text, key.width, key.anywhere);
    }

    QPaintDevice* m_device;
    QHash<QPair<QFont, QString>, Shaped> m_shaped;
    QHash<WrapKey, Wrapped> m_wrapped;
    QHash<QString, std::shared_ptr<ColourBitmaps>> m_colourFonts;  // by family and style; null: none
    QHash<QRawFont, ColourBitmaps*> m_colourOfFont;                // the same, by font and size
};
