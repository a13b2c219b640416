#pragma once

#include "pages/page_canvas.h"

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

// One cell of a GridTable row. `span` columns are joined into one cell (no inner line).
struct GridCell {
    QString text;
    bool bold = false;
    double size = 9;  // points
    bool centred = true;
    int span = 1;
};

struct GridRow {
    std::vector<GridCell> cells;  // spans add up to the number of columns
    QColor fill;                  // invalid: no fill
};

// A table whose columns share a given width in proportion to their weights, with a
// full grid of one line width. Every cell keeps its text inside its borders (the
// canvas wraps or shrinks it); a row is as tall as its tallest cell plus the padding.
// Rows are laid out first so the documents can decide where a page ends.
class GridTable {
public:
    struct LaidRow {
        const GridRow* row = nullptr;
        std::vector<FittedText> texts;
        double height = 0;  // points, padding included
    };

    // `weights` must not be empty; padding and line width in points.
    GridTable(PageCanvas& canvas, const std::vector<double>& weights, double width, double padX, double padY,
              double lineWidth);

    LaidRow layout(const GridRow& row) const;
    // Draws the rows one under the other from (x, y) with fills, texts and grid, and
    // returns the y of the bottom line.
    double draw(const std::vector<LaidRow>& rows, double x, double y) const;
    // Draws the rows from (x, y) under the heading row, as many on a page as end at or
    // above `bottom` (at least one, so an oversized row cannot stall the table); before
    // each further page `nextPage` starts it and gives the y to continue at, where the
    // heading row is drawn again. Returns the y of the last bottom line.
    double drawPaged(const LaidRow& heading, const std::vector<LaidRow>& rows, double x, double y, double bottom,
                     const std::function<double()>& nextPage) const;
    double width() const { return m_width; }

private:
    double cellWidth(int column, int span) const;

    PageCanvas& m_canvas;
    std::vector<double> m_edges;  // column boundaries from 0 to width
    double m_width;
    double m_padX;
    double m_padY;
    double m_lineWidth;
};
