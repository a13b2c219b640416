#pragma once

#include <QWidget>

// the dashboard's backup bar: the last backup time and the backup actions.
class BackupBar : public QWidget {
    Q_OBJECT
public:
    explicit BackupBar(QWidget* parent = nullptr);
};
