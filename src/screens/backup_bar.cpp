/*
 * Makes an empty widget whose horizontal layout holds no items.
 */
#include "screens/backup_bar.h"

#include <QHBoxLayout>

BackupBar::BackupBar(QWidget* parent) : QWidget(parent)
{
    new QHBoxLayout(this);
}
