/*
 * Holds one class's grid in memory: what each cell was read with, what it holds now, and any text
 * its column refused. Typing and pasting both go through put(), which checks and stores one cell,
 * and workOut() then refreshes the computed cells of that row. The change queries compare each
 * cell with what was read. keepTypedOf() moves unsaved typing onto a newer read of the same class.
 */
#include "sheets/class_sheet.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <map>

ClassSheet::ClassSheet(qint64 classId, std::vector<SheetColumn> columns, std::vector<StudentRecord> pupils,
                       const StoredCells& stored)
    : m_classId(classId), m_columns(std::move(columns))
{
    m_editable =
        int(std::count_if(m_columns.begin(), m_columns.end(), [](const SheetColumn& c) { return !c.readOnly; }));
    m_rows.reserve(pupils.size());
    for (size_t r = 0; r < pupils.size(); ++r) {
        PupilRow row;
        // Computed columns get a cell too, so a column number indexes m_columns and the cells
        // alike.
        row.cells.resize(m_columns.size());
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const SheetColumn& column = m_columns[c];
            if (column.readOnly)
                continue;
            CellState& state = row.cells[c];
            // Must come before the pupil is moved into the row below, because the default is
            // worked out from that record.
            if (column.fallback)
                state.fallback = column.fallback(pupils[r]);
            if (r < stored.size() && c < stored[r].size())
                state.stored = state.value = stored[r][c];
            // What was stored may break a rule made since (a lower maximum): the cell
            // shows its fault from the start, and counts as changed only once typed in.
            const QString shown = state.value.value_or(state.fallback);
            state.message = column.check(shown);
            if (!state.message.isEmpty())
                state.refused = shown;
        }
        row.pupil = std::move(pupils[r]);
        // The row has to be in m_rows before workOut(), since the computed columns read it through
        // the sheet. Later rows do not exist yet at that point.
        m_rows.push_back(std::move(row));
        workOut(int(r));
    }
}

// Goes from left to right, so a computed column that reads another one finds it up to date only if
// that one stands to its left.
void ClassSheet::workOut(int row)
{
    PupilRow& target = m_rows.at(size_t(row));
    for (size_t c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].readOnly)
            target.cells[c].value = m_columns[c].format ? m_columns[c].format(*this, row) : QString();
    }
}

QString ClassSheet::text(int row, int column) const
{
    const CellState& c = cell(row, column);
    if (!c.message.isEmpty())
        return c.refused;
    return c.value.value_or(c.fallback);
}

QStringList ClassSheet::texts(int row) const
{
    QStringList list;
    list.reserve(m_editable);
    for (int column = 0; column < columnCount(); ++column) {
        if (!m_columns[size_t(column)].readOnly)
            list.append(text(row, column));
    }
    return list;
}

// A column without a default function has no default to show, so its empty cell gives false.
bool ClassSheet::isDefault(int row, int column) const
{
    const CellState& c = cell(row, column);
    return isEditable(column) && m_columns[size_t(column)].fallback && c.message.isEmpty() && !c.value;
}

bool ClassSheet::rowHasFault(int row) const
{
    const std::vector<CellState>& cells = m_rows.at(size_t(row)).cells;
    return std::any_of(cells.cbegin(), cells.cend(), [](const CellState& c) { return !c.message.isEmpty(); });
}

bool ClassSheet::setText(int row, int column, const QString& text)
{
    if (!put(row, column, text))
        return false;
    workOut(row);
    return true;
}

// Returns true when the cell's state changed, a newly refused text included. The caller must then
// run workOut() for the row; it is left out here so that paste() can do it once per row.
bool ClassSheet::put(int row, int column, const QString& text)
{
    if (!isEditable(column))
        return false;
    const SheetColumn& rule = m_columns[size_t(column)];
    CellState& c = m_rows.at(size_t(row)).cells.at(size_t(column));
    const QString problem = rule.check(text);
    if (!problem.isEmpty()) {
        const QString kept = rule.tidy ? rule.tidy(text) : text;
        if (c.message == problem && c.refused == kept)
            return false;
        // c.value is not touched by a refusal: the last accepted value stays beneath the refused
        // text, which text() shows in its place.
        c.message = problem;
        c.refused = kept;
        return true;
    }
    const std::optional<QString> value = rule.parse(text, c.fallback);
    // The message has to be looked at too. With 45 kept and 70 refused, typing 45 again gives an
    // equal value, but the cell must still drop its fault and report a change.
    if (c.message.isEmpty() && value == c.value)
        return false;
    c.value = value;
    c.message.clear();
    c.refused.clear();
    return true;
}

// For example, with 45 stored and the maximum since lowered to 40, the refused "45" equals what
// was read and is no change, while typing 46 makes it one.
bool ClassSheet::cellChanged(const CellState& c) const
{
    // A refused text counts by what the cell shows: typed back to what was read (a
    // stored mark above a maximum lowered since), the cell is as it was.
    if (!c.message.isEmpty())
        return c.refused != c.stored.value_or(c.fallback);
    return c.value != c.stored;
}

