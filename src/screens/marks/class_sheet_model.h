#pragma once

#include "sheets/class_sheet.h"

#include <QAbstractTableModel>

// A grid's table over a ClassSheet, whatever its column set: one row per pupil, one
// column per sheet column. Only the columns to type in can be edited; a computed
// column follows its row's cells as they are set. The vertical header names the
// pupil ("12  Asha Juma"), so the name stays in sight however far the grid is
// scrolled to the right.
//
// Roles: DisplayRole and EditRole the cell's text; ToolTipRole the cell's message,
// else, in a column with defaults, the whole text ("... (default of grade B)" for a
// default), else the column's tooltip; BackgroundRole red for an invalid cell, pale
// yellow for a changed one, grey for a computed one; in a column with defaults,
// ForegroundRole and FontRole set a default apart (grey italics); InvalidRole true for
// an invalid cell; DefaultRole true for a cell showing its default.
class ClassSheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { InvalidRole = Qt::UserRole + 1, DefaultRole };

    explicit ClassSheetModel(QObject* parent = nullptr);

    void setSheet(ClassSheet sheet);
    const ClassSheet& sheet() const { return m_sheet; }
    // PupilFilter::searchKey of the row's pupil, worked out once per load.
    const QString& searchKey(int row) const { return m_keys.at(size_t(row)); }

    // Pastes a block (ClassSheet::paste) and announces every cell it changed.
    ClassSheet::PasteOutcome paste(const std::vector<int>& rows, int firstColumn,
                                   const std::vector<QStringList>& block);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // After any cell's text changed, by typing or by a paste.
    void edited();

private:
    void announceRow(int row, int column);

    ClassSheet m_sheet;
    std::vector<QString> m_keys;
};
