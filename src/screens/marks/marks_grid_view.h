#pragma once

#include "screens/marks/mark_cell_delegate.h"

#include <QTableView>
#include <algorithm>

// A sheet grid's table (the marks, the remarks), with a spreadsheet's keys. The
// current cell only ever stands on a column to type in: the computed columns after
// them (the marks' Total, Average and Grade) are shown but never entered. Typing a
// key starts editing the current cell with that key; Enter moves one row down and
// Tab one column right (on to the next row's first column after the last),
// Shift+Tab back, arrow keys move; the same keys
// finish an edit in progress (MarkCellDelegate). Delete or Backspace empties the
// selected cells; Ctrl+V emits pasteRequested, for the grid to fill cells from the
// current one.
class MarksGridView : public QTableView {
    Q_OBJECT
public:
    explicit MarksGridView(QWidget* parent = nullptr);

    // Moves the current cell one step, as the keys do; stays put at an edge.
    void moveCurrent(MarkCellDelegate::Move move);
    // The number of columns to type in: the model's columns less the fixed ones at its
    // end (a sheet's computed columns).
    int subjectColumns() const;
    // How many columns at the model's end are shown but never entered.
    void setFixedColumns(int count) { m_fixedColumns = count; }
    // Commits and closes an editor still open on the current cell, as leaving the cell does.
    void finishEditing();

signals:
    void pasteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void clearSelectedCells();

    int m_fixedColumns;
};
