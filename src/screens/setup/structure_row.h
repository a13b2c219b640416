#pragma once

#include "ui/widgets/list_row.h"

class QListWidget;
class QToolButton;

// One row of a structure list: a circle with a short text at the left, an optional
// title and second line, and at the right an edit (pencil) button and a red delete
// (bin) button. A row that can be reordered also has two buttons that move it one
// place, up and down: "Move Up" and "Move Down" showing their names beside their
// arrows (Moves::Labelled), or the arrows alone named "Move up" and "Move down" with a
// drag-handle icon after them (Moves::Dragged, for a list whose rows are dragged too).
// Alt+Up and Alt+Down anywhere in the row do what the two buttons do, and Tab reaches
// both. The row's accessible name is its title, or the circle's text when there is no
// title; a button with a label is named by it, an icon button by its tooltip.
class StructureRow : public ListRow {
    Q_OBJECT
public:
    enum class Moves { None, Labelled, Dragged };

    StructureRow(const QString& badge, const QString& title, const QString& subtitle, Moves moves,
                 QWidget* parent = nullptr);

    QString badgeText() const { return m_badge; }
    QString title() const { return m_title; }
    // Enables "Move up" (not on the first row) and "Move down" (not on the last).
    void setMoveEnabled(bool up, bool down);
    // The button that moves the row up or down; nullptr on a row that cannot be reordered.
    QToolButton* moveButton(bool up) const { return up ? m_moveUp : m_moveDown; }

    // Appends a row to the list; `id` is kept in the item (Qt::UserRole) and `dragText`
    // is what a dragged row shows.
    static StructureRow* append(QListWidget* list, qint64 id, const QString& dragText, StructureRow* row);

signals:
    void editRequested();
    void deleteRequested();
    void moveUpRequested();
    void moveDownRequested();

private:
    QString m_badge;
    QString m_title;
    QToolButton* m_moveUp = nullptr;
    QToolButton* m_moveDown = nullptr;
};
