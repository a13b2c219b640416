/*
 * Runs a document's layout over a canvas, once or twice, and turns its pages. The static draw()
 * prepares the canvas and reports the outcome; write() resets the position and calls the
 * document's writePages(), which moves m_y down and breaks pages through keep() or startPage().
 * Because a numbered document is laid out twice, writePages() must break its pages identically in
 * both passes, or the printed page count is wrong.
 */
#include "pages/document_frame.h"

#include <QPagedPaintDevice>

DocumentResult DocumentFrame::draw(QPagedPaintDevice& device, const std::function<void(PageCanvas&)>& write)
{
    const std::optional<QString> family = PageCanvas::documentFamily();
    if (!family)
        return DocumentResult::failed(DocumentResult::Reason::FacesMissing);
    PageCanvas canvas(device, *family);
    if (!canvas.isActive())
        return DocumentResult::failed(DocumentResult::Reason::PrinterRefused);
    write(canvas);
    if (!canvas.finish())
        return DocumentResult::failed(DocumentResult::Reason::PrinterRefused);
    return DocumentResult::done();
}

void DocumentFrame::write()
{
    const std::vector<bool> passes = m_style.numbered ? std::vector<bool>{false, true} : std::vector<bool>{true};
    for (const bool drawing : passes) {
        m_canvas.setDrawing(drawing);
        // Each pass starts from the same state; a position left over from measuring would shift
        // the drawn pages.
        m_page = 1;
        m_y = 0;
        m_pageTop = 0;
        writePages();
        // startPage() numbers only the pages it ends, so the last page gets its number here.
        writeFooter();
        if (!drawing)
            m_pageCount = m_page;
    }
}

double DocumentFrame::pageBottom()
{
    if (!m_style.numbered)
        return m_canvas.height();
    // With a height of 800, a footer line of 10 and a gap of 4, content may reach 786.
    return m_canvas.height() - m_canvas.lineHeight(false, m_style.footerSize) - m_style.footerGap;
}

void DocumentFrame::writeFooter()
{
    if (m_style.numbered)
        m_canvas.drawPageNumber(m_page, m_pageCount, m_style.footerSize, DocumentStyle::quiet());
}

void DocumentFrame::startPage()
{
    // Must come before the page turns and m_page grows, as the number belongs to the page being
    // left.
    writeFooter();
    m_canvas.newPage();
    ++m_page;
    m_y = 0;
    const QString head = runningHead();
    if (!head.isEmpty()) {
        const FittedText fitted = m_canvas.fitLines(head, true, m_style.runningHeadSize, m_canvas.width(), 1);
        m_canvas.drawText(fitted, 0, m_y, m_canvas.width(), Qt::AlignHCenter, DocumentStyle::heading());
        m_y += fitted.height;
        if (m_style.runningHeadRule)
            m_canvas.drawLine(0, m_y + 2, m_canvas.width(), m_y + 2, 0.3, DocumentStyle::quiet());
        // The rule, 2 points under the text, lies within this gap: a gap of 6 leaves 4 points
        // below it.
        m_y += m_style.runningHeadGap;
    }
    m_pageTop = m_y;
}

void DocumentFrame::keep(double height)
{
    // A block that ends exactly at the bottom stays on the page.
    if (m_y + height > pageBottom())
        startPage();
}

// Does not check for room; a caller near the foot of a page needs keep() first.
void DocumentFrame::centredLine(const QString& text, bool bold, double size, const QColor& color)
{
    const FittedText fitted = m_canvas.fitLines(text, bold, size, m_canvas.width(), 2);
    m_canvas.drawText(fitted, 0, m_y, m_canvas.width(), Qt::AlignHCenter, color);
    m_y += fitted.height;
}

void DocumentFrame::writeLetterhead(const Letterhead& letterhead, const DocumentStyle::Letterhead& style)
{
    CentredLines lines(m_canvas);
    lines.addLetterhead(letterhead, style);
    m_y = lines.draw(m_y);
}

// Leaves m_y where it was, so the caller moves past the box itself.
void DocumentFrame::drawChart(const ChartPainter& chart, const QRectF& box, double textSize)
{
    const QFont font = m_canvas.documentFont(false, textSize);
    ShapedTexts* texts = &m_canvas.shapedTexts();
    m_canvas.paintIn(box, [&chart, &font, texts](QPainter& painter, const QRectF& area, double unit) {
        chart.draw(painter, area, font, unit, texts);
    });
}
