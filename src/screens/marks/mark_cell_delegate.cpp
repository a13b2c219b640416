/*
 * Builds the line edit for a cell, frames cells the model marks invalid, and turns key presses in
 * the open editor into signals. A finishing key or a pasted block follows the same path: commit,
 * close, then the request to the view, so the receiver acts on a model that already has the typed
 * text. Other keys go on to Qt's own delegate handling.
 */
#include "screens/marks/mark_cell_delegate.h"

#include "screens/marks/class_sheet_model.h"
#include "ui/theme.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

QWidget* MarkCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // The text is not set here: Qt's base delegate fills the editor and reads it back through the
    // line edit's user property, its text.
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // Marks are centred, remarks read from the left: as the cell shows its text.
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    editor->setAlignment(alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignCenter);
    editor->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal, Qt::ToolTipRole).toString());
    return editor;
}

void MarkCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(ClassSheetModel::InvalidRole).toBool())
        return;
    painter->save();
    painter->setPen(QPen(Theme::danger(), 2));
    painter->setBrush(Qt::NoBrush);
    // A pen 2 wide paints 1 to each side of its line, so moving the line in by 1 keeps the stroke
    // inside the cell: for a cell 100 wide the right edge runs at 99 and covers 98 to 100.
    painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

bool MarkCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            const QString text = QApplication::clipboard()->text();
            if (text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) ||
                text.contains(QLatin1Char('\r'))) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                emit pasteRequested();
                return true;
            }
        }
        // Stays empty for other keys, Escape and the paste of a single value among them, which
        // then reach the base class at the end.
        std::optional<Move> move;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            move = Move::Down;
            break;
        case Qt::Key_Up:
            move = Move::Up;
            break;
        case Qt::Key_Tab:
            move = Move::Right;
            break;
        // Qt reports Shift+Tab as this key of its own, not as Key_Tab with a modifier.
        case Qt::Key_Backtab:
            move = Move::Left;
            break;
        default:
            break;
        }
        if (move) {
            // Committed at once rather than on the queued path Qt takes for Return,
            // so the move always starts from a cell that holds what was typed.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit moveRequested(*move);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
