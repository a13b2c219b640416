#pragma once

#include "pages/document_style.h"
#include "pages/shaped_texts.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPair>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;

// A text laid out to fit a width: the size it is drawn at, whether it breaks inside
// words, and the space it takes, all in points.
struct FittedText {
    QString text;
    bool bold = false;
    double size = 0;
    bool breakAnywhere = false;
    double width = 0;
    double height = 0;
};

// Draws the documents on any paged device (a PDF writer, a printer) in points,
// measured from the top-left corner of the printable area of the device's page
// layout. Text is set in the embedded Nunito faces; a text that is too wide for its
// box wraps between words, shrinks when a single word is still too wide (never below
// 60 % of its size) and only then breaks inside words, so no letter leaves its box.
class PageCanvas {
public:
    // Registers the embedded faces and gives their family name; no value when the
    // regular or the bold Nunito face cannot be obtained (no document can be built).
    static std::optional<QString> documentFamily();

    // Starts painting on the device; isActive() is false when the device refuses.
    PageCanvas(QPagedPaintDevice& device, const QString& family);
    ~PageCanvas();
    PageCanvas(const PageCanvas&) = delete;
    PageCanvas& operator=(const PageCanvas&) = delete;

    bool isActive() const;
    // Ends painting; false when the device reported a failure.
    bool finish();

    double width() const { return m_width; }    // printable width, points
    double height() const { return m_height; }  // printable height, points
    void newPage();

    // With drawing off, every draw call and newPage() is skipped while measuring works
    // as usual: a document is laid out once without drawing to learn its page count
    // ("Page k of n"), then drawn. On by default.
    void setDrawing(bool drawing) { m_drawing = drawing; }
    bool isDrawing() const { return m_drawing; }

    double lineHeight(bool bold, double size);
    double textWidth(const QString& text, bool bold, double size);
    // Lays the text out within `maxWidth` points by the rule above.
    FittedText fit(const QString& text, bool bold, double size, double maxWidth);
    // The same, but never more than `maxLines` lines: a longer text is cut and ends in
    // "…", so a heading of any length leaves the page to the table under it. With
    // wholeWords the cut falls after the last whole word that fits (inside a word
    // only when not even the first word fits).
    FittedText fitLines(const QString& text, bool bold, double size, double maxWidth, int maxLines,
                        bool wholeWords = false);
    // The whole text within `maxWidth` and `maxHeight` points: at `size` when it fits,
    // else at the largest size a quarter point at a time smaller, down to `smallest`,
    // at which it does, wrapping between words, and inside a word only when one is
    // wider than the line. No value when it does not fit even at `smallest`.
    std::optional<FittedText> fitShrinking(const QString& text, bool bold, double size, double smallest,
                                           double maxWidth, double maxHeight);
    // The height of that many lines as a wrapped text sets them, leading included.
    double linesHeight(bool bold, double size, int lines);

    // Draws fitted text in the box of `width` starting at (x, y), aligned left or centred.
    void drawText(const FittedText& text, double x, double y, double width, Qt::Alignment align,
                  const QColor& color = DocumentStyle::ink());
    // One line of text with its top-left corner at (x, y).
    void drawRun(const QString& text, bool bold, double size, double x, double y,
                 const QColor& color = DocumentStyle::ink());
    void drawLine(double x1, double y1, double x2, double y2, double lineWidth,
                  const QColor& color = DocumentStyle::ink());
    void drawFrame(const QRectF& rect, double lineWidth);
    // "Page k of n" centred on the last line of the page at `size` points; n is at
    // least k (a first, measuring pass does not know n yet).
    void drawPageNumber(int page, int pageCount, double size, const QColor& color);
    void fillRect(const QRectF& rect, const QColor& color);
    // Hands the canvas's painter to `paint` for the box (points), with the box in the
    // device's units and the device's units per point, for drawings of their own (the
    // trend chart); skipped while drawing is off. The painter's state is kept around it.
    void paintIn(const QRectF& box, const std::function<void(QPainter&, const QRectF&, double)>& paint);
    // The document face at this size, as the canvas sets its texts.
    QFont documentFont(bool bold, double size) { return font(bold, size); }
    // The canvas's shaped texts, for drawings of their own in paintIn() to set their
    // texts as cheaply as the canvas does.
    ShapedTexts& shapedTexts() { return m_shaped; }

private:
    QFont font(bool bold, double size);
    const QFontMetricsF& metrics(bool bold, double size);
    QRectF toDevice(const QRectF& rect) const;
    // Sets the width and height of the fitted text as it wraps within `maxWidth`.
    void measure(FittedText& fitted, double maxWidth);

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    QString m_family;
    double m_kx = 1;  // device units per point, across
    double m_ky = 1;  // device units per point, down
    double m_width = 0;
    double m_height = 0;
    bool m_drawing = true;
    QHash<quint64, std::shared_ptr<QFontMetricsF>> m_metrics;
    QHash<quint64, QFont> m_fonts;
    // The one-line texts, shaped once per document (ShapedTexts).
    ShapedTexts m_shaped;
    void drawShaped(const QString& text, bool bold, double size, double x, double y);
    // Widths already measured, by face and text: a class's documents measure the same
    // few hundred texts (marks, grades, names of subjects) on every page.
    QHash<QPair<quint64, QString>, double> m_widths;
};
