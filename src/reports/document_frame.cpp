/*
 * Runs a document's writePages() twice over one canvas, first with drawing off and then on, while
 * the helpers move the shared m_y and m_page; both passes must break pages alike, or the total
 * printed at the foot is wrong.
 */
#include "reports/paged_writer.h"

void PagedWriter::write()
{
    for (const bool drawing : {false, true}) {
        m_canvas.setDrawing(drawing);
        m_page = 1;
        m_y = 0;
        writePages();
        writeFooter();
        if (!drawing)
            m_pageCount = m_page;
    }
}

double PagedWriter::pageBottom() { return m_canvas.height() - m_canvas.lineHeight(false, kFooterSize) - 6; }

void PagedWriter::writeFooter() { m_canvas.drawPageNumber(m_page, m_pageCount, kFooterSize, kAddressColor); }

void PagedWriter::startPage()
{
    // The foot goes on before newPage(), while the canvas is still on the page that m_page counts.
    writeFooter();
    m_canvas.newPage();
    ++m_page;
    m_y = 0;
    const FittedText fitted = m_canvas.fitLines(loosePageLine(), true, 8, m_canvas.width(), 1);
    m_canvas.drawText(fitted, 0, m_y, m_canvas.width(), Qt::AlignHCenter, kHeadingColor);
    m_y += fitted.height + 8;
}

void PagedWriter::keep(double height)
{
    if (m_y + height > pageBottom())
        startPage();
}

void PagedWriter::centredLine(const QString& text, bool bold, double size, const QColor& color)
{
    const FittedText fitted = m_canvas.fitLines(text, bold, size, m_canvas.width(), 2);
    m_canvas.drawText(fitted, 0, m_y, m_canvas.width(), Qt::AlignHCenter, color);
    m_y += fitted.height;
}
