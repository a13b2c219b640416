#pragma once

#include <QWidget>

class QListWidget;

// One row of a structure list: a circle with a short text at the left, an optional
// title and second line, and at the right an edit (pencil) button, a red delete
// (bin) button and, for rows that can be dragged, a drag-handle icon. The row's
// accessible name is its title, or the circle's text when there is no title.
class StructureRow : public QWidget {
    Q_OBJECT
public:
    StructureRow(const QString& badge, const QString& title, const QString& subtitle, bool draggable,
                 QWidget* parent = nullptr);

    QString badgeText() const { return m_badge; }
    QString title() const { return m_title; }

    // Appends a row to the list; `id` is kept in the item (Qt::UserRole) and `dragText`
    // is what a dragged row shows.
    static StructureRow* append(QListWidget* list, qint64 id, const QString& dragText, StructureRow* row);

signals:
    void editRequested();
    void deleteRequested();

private:
    QString m_badge;
    QString m_title;
};
