/*
 * Turns column weights into x positions, measures rows against them and paints the rows on a
 * PageCanvas. layout() fits each cell's text and fixes the row's height; draw() and drawPaged()
 * then place everything from those stored heights. A laid row points back to its GridRow for the
 * fill and spans, so that GridRow must stay alive and in place until the row is drawn.
 */
#include "pages/grid_table.h"

#include <numeric>

GridTable::GridTable(PageCanvas& canvas, const std::vector<double>& weights, double width, double padX, double padY,
                     double lineWidth)
    : m_canvas(canvas), m_width(width), m_padX(padX), m_padY(padY), m_lineWidth(lineWidth)
{
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    // Running sum of the shares: weights 1, 2, 1 over 200 points give the edges 0, 50, 150, 200,
    // one more than there are columns. The weights must not add up to zero, as each is divided by
    // their total.
    double edge = 0;
    m_edges.push_back(0);
    for (double weight : weights) {
        edge += weight / total * width;
        m_edges.push_back(edge);
    }
}

double GridTable::cellWidth(int column, int span) const
{
    // A span running past the last column ends at the table's right edge.
    const int last = std::min<int>(column + span, int(m_edges.size()) - 1);
    return m_edges[last] - m_edges[column];
}

GridTable::LaidRow GridTable::layout(const GridRow& row) const
{
    LaidRow laid;
    laid.row = &row;
    double tallest = 0;
    int column = 0;
    for (const GridCell& cell : row.cells) {
        // A cell narrower than its padding still gets 1 point, so fit() is not given a zero or
        // negative width.
        const double inner = std::max(cellWidth(column, cell.span) - 2 * m_padX, 1.0);
        FittedText text = m_canvas.fit(cell.text, cell.bold, cell.size, inner);
        if (cell.text.isEmpty())
            text.height = m_canvas.lineHeight(cell.bold, cell.size);
        tallest = std::max(tallest, text.height);
        laid.texts.push_back(text);
        column += cell.span;
    }
    laid.height = tallest + 2 * m_padY;
    return laid;
}

double GridTable::draw(const std::vector<LaidRow>& rows, double x, double y) const
{
    // Fills and texts first, so the grid lies on top of every fill.
    double top = y;
    for (const LaidRow& laid : rows) {
        if (laid.row->fill.isValid())
            m_canvas.fillRect(QRectF(x, top, m_width, laid.height), laid.row->fill);
        int column = 0;
        for (size_t i = 0; i < laid.row->cells.size(); ++i) {
            const GridCell& cell = laid.row->cells[i];
            const FittedText& text = laid.texts[i];
            const double cellX = x + m_edges[column];
            const double w = cellWidth(column, cell.span);
            const double textY = top + (laid.height - text.height) / 2;
            m_canvas.drawText(text, cellX + m_padX, textY, w - 2 * m_padX,
                              cell.centred ? Qt::AlignHCenter : Qt::AlignLeft);
            column += cell.span;
        }
        top += laid.height;
    }
    const double bottom = top;

    // Horizontal lines at every row boundary.
    top = y;
    m_canvas.drawLine(x, top, x + m_width, top, m_lineWidth);
    for (const LaidRow& laid : rows) {
        top += laid.height;
        m_canvas.drawLine(x, top, x + m_width, top, m_lineWidth);
    }

    // Vertical lines, one stroke over each run of rows not joined across that boundary.
    const int columns = int(m_edges.size()) - 1;
    for (int boundary = 0; boundary <= columns; ++boundary) {
        double runTop = y;
        double rowTop = y;
        bool inRun = false;
        for (const LaidRow& laid : rows) {
            bool joined = false;
            int column = 0;
            for (const GridCell& cell : laid.row->cells) {
                // Strict on both sides: a cell at column 1 with span 2 hides boundary 2 but keeps
                // its own borders, 1 and 3.
                if (boundary > column && boundary < column + cell.span)
                    joined = true;
                column += cell.span;
            }
            if (joined && inRun) {
                m_canvas.drawLine(x + m_edges[boundary], runTop, x + m_edges[boundary], rowTop, m_lineWidth);
                inRun = false;
            } else if (!joined && !inRun) {
                runTop = rowTop;
                inRun = true;
            }
            rowTop += laid.height;
        }
        // A run that reaches the last row is still open here, and rowTop is now the table's
        // bottom.
        if (inRun)
            m_canvas.drawLine(x + m_edges[boundary], runTop, x + m_edges[boundary], rowTop, m_lineWidth);
    }
    return bottom;
}

double GridTable::drawPaged(const LaidRow& heading, const std::vector<LaidRow>& rows, double x, double y, double bottom,
                            const std::function<double()>& nextPage) const
{
    size_t next = 0;
    while (next < rows.size()) {
        std::vector<LaidRow> segment{heading};
        double end = y + heading.height;
        // The first row is taken untested. With y 100, a heading of 20, rows of 30 and bottom 200,
        // rows end at 150 and 180; the next would end at 210, so it waits.
        do {
            segment.push_back(rows[next]);
            end += rows[next].height;
            ++next;
        } while (next < rows.size() && end + rows[next].height <= bottom);
        y = draw(segment, x, y);
        // The last row starts no further page. Without rows not even the heading is drawn, and y
        // comes back unchanged.
        if (next < rows.size())
            y = nextPage();
    }
    return y;
}
