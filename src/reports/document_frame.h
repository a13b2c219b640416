#pragma once

#include "reports/page_canvas.h"

#include <QColor>
#include <QString>

// The frame of a flowing document of several pages (a transcript, an exam analysis):
// laid out once without drawing to learn the page count, then drawn, with "Page k of
// n" at the foot of every page and, at the top of every page after the first, one
// line saying what the page belongs to. A document draws its content in writePages()
// from the top of page 1, calling startPage() wherever a page is to end.
class PagedWriter {
public:
    explicit PagedWriter(PageCanvas& canvas) : m_canvas(canvas) {}
    virtual ~PagedWriter() = default;
    PagedWriter(const PagedWriter&) = delete;
    PagedWriter& operator=(const PagedWriter&) = delete;

    // Both passes of the document.
    void write();

protected:
    // The content, from the top of page 1 (m_y 0).
    virtual void writePages() = 0;
    // The line at the top of a page after the first ("Asha Juma  |  No. 12  |  ...").
    virtual QString loosePageLine() const = 0;

    // The lowest y the content may reach on a page: above the page number.
    double pageBottom();
    // Ends the page (its number at the foot) and starts the next under its loose line.
    void startPage();
    // Starts a page when `height` points would not fit on this one.
    void keep(double height);
    // A line centred across the page, at most two lines, cut with "…" beyond.
    void centredLine(const QString& text, bool bold, double size, const QColor& color = Qt::black);

    static inline const QColor kHeadingColor = QColor(0x26, 0x32, 0x38);
    static inline const QColor kAddressColor = QColor(0x61, 0x61, 0x61);
    static constexpr double kFooterSize = 7;

    PageCanvas& m_canvas;
    double m_y = 0;
    int m_page = 1;
    int m_pageCount = 0;

private:
    void writeFooter();
};
