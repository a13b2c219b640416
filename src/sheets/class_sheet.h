#pragma once

#include "calendar/opened_exam.h"
#include "models/student_record.h"
#include "sheets/sheet_column.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One class as a grid shows and edits it: a row per pupil (in the order given), a
// cell per column of a column set (SheetColumn). Each cell to type in holds a value
// or follows its column's default for the row; a text is checked by its column as it
// is set, and a refused text stays in its cell with its sentence (message) so the
// cell can show its fault at once; a save is refused while any cell has one. A
// computed column's cells are worked out again whenever a cell of their row changes.
//
// The sheet remembers the value each cell was read with; a row counts as changed
// while any of its cells differs from that or holds a refused text. Nothing here
// writes: a saver (MarksService::saveSheet, RemarkService::saveSheet) takes
// changedRows(). Rows and columns out of range are the caller's fault and are not
// checked beyond the containers' own asserts.
class ClassSheet {
public:
    struct Cell {
        int row = 0;
        int column = 0;
        bool operator==(const Cell&) const = default;
    };
    // What a paste did: cells given a text, and cells of the block that fell outside
    // the sheet (past the last row, on a computed column or past the last column) and
    // were left out.
    struct PasteOutcome {
        int filled = 0;
        int ignored = 0;
        std::vector<Cell> cells;  // the cells given a text, in block order
    };
    // The values the cells were read with, [row][column]; a short row, a computed
    // column and no value leave the cell following its default (or empty).
    using StoredCells = std::vector<std::vector<std::optional<QString>>>;

    ClassSheet() = default;
    ClassSheet(qint64 classId, std::vector<SheetColumn> columns, std::vector<StudentRecord> pupils,
               const StoredCells& stored);

    qint64 classId() const { return m_classId; }
    // The class's exam the cells were read from, for the save to confirm; no value for
    // a sheet not read from the records.
    const std::optional<OpenedExam>& openedOn() const { return m_openedOn; }
    void setOpenedOn(std::optional<OpenedExam> exam) { m_openedOn = std::move(exam); }

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_columns.size()); }
    // The columns to type in (those not read only).
    int editableCount() const { return m_editable; }
    const std::vector<SheetColumn>& columns() const { return m_columns; }
    const SheetColumn& column(int column) const { return m_columns.at(size_t(column)); }
    bool isEditable(int column) const { return column >= 0 && column < columnCount() && !m_columns[column].readOnly; }

    const StudentRecord& pupil(int row) const { return m_rows.at(size_t(row)).pupil; }
    // What the cell shows: a refused text as typed, else the value, else the default;
    // a computed cell's text as its column works it out.
    QString text(int row, int column) const;
    // The texts of the row's cells to type in, in column order.
    QStringList texts(int row) const;
    // The value kept (no value: the cell follows its default or is empty).
    const std::optional<QString>& value(int row, int column) const { return cell(row, column).value; }
    // True for a cell that shows its column's default.
    bool isDefault(int row, int column) const;
    // '' for a text that can be kept, else the sentence refusing it.
    const QString& message(int row, int column) const { return cell(row, column).message; }
    // True while any cell of the row holds a refused text: its computed cells are then
    // not the ones a save would store.
    bool rowHasFault(int row) const;

    // Sets a cell from what was typed, checks it and works out the row's computed
    // cells again. Returns false (and changes nothing) when the cell already holds
    // that; a computed column is never set.
    bool setText(int row, int column, const QString& text);

    bool isChanged(int row, int column) const;
    bool isRowChanged(int row) const;
    bool hasChanges() const;
    int changedRowCount() const;
    // The rows changed, in row order.
    std::vector<int> changedRows() const;

    // The first cell, by row then column, with a refused text.
    std::optional<Cell> firstInvalid() const;
    // "No. 12 Asha Juma, Mathematics: Marks must be 0-50": who, which column, what is
    // wrong; '' for a cell without a fault.
    QString describe(const Cell& cell) const;

    // A block copied from a spreadsheet: rows split at line ends (CRLF, LF or CR), cells
    // at tabs; one line end at the very end is not an empty last row. Each cell is
    // trimmed. An empty text gives no rows.
    static std::vector<QStringList> splitBlock(const QString& text);
    // Puts the block's rows into `rows` (sheet rows, in the order the block's lines go
    // to them, usually the rows shown from the current one down) and its cells into
    // the columns from `firstColumn` on. Block rows past the end of `rows` and cells on
    // a computed column or past the last column are counted as ignored.
    PasteOutcome paste(const std::vector<int>& rows, int firstColumn, const std::vector<QStringList>& block);

    // Carries what was typed in `earlier` (a sheet of the same class and columns read
    // before, and not saved since) onto this one, matched by pupil id: every cell
    // changed there shows here exactly as it was typed, with its message; every other
    // cell shows what this read found, its default as it stands now included. When a
    // cell is carried the sheet keeps `earlier`'s exam (openedOn), so what was typed
    // is saved into the exam it was typed for or refused. What was typed for a pupil
    // no longer in the class is not carried.
    void keepTypedOf(const ClassSheet& earlier);

private:
    struct CellState {
        std::optional<QString> stored;  // the value as read
        std::optional<QString> value;   // the value now
        QString fallback;               // the column's default for the row
        QString message;                // why the text typed last was refused
        QString refused;                // that text, kept in the cell while it has a message
    };
    struct PupilRow {
        StudentRecord pupil;
        std::vector<CellState> cells;  // one per column; a computed one holds its text in `value`
    };
    const CellState& cell(int row, int column) const { return m_rows.at(size_t(row)).cells.at(size_t(column)); }
    // Sets a cell as setText() does, without working out the row's computed cells.
    bool put(int row, int column, const QString& text);
    bool cellChanged(const CellState& cell) const;
    void workOut(int row);

    qint64 m_classId = 0;
    std::optional<OpenedExam> m_openedOn;
    std::vector<SheetColumn> m_columns;
    int m_editable = 0;
    std::vector<PupilRow> m_rows;
};
