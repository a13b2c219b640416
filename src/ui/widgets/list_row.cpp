/*
 * A plain widget whose constructor only calls Accessibility::install().
 */
#include "ui/widgets/list_row.h"

#include "ui/accessible/accessibility.h"

ListRow::ListRow(QWidget* parent) : QWidget(parent) { Accessibility::install(); }
