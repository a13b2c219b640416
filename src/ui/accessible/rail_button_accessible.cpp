/*
 * Presents a RailButton as a page tab: its checked state is reported as selected, and the press
 * action goes through click(), so it has the same effect as a user's click.
 */
#include "ui/accessible/rail_button_accessible.h"

#include "ui/widgets/rail_button.h"

RailButtonAccessible::RailButtonAccessible(RailButton* button) : QAccessibleWidget(button, QAccessible::PageTab) {}

RailButton* RailButtonAccessible::button() const { return static_cast<RailButton*>(widget()); }

QString RailButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        // An accessible name set on the button wins over its label.
        const QString name = button()->accessibleName();
        return name.isEmpty() ? button()->text() : name;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State RailButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = button()->isChecked();
    return state;
}

QStringList RailButtonAccessible::actionNames() const
{
    // The press action comes first; the base class's own actions stay available after it.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void RailButtonAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction()) {
        if (button()->isEnabled())
            button()->click();
        // Returns even when disabled, so the base class never handles a press.
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