bool ClassSheet::isChanged(int row, int column) const { return isEditable(column) && cellChanged(cell(row, column)); }

bool ClassSheet::isRowChanged(int row) const
{
    for (int column = 0; column < columnCount(); ++column) {
        if (isChanged(row, column))
            return true;
    }
    return false;
}

bool ClassSheet::hasChanges() const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (isRowChanged(row))
            return true;
    }
    return false;
}

int ClassSheet::changedRowCount() const { return int(changedRows().size()); }

std::vector<int> ClassSheet::changedRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (isRowChanged(row))
            rows.push_back(row);
    }
    return rows;
}

// Computed cells are passed over in effect, since a message is set only on cells that can be typed
// in.
std::optional<ClassSheet::Cell> ClassSheet::firstInvalid() const
{
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (!message(row, column).isEmpty())
                return Cell{row, column};
        }
    }
    return std::nullopt;
}

QString ClassSheet::describe(const Cell& at) const
{
    const QString& fault = message(at.row, at.column);
    if (fault.isEmpty())
        return {};
    const StudentRecord& who = pupil(at.row);
    // The window's words, translated as the screens' are.
    return QCoreApplication::translate("ClassSheet", "No. %1 %2, %3: %4")
        .arg(who.no)
        .arg(who.fullName().simplified(), m_columns.at(size_t(at.column)).name, fault);
}

std::vector<QStringList> ClassSheet::splitBlock(const QString& text)
{
    // CRLF stands first in the pattern so that it matches as one line end; otherwise it would
    // split twice and leave an empty row between lines.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // Spreadsheets end a copied block with a line end; it closes the last row.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // "1\t2\r\n3\r\n" arrives here as two lines and gives the rows {1, 2} and {3}. Only one
    // closing line end is dropped, so a second one leaves an empty row.
    std::vector<QStringList> block;
    block.reserve(size_t(lines.size()));
    for (const QString& line : lines) {
        QStringList cells = line.split(QLatin1Char('\t'));
        for (QString& cell : cells)
            cell = cell.trimmed();
        block.push_back(cells);
    }
    return block;
}

ClassSheet::PasteOutcome ClassSheet::paste(const std::vector<int>& rows, int firstColumn,
                                           const std::vector<QStringList>& block)
{
    PasteOutcome outcome;
    for (size_t line = 0; line < block.size(); ++line) {
        const QStringList& cells = block[line];
        bool changed = false;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const int column = firstColumn + int(i);
            // Tested before rows[line] is used, so block lines past the end of `rows` are only
            // counted. With firstColumn 2, the second cell of a line goes to column 3.
            if (line >= rows.size() || !isEditable(column)) {
                ++outcome.ignored;
                continue;
            }
            // put() stands to the left of ||, so it runs for every cell even after one has
            // changed. `filled` also counts cells that already held the text or refused it.
            changed = put(rows[line], column, cells.at(i)) || changed;
            ++outcome.filled;
            outcome.cells.push_back({rows[line], column});
        }
        // The row's computed cells once, after all of its pasted cells.
        if (changed)
            workOut(rows[line]);
    }
    return outcome;
}

void ClassSheet::keepTypedOf(const ClassSheet& earlier)
{
    // Points into `earlier`'s rows, so only changed rows are looked up and none is copied. Pupils
    // without an id cannot be matched and are left out.
    std::map<qint64, const PupilRow*> typedFor;
    for (int row = 0; row < earlier.rowCount(); ++row) {
        if (earlier.isRowChanged(row) && earlier.pupil(row).id)
            typedFor[*earlier.pupil(row).id] = &earlier.m_rows[size_t(row)];
    }
    bool carried = false;
    for (int row = 0; row < rowCount(); ++row) {
        const auto found = pupil(row).id ? typedFor.find(*pupil(row).id) : typedFor.end();
        if (found == typedFor.end())
            continue;
        const std::vector<CellState>& before = found->second->cells;
        std::vector<CellState>& now = m_rows[size_t(row)].cells;
        for (size_t column = 0; column < now.size() && column < before.size(); ++column) {
            if (m_columns[column].readOnly || !earlier.cellChanged(before[column]))
                continue;  // not changed there: this read's cell stands
            // `stored` stays as this read found it, so changes are now measured against the newer
            // value: a typed 45 is no longer a change if 45 has been stored meanwhile.
            now[column].value = before[column].value;
            now[column].message = before[column].message;
            now[column].refused = before[column].refused;
            carried = true;
        }
        // Runs after all of the row's cells are carried, so the computed cells are worked out from
        // the typed values and the newly read ones together.
        workOut(row);
    }
    if (carried)
        m_openedOn = earlier.m_openedOn;
}
