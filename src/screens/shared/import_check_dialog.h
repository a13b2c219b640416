#pragma once

#include "spreadsheets/import_check.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// The check view shown before an import writes anything: every row of the file
// with the cells as read and its problems by row and column, the problems of the
// file itself above, how many rows are good, the exam they go into, and how many
// empty mark cells leave the stored marks as they are. "Cancel" (or closing the window)
// writes nothing; the import button (for example "Import 12 pupils") accepts and is
// disabled when no row is good.
class ImportCheckDialog : public QDialog {
    Q_OBJECT
public:
    // `importText` is the accepting button's label, for example "Import 12 pupils".
    ImportCheckDialog(const QString& title, const ImportCheck& check, const QString& importText,
                      QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QPushButton* importButton() const { return m_import; }
    QLabel* summary() const { return m_summary; }
    // "3 empty mark cells leave the stored marks as they are."; hidden when none.
    QLabel* keptCells() const { return m_kept; }
    // The exam the rows go into (ImportCheck::destination); hidden when none.
    QLabel* destination() const { return m_destination; }

private:
    QTableWidget* m_table;
    QPushButton* m_import;
    QLabel* m_summary;
    QLabel* m_kept;
    QLabel* m_destination;
};
