#pragma once

#include "calendar/opened_exam.h"
#include "marks/class_marks_sheet.h"
#include "models/default_remark.h"
#include "models/student_record.h"
#include "models/student_remark.h"

#include <QString>
#include <optional>
#include <vector>

// One class's remarks as the Remarks view of the marks grid shows and edits them: a
// row per pupil of the class (pupil number order), two remarks per row (the class
// teacher's, then the head teacher's). A cell shows the remark typed for the pupil,
// or, while none is typed, the default of the pupil's stored overall grade (isDefault).
// Setting a text applies RemarkService's rules: simplified; cleared, or exactly the
// default, it follows the default again; longer than RemarkService::kMaxLength it is
// kept in the cell with RemarkService::tooLong's sentence as its message (a save is
// refused while any cell has one).
//
// The sheet remembers what each cell was read with; changedRows() gives the changed
// pupils, both remarks each, as RemarkService::saveTyped takes them. Nothing here
// writes. Rows and columns out of range are the caller's fault.
class ClassRemarksSheet {
public:
    static constexpr int kColumns = 2;  // class teacher's, head teacher's

    ClassRemarksSheet() = default;
    // `typed` may hold rows of other pupils (ignored).
    ClassRemarksSheet(qint64 classId, std::vector<StudentRecord> pupils, const std::vector<StudentRemark>& typed,
                      const std::vector<DefaultRemark>& defaults);
    // Reads the class's pupils (every stream, by class name), their typed remarks and
    // the defaults in one read transaction, and notes the exam they are of
    // (openedOn). Throws DatabaseError; an unknown class id gives an empty sheet.
    static ClassRemarksSheet read(qint64 classId);

    qint64 classId() const { return m_classId; }
    // The class's exam the remarks were read from, for the save to confirm; no value
    // for a sheet not read from the records.
    const std::optional<OpenedExam>& openedOn() const { return m_openedOn; }
    int rowCount() const { return int(m_rows.size()); }
    const StudentRecord& pupil(int row) const { return m_rows.at(size_t(row)).pupil; }

    // What the cell shows: the typed text, else the default ('' without one).
    QString text(int row, int column) const;
    bool isDefault(int row, int column) const;
    // '' for a text that can be stored, else the sentence refusing it.
    const QString& message(int row, int column) const { return cell(row, column).message; }

    // Sets a cell from what was typed; false (nothing changed) when the cell already
    // holds that value.
    bool setText(int row, int column, const QString& text);
    bool isChanged(int row, int column) const;
    bool isRowChanged(int row) const;
    bool hasChanges() const;
    int changedRowCount() const;
    std::vector<StudentRemark> changedRows() const;

    // Carries what was typed in `earlier` (a sheet of the same class read before,
    // and not saved since) onto this one, matched by pupil id: every cell changed
    // there shows here exactly as it was typed, with its message; every other cell
    // shows what this read found, the default of the pupil's grade as stored now
    // included. When a cell is carried the sheet keeps `earlier`'s exam (openedOn),
    // so the typed remarks are saved into the exam they were typed for or refused.
    // What was typed for a pupil no longer in the class is not carried.
    void keepTypedOf(const ClassRemarksSheet& earlier);

    // The first cell, by row then column, with a message.
    std::optional<ClassMarksSheet::Cell> firstInvalid() const;
    // "No. 12 Asha Juma, Class Teacher's Remark: A remark can be at most ..."; '' for a
    // cell without a message.
    QString describe(const ClassMarksSheet::Cell& cell) const;
    // The column's heading: "Class Teacher's Remark", "Head Teacher's Remark".
    static QString columnName(int column);

    // Puts a block (ClassMarksSheet::splitBlock) into `rows` from `firstColumn` on;
    // what falls past the rows or the two columns is counted as ignored.
    ClassMarksSheet::PasteOutcome paste(const std::vector<int>& rows, int firstColumn,
                                        const std::vector<QStringList>& block);

private:
    struct Cell {
        std::optional<QString> stored;  // typed text as read
        std::optional<QString> typed;   // typed text now (no value: the default)
        QString fallback;               // the default of the pupil's grade
        QString message;
        QString refused;  // the over-long text kept in the cell while it has a message
    };
    struct PupilRow {
        StudentRecord pupil;
        Cell cells[kColumns];
    };
    const Cell& cell(int row, int column) const { return m_rows.at(size_t(row)).cells[column]; }

    qint64 m_classId = 0;
    std::optional<OpenedExam> m_openedOn;
    std::vector<PupilRow> m_rows;
};
