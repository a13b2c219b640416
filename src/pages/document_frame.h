#pragma once

#include "pages/centred_lines.h"
#include "pages/chart_painter.h"
#include "pages/document_result.h"
#include "pages/document_style.h"
#include "pages/letterhead.h"
#include "pages/page_canvas.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QPagedPaintDevice;

// The frame every document is drawn in: the page and its turning, the school's
// letterhead, the line at the top of every page after the first saying what the page
// belongs to (so a loose page can be put back), "Page k of n" at the foot of every
// page, and what became of the drawing (DocumentResult). A numbered document is laid
// out once without drawing to learn the page count, then drawn. A document writes its
// content only, in writePages(), from the top of page 1, calling startPage() wherever
// a page is to end.
class DocumentFrame {
public:
    DocumentFrame(PageCanvas& canvas, const DocumentStyle::Frame& style) : m_canvas(canvas), m_style(style) {}
    virtual ~DocumentFrame() = default;
    DocumentFrame(const DocumentFrame&) = delete;
    DocumentFrame& operator=(const DocumentFrame&) = delete;

    // Draws one document on the device, which must not be painted on yet: a canvas in
    // the document faces handed to `write` (which makes the document's frame and calls
    // write() on it), then finished. FacesMissing when the faces cannot be obtained,
    // PrinterRefused when the device refuses to paint or reports a failure at the end
    // (a printer's screen tells its reasons apart: PrintedDocument).
    static DocumentResult draw(QPagedPaintDevice& device, const std::function<void(PageCanvas&)>& write);

    // Every pass of the document: two when its pages are numbered, else one.
    void write();

protected:
    // The content, from the top of page 1 (m_y 0).
    virtual void writePages() = 0;
    // The line at the top of a page after the first ("Asha Juma  |  No. 12  |  ...");
    // none when empty.
    virtual QString runningHead() const { return {}; }

    // The lowest y the content may reach on a page: above the page number.
    double pageBottom();
    // Ends the page (its number at the foot) and starts the next under its running head.
    void startPage();
    // Starts a page when `height` points would not fit on this one.
    void keep(double height);
    // A line centred across the page, at most two lines, cut with "…" beyond.
    void centredLine(const QString& text, bool bold, double size, const QColor& color = DocumentStyle::ink());
    // The school's heading, centred from m_y.
    void writeLetterhead(const Letterhead& letterhead, const DocumentStyle::Letterhead& style);
    // The chart in the box (points), its texts in the document face at `textSize`.
    void drawChart(const ChartPainter& chart, const QRectF& box, double textSize);

    PageCanvas& m_canvas;
    double m_y = 0;
    double m_pageTop = 0;  // where the content of the current page starts, under its running head
    int m_page = 1;        // counted from 1 over the whole document
    int m_pageCount = 0;   // known after the first, measuring pass

private:
    void writeFooter();

    DocumentStyle::Frame m_style;
};
