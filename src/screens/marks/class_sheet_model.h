#pragma once

#include "marks/class_marks_sheet.h"

#include <QAbstractTableModel>

// The marks grid's table: one row per pupil of a ClassMarksSheet, one column per
// subject, then "Total", "Average" and "Grade". Only the subject cells can be edited;
// the last three follow the row's texts as they are set (one decimal, as the form's
// summary card shows them). The vertical header names the pupil ("12  Asha Juma"),
// so the name stays in sight however far the grid is scrolled to the right.
//
// Roles: DisplayRole and EditRole the cell's text; ToolTipRole the cell's message
// (or the subject and its maximum); BackgroundRole red for an invalid cell, pale
// yellow for a changed one, grey for the three figures; InvalidRole true for an
// invalid cell.
class ClassMarksModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { InvalidRole = Qt::UserRole + 1 };
    enum Figure { TotalFigure, AverageFigure, GradeFigure, FigureCount };

    explicit ClassMarksModel(QObject* parent = nullptr);

    void setSheet(ClassMarksSheet sheet);
    const ClassMarksSheet& sheet() const { return m_sheet; }
    // PupilFilter::searchKey of the row's pupil, worked out once per load.
    const QString& searchKey(int row) const { return m_keys.at(size_t(row)); }

    int subjectCount() const { return m_sheet.subjectCount(); }
    // The column of a figure (after the subjects).
    int figureColumn(Figure figure) const { return subjectCount() + int(figure); }
    bool isSubjectColumn(int column) const { return column >= 0 && column < subjectCount(); }

    // Pastes a block (ClassMarksSheet::paste) and announces every cell it changed.
    ClassMarksSheet::PasteOutcome paste(const std::vector<int>& rows, int firstSubject,
                                        const std::vector<QStringList>& block);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // After any cell's text changed, by typing or by a paste.
    void marksEdited();

private:
    void announceRow(int row, int subject);

    ClassMarksSheet m_sheet;
    std::vector<QString> m_keys;
};
