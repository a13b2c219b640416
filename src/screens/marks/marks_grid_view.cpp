/*
 * A table for fast typing that keeps the current cell within the columns that can be edited. These
 * come first, and the last m_fixedColumns columns hold figures; subjectColumns marks the border,
 * and movement, mouse and clearing all go by it. Keys pressed in an open editor arrive as signals
 * of the delegate, keys pressed on the table through keyPressEvent, and both end in moveCurrent or
 * pasteRequested. The view only announces a paste; whoever is connected carries it out.
 */
#include "screens/marks/marks_grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

MarksGridView::MarksGridView(QWidget* parent) : QTableView(parent), m_fixedColumns(0)
{
    auto* delegate = new MarkCellDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &MarkCellDelegate::moveRequested, this, &MarksGridView::moveCurrent);
    connect(delegate, &MarkCellDelegate::pasteRequested, this, &MarksGridView::pasteRequested);
    // Typing on a cell, a double click or the platform's edit key opens the editor; merely moving
    // to a cell does not.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Keeps Tab from passing the focus to the next widget, so that it arrives in keyPressEvent.
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

// With 9 columns of which 3 are fixed this gives 6, so columns 0 to 5 can be edited. It is 0
// without a model and never negative.
int MarksGridView::subjectColumns() const { return model() ? std::max(0, model()->columnCount() - m_fixedColumns) : 0; }

// Text in an open editor is not in the model yet, so this has to run before the model is read for
// a save. The commit comes first because closing gives up the editor; NoHint keeps the current
// cell where it is.
void MarksGridView::finishEditing()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void MarksGridView::moveCurrent(MarkCellDelegate::Move move)
{
    if (!model() || subjectColumns() == 0 || model()->rowCount() == 0)
        return;
    const QModelIndex current = currentIndex();
    int row = current.isValid() ? current.row() : 0;
    // A current cell among the figures is first pulled back to the last subject, so each move
    // starts from a column that can be edited.
    int column = current.isValid() ? std::min(current.column(), subjectColumns() - 1) : 0;
    const int lastRow = model()->rowCount() - 1;
    const int lastColumn = subjectColumns() - 1;
    switch (move) {
    case MarkCellDelegate::Move::Down:
        row = std::min(row + 1, lastRow);
        break;
    case MarkCellDelegate::Move::Up:
        row = std::max(row - 1, 0);
        break;
    // With 6 subjects, Right from row 2, column 5 goes to row 3, column 0. In the last row it
    // stays put.
    case MarkCellDelegate::Move::Right:
        // Past the last subject the row is done: on to the next pupil's first subject.
        if (column < lastColumn)
            ++column;
        else if (row < lastRow)
            ++row, column = 0;
        break;
    // The mirror of Right: from column 0 to the last subject of the pupil above, and no further
    // than the first cell.
    case MarkCellDelegate::Move::Left:
        if (column > 0)
            --column;
        else if (row > 0)
            --row, column = lastColumn;
        break;
    }
    const QModelIndex target = model()->index(row, column);
    setCurrentIndex(target);
    scrollTo(target);
}

// The base class uses this for arrows, Home, End and paging. A target among the figures is
// replaced by the last subject of the same row: with 6 subjects, column 8 becomes column 5.
QModelIndex MarksGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex moved = QTableView::moveCursor(action, modifiers);
    if (!moved.isValid() || subjectColumns() == 0 || moved.column() < subjectColumns())
        return moved;
    return model()->index(moved.row(), subjectColumns() - 1);
}

void MarksGridView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        emit pasteRequested();
        return;
    }
    // These keys are taken before the base class sees them, since it would give them its own
    // meaning. Anything else goes on to it, including the typed characters that open an editor.
    if (state() != QAbstractItemView::EditingState) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            moveCurrent(MarkCellDelegate::Move::Down);
            return;
        case Qt::Key_Tab:
            moveCurrent(MarkCellDelegate::Move::Right);
            return;
        case Qt::Key_Backtab:
            moveCurrent(MarkCellDelegate::Move::Left);
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            clearSelectedCells();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void MarksGridView::mousePressEvent(QMouseEvent* event)
{
    // The figures follow the marks; there is nothing to enter there.
    const QModelIndex index = indexAt(event->position().toPoint());
    // Skipping the base class leaves the current cell and the selection alone, so the focus has to
    // be taken by hand.
    if (index.isValid() && index.column() >= subjectColumns()) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTableView::mousePressEvent(event);
}

// Works on the selection, or on the current cell if nothing is selected. A selection can reach
// into the figures, so each cell's column is checked before an empty text is written.
void MarksGridView::clearSelectedCells()
{
    QModelIndexList cells = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (cells.isEmpty() && currentIndex().isValid())
        cells.append(currentIndex());
    for (const QModelIndex& cell : cells) {
        if (cell.column() < subjectColumns())
            model()->setData(cell, QString());
    }
}
