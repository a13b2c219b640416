/*
 * Registers one factory with Qt that gives three shared widgets their own accessible interfaces.
 */
#include "ui/accessible/accessibility.h"

#include "ui/accessible/list_row_accessible.h"
#include "ui/accessible/rail_button_accessible.h"
#include "ui/accessible/widget_row_list_accessible.h"
#include "ui/widgets/list_row.h"
#include "ui/widgets/rail_button.h"
#include "ui/widgets/widget_row_list.h"

#include <QAccessible>

namespace {

// Qt asks with each class name of the object's class chain, most derived first.
QAccessibleInterface* describe(const QString& className, QObject* object)
{
    // The name match is what justifies the static_cast; a subclass is matched once Qt asks with
    // its base class's name.
    if (className == QLatin1String("RailButton"))
        return new RailButtonAccessible(static_cast<RailButton*>(object));
    if (className == QLatin1String("WidgetRowList"))
        return new WidgetRowListAccessible(static_cast<WidgetRowList*>(object));
    if (className == QLatin1String("ListRow"))
        return new ListRowAccessible(static_cast<ListRow*>(object));
    // With nullptr Qt goes on to its other factories and the next class name.
    return nullptr;
}

}  // namespace

namespace Accessibility {

void install()
{
    // A function-local static is initialised once, so repeated calls register the factory once.
    static const bool installed = [] {
        QAccessible::installFactory(&describe);
        return true;
    }();
    (void)installed;
}

}  // namespace Accessibility
