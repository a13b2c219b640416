/*
 * Sets up a checkable tool button that expands sideways, keeps a fixed height and puts its text
 * under its icon.
 */
#include "ui/widgets/rail_button.h"

#include "ui/accessible/accessibility.h"

RailButton::RailButton(const QString& label, QWidget* parent) : QToolButton(parent)
{
    Accessibility::install();
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}
