/*
 * Each ListRow calls Accessibility::install() as it is constructed.
 */
#include "ui/list_row.h"

#include "ui/accessibility.h"

ListRow::ListRow(QWidget* parent) : QWidget(parent) { Accessibility::install(); }
