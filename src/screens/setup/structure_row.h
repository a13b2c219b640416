#pragma once

#include "ui/list_row.h"

class QListWidget;
class QToolButton;

// One row of a structure list: a circle with a short text at the left, an optional
// title and second line, and at the right an edit (pencil) button and a red delete
// (bin) button. A row that can be reordered also has "Move up" and "Move down"
// buttons and a drag-handle icon; Alt+Up and Alt+Down anywhere in the row do what
// the two buttons do. The row's accessible name is its title, or the circle's text
// when there is no title; every button is named by its tooltip.
class StructureRow : public ListRow {
    Q_OBJECT
public:
    StructureRow(const QString& badge, const QString& title, const QString& subtitle, bool draggable,
                 QWidget* parent = nullptr);

    QString badgeText() const { return m_badge; }
    QString title() const { return m_title; }
    // Enables "Move up" (not on the first row) and "Move down" (not on the last).
    void setMoveEnabled(bool up, bool down);
    // The "Move up" or "Move down" button; nullptr on a row that cannot be reordered.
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
