#pragma once

#include <QStyledItemDelegate>
#include <optional>

// Draws and edits the marks grid's cells. The editor is a frameless line edit that
// starts with the cell's text selected, so a typed key replaces it as in a
// spreadsheet. Keys that finish a cell commit the text, close the editor and ask the
// view to move: Enter or Return and Down one row down, Up one row up, Tab one
// subject right, Shift+Tab one subject left (moveRequested). Escape drops what was
// typed in the cell. Ctrl+V of a block of several cells (a tab or a line end in the
// clipboard's text) commits the cell and hands the block to the grid
// (pasteRequested); a single value is pasted into the cell's text as usual. An invalid cell
// (ClassSheetModel::InvalidRole) gets a red frame over its red background, so it also shows in the selection colour.
class MarkCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Move { Down, Up, Right, Left };

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void moveRequested(MarkCellDelegate::Move move);
    void pasteRequested();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};
