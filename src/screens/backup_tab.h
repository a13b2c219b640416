#pragma once

#include <QWidget>

// the settings' "Backup & Email" tab: the last backup time and the backup actions.
class BackupTab : public QWidget {
    Q_OBJECT
public:
    explicit BackupTab(QWidget* parent = nullptr);
};
