/*
 * Builds one card of a structure list and reports what the user presses as signals, leaving the
 * change itself to the tab that connected them. The constructor adds the parts from left to right
 * and leaves out those not asked for, so the move buttons exist only when `moves` is not None.
 * Buttons and keys share one path, since the shortcuts click the buttons. The static append then
 * ties a finished row to an item of the list, which carries the id.
 */
#include "screens/setup/structure_row.h"

#include "ui/line_icon.h"
#include "ui/theme.h"
#include "ui/widgets/circle_badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These buttons start without text, so the tip is also set as the accessible name; a screen reader
// would otherwise have nothing to read.
QToolButton* iconButton(LineIcon::Shape shape, const QColor& color, const QString& tip)
{
    auto* button = new QToolButton;
    button->setIcon(LineIcon::icon(shape, color, 20));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    Theme::apply(button, Theme::Style::RoundIconButton);
    return button;
}

}  // namespace

StructureRow::StructureRow(const QString& badge, const QString& title, const QString& subtitle, Moves moves,
                           QWidget* parent)
    : ListRow(parent), m_badge(badge), m_title(title)
{
    setObjectName(QStringLiteral("structureRow"));
    // Without this attribute a QWidget subclass does not paint a background set by a style sheet.
    setAttribute(Qt::WA_StyledBackground);
    Theme::apply(this, Theme::Style::Card);
    setAccessibleName(title.isEmpty() ? badge : title);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 8, 8, 8);
    layout->setSpacing(14);
    layout->addWidget(new CircleBadge(badge, Theme::accentLight(), Theme::accent(), 38));

    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    if (!title.isEmpty()) {
        auto* titleLabel = new QLabel(title);
        Theme::apply(titleLabel, Theme::Style::ItemTitle);
        text->addWidget(titleLabel);
    }
    if (!subtitle.isEmpty()) {
        auto* second = new QLabel(subtitle);
        Theme::apply(second, Theme::Style::Note);
        text->addWidget(second);
    }
    // The stretch of 1 lets the text column take the spare width, which keeps the buttons at the
    // right even when title and subtitle are both empty.
    layout->addLayout(text, 1);

    QToolButton* edit = iconButton(LineIcon::Shape::Pencil, Theme::accent(), tr("Edit"));
    QToolButton* remove = iconButton(LineIcon::Shape::Bin, Theme::danger(), tr("Delete"));
    connect(edit, &QToolButton::clicked, this, &StructureRow::editRequested);
    connect(remove, &QToolButton::clicked, this, &StructureRow::deleteRequested);
    layout->addWidget(edit);
    layout->addWidget(remove);
    // With Moves::None both pointers stay null; setMoveEnabled checks for that, and callers of
    // moveButton must too.
    if (moves != Moves::None) {
        const bool labelled = moves == Moves::Labelled;
        m_moveUp = iconButton(LineIcon::Shape::ChevronUp, Theme::accent(), labelled ? tr("Move Up") : tr("Move up"));
        m_moveDown =
            iconButton(LineIcon::Shape::ChevronDown, Theme::accent(), labelled ? tr("Move Down") : tr("Move down"));
        if (labelled) {
            // The label greys with the arrow when the row cannot move that way.
            for (QToolButton* button : {m_moveUp, m_moveDown}) {
                // The label is taken from the accessible name that iconButton set, so the two
                // match. The tooltip is emptied further down because it would only repeat the
                // label.
                button->setText(button->accessibleName());
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                button->setToolTip(QString());
                Theme::apply(button, Theme::Style::RoundIconButton);
            }
        }
        connect(m_moveUp, &QToolButton::clicked, this, &StructureRow::moveUpRequested);
        connect(m_moveDown, &QToolButton::clicked, this, &StructureRow::moveDownRequested);
        layout->addWidget(m_moveUp);
        layout->addWidget(m_moveDown);
        // The keys work wherever the focus is in the row, the buttons included.
        auto* up = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this);
        auto* down = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), this);
        // The default context is the whole window, where several rows with the same keys would
        // make them ambiguous and activated would not fire. This context limits each pair to the
        // row holding the focus.
        up->setContext(Qt::WidgetWithChildrenShortcut);
        down->setContext(Qt::WidgetWithChildrenShortcut);
        // click() does nothing on a disabled button, so Alt+Up on a first row whose up button is
        // disabled emits no move.
        connect(up, &QShortcut::activated, m_moveUp, &QToolButton::click);
        connect(down, &QShortcut::activated, m_moveDown, &QToolButton::click);
    }
    // The handle is only a sign with a cursor and a tooltip; the dragging is done by the list,
    // which SubjectsTab sets to InternalMove.
    if (moves == Moves::Dragged) {
        auto* handle = new QLabel;
        handle->setPixmap(LineIcon::icon(LineIcon::Shape::DragHandle, Theme::grey(), 20).pixmap(20, 20));
        handle->setToolTip(tr("Drag to reorder"));
        handle->setAccessibleName(tr("Drag to reorder"));
        handle->setCursor(Qt::OpenHandCursor);
        handle->setContentsMargins(4, 0, 6, 0);
        layout->addWidget(handle);
    }
}

void StructureRow::setMoveEnabled(bool up, bool down)
{
    if (m_moveUp)
        m_moveUp->setEnabled(up);
    if (m_moveDown)
        m_moveDown->setEnabled(down);
}

StructureRow* StructureRow::append(QListWidget* list, qint64 id, const QString& dragText, StructureRow* row)
{
    // Passing the list to the constructor appends the item at once, and it must be in the list
    // before setItemWidget can place a row on it.
    auto* item = new QListWidgetItem(dragText, list);
    item->setData(Qt::UserRole, id);
    // The item does not measure the widget laid over it, so the height is given here: a row asking
    // for 54 pixels gets 58. The width of 0 leaves the width to the list. The hint is taken once
    // and does not follow later changes of the row.
    item->setSizeHint(QSize(0, row->sizeHint().height() + 4));
    // The row widget covers the item; the item's own text is what a drag shows.
    list->setItemWidget(item, row);
    return row;
}
