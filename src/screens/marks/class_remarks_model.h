#pragma once

#include "remarks/class_remarks_sheet.h"

#include <QAbstractTableModel>

// The Remarks view's table: one row per pupil of a ClassRemarksSheet, the class
// teacher's and the head teacher's remark as the two editable columns, then the
// pupil's stored overall grade (read only, the grade a default follows). A remark
// that follows the default is shown in grey italics; a typed one in plain black.
// The vertical header names the pupil, as the marks grid's does.
//
// Roles: DisplayRole and EditRole the cell's text; ToolTipRole the whole remark, with
// "(default of grade B)" for a default, or the cell's message; BackgroundRole red for
// an invalid cell, pale yellow for a changed one; ForegroundRole and FontRole set
// defaults apart; DefaultRole true for a default; InvalidRole (the marks grid's role,
// which the shared cell delegate reads) true for a text too long.
class ClassRemarksModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { InvalidRole = Qt::UserRole + 1, DefaultRole };
    static constexpr int kGradeColumn = ClassRemarksSheet::kColumns;

    explicit ClassRemarksModel(QObject* parent = nullptr);

    void setSheet(ClassRemarksSheet sheet);
    const ClassRemarksSheet& sheet() const { return m_sheet; }
    ClassMarksSheet::PasteOutcome paste(const std::vector<int>& rows, int firstColumn,
                                        const std::vector<QStringList>& block);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void remarksEdited();

private:
    ClassRemarksSheet m_sheet;
};
