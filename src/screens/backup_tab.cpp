/*
 * Makes an empty widget with a horizontal layout and nothing in it.
 */
#include "screens/backup_tab.h"

#include <QHBoxLayout>

BackupTab::BackupTab(QWidget* parent) : QWidget(parent)
{
    new QHBoxLayout(this);
}
