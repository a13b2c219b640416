#pragma once

#include <QStyledItemDelegate>

// Paints one pupil of a PupilListModel as a card: the number in a filled circle,
// the full name, the second line, and at the right either the edit (pencil) and
// red delete (bin) controls, or a plain arrow. No widget is made per row, so long
// lists scroll smoothly.
//
// With controls, a click on the pencil emits editRequested and on the bin
// deleteRequested; the hovered control shows its name ("Edit", "Delete") as a tooltip.
// The circle is the accent colour, or, with markColours, green for a pupil with
// marks and orange for one without.
class PupilCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Trailing { EditAndDelete, Arrow };
    PupilCardDelegate(Trailing trailing, bool markColours, QObject* parent = nullptr);

    // Where the controls of the card painted in `itemRect` lie (view coordinates).
    static QRect editRect(const QRect& itemRect);
    static QRect deleteRect(const QRect& itemRect);
    // The style of a list of cards: page background, side padding, a slim scroll bar.
    static QString listStyleSheet(int bottomPadding);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void editRequested(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);

private:
    static QRect cardRect(const QRect& itemRect);
    Trailing m_trailing;
    bool m_markColours;
};
