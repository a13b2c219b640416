/*
 * Keeps one class's remarks as an in-memory grid that can be edited and then handed to a save. The
 * constructor joins pupils, typed remarks and defaults into rows, and read() feeds it from the
 * records. Edits come in through setText(), directly or from paste(), and each cell compares its
 * text now with the text it was read with, so changedRows() can pick out the pupils to store. An
 * over-long text is held beside the last accepted one, never in its place. After a fresh read,
 * keepTypedOf() lays the unsaved edits of an older sheet over the new one.
 */
#include "remarks/class_remarks_sheet.h"

#include "remarks/remark_service.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/remark_store.h"
#include "store/structure_store.h"

#include <map>

ClassRemarksSheet::ClassRemarksSheet(qint64 classId, std::vector<StudentRecord> pupils,
                                     const std::vector<StudentRemark>& typed,
                                     const std::vector<DefaultRemark>& defaults)
    : m_classId(classId)
{
    // The map points into `typed`, which outlives it here. If a pupil has two remarks, the later
    // one wins.
    std::map<qint64, const StudentRemark*> byPupil;
    for (const StudentRemark& remark : typed)
        byPupil[remark.student_id] = &remark;
    m_rows.reserve(pupils.size());
    for (StudentRecord& pupil : pupils) {
        PupilRow row;
        // A pupil without an id matches no remark: end() stands for "none typed" in both cases.
        const auto found = pupil.id ? byPupil.find(*pupil.id) : byPupil.end();
        const StudentRemark* remark = found == byPupil.end() ? nullptr : found->second;
        // The defaults the pupil's card would print: the printed texts with nothing typed.
        const PrintedRemarks fallback = RemarkService::printed(pupil, nullptr, defaults);
        row.cells[0].fallback = fallback.class_teacher;
        row.cells[1].fallback = fallback.head_teacher;
        if (remark) {
            // Both start equal, so a freshly read cell does not count as changed.
            row.cells[0].stored = row.cells[0].typed = remark->class_teacher;
            row.cells[1].stored = row.cells[1].typed = remark->head_teacher;
        }
        // The pupil is moved only now because the lookup and the fallback texts above still read
        // it.
        row.pupil = std::move(pupil);
        m_rows.push_back(std::move(row));
    }
}

ClassRemarksSheet ClassRemarksSheet::read(qint64 classId)
{
    // One transaction spans all the reads below, so pupils, remarks, defaults and exam belong to
    // the same moment.
    ReadTransaction read(RecordsFile::connection());
    const std::optional<QString> name = StructureStore::className(classId);
    if (!name)
        return {};
    std::vector<StudentRecord> pupils = PupilStore::inClass(*name);
    ClassRemarksSheet sheet(classId, std::move(pupils), RemarkStore::ofClass(*name), RemarkStore::defaults());
    sheet.m_openedOn = OpenedExam::of(classId);
    return sheet;
}

void ClassRemarksSheet::keepTypedOf(const ClassRemarksSheet& earlier)
{
    // Holds pointers into `earlier`'s rows, used only within this call.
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
        for (int column = 0; column < kColumns; ++column) {
            const Cell& before = found->second->cells[column];
            if (before.message.isEmpty() && before.typed == before.stored)
                continue;  // not changed there: this read's cell stands
            // Only the typed side is carried; `stored` and the fallback stay as this read found
            // them. With "Good" typed before and "Fair" stored now, the cell shows "Good" and
            // counts as changed against "Fair".
            Cell& now = m_rows[size_t(row)].cells[column];
            now.typed = before.typed;
            now.message = before.message;
            now.refused = before.refused;
            carried = true;
        }
    }
    if (carried)
        m_openedOn = earlier.m_openedOn;
}

QString ClassRemarksSheet::text(int row, int column) const
{
    const Cell& c = cell(row, column);
    // The refused text comes first, since `typed` still holds the last accepted value.
    if (!c.message.isEmpty())
        return c.refused;
    return c.typed ? *c.typed : c.fallback;
}

bool ClassRemarksSheet::isDefault(int row, int column) const
{
    const Cell& c = cell(row, column);
    return c.message.isEmpty() && !c.typed;
}

bool ClassRemarksSheet::setText(int row, int column, const QString& text)
{
    Cell& c = m_rows.at(size_t(row)).cells[column];
    const QString problem = RemarkService::tooLong(text);
    if (!problem.isEmpty()) {
        const QString kept = text.simplified();
        // The same over-long text entered again changes nothing. `typed` is left alone here.
        if (c.message == problem && c.refused == kept)
            return false;
        c.message = problem;
        c.refused = kept;
        return true;
    }
    const std::optional<QString> value = RemarkService::typedValue(text, c.fallback);
    // While a message stands, even a value equal to `typed` is a change, because it clears the
    // refusal.
    if (c.message.isEmpty() && value == c.typed)
        return false;
    c.typed = value;
    c.message.clear();
    c.refused.clear();
    return true;
}

bool ClassRemarksSheet::isChanged(int row, int column) const
{
    const Cell& c = cell(row, column);
    // A refused cell counts as changed even when its accepted text equals the stored one.
    return !c.message.isEmpty() || c.typed != c.stored;
}

bool ClassRemarksSheet::isRowChanged(int row) const
{
    for (int column = 0; column < kColumns; ++column) {
        if (isChanged(row, column))
            return true;
    }
    return false;
}

bool ClassRemarksSheet::hasChanges() const { return changedRowCount() > 0; }

int ClassRemarksSheet::changedRowCount() const
{
    int count = 0;
    for (int row = 0; row < rowCount(); ++row)
        count += isRowChanged(row) ? 1 : 0;
    return count;
}

std::vector<StudentRemark> ClassRemarksSheet::changedRows() const
{
    std::vector<StudentRemark> rows;
    for (int row = 0; row < rowCount(); ++row) {
        // Both remarks go along even if one changed. For a refused cell this is the last accepted
        // text, so firstInvalid() has to be asked before saving.
        if (isRowChanged(row) && pupil(row).id)
            rows.push_back({*pupil(row).id, cell(row, 0).typed, cell(row, 1).typed});
    }
    return rows;
}

std::optional<ClassMarksSheet::Cell> ClassRemarksSheet::firstInvalid() const
{
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (!message(row, column).isEmpty())
                return ClassMarksSheet::Cell{row, column};
        }
    }
    return std::nullopt;
}

QString ClassRemarksSheet::columnName(int column)
{
    return column == 0 ? QStringLiteral("Class Teacher's Remark") : QStringLiteral("Head Teacher's Remark");
}

QString ClassRemarksSheet::describe(const ClassMarksSheet::Cell& at) const
{
    // The marks sheet's cell type is reused: its `subject` holds the remark column.
    const QString& problem = message(at.row, at.subject);
    if (problem.isEmpty())
        return {};
    const StudentRecord& p = pupil(at.row);
    // The three texts are filled in by one arg() call, so a "%3" inside a name is not taken for a
    // placeholder.
    return QStringLiteral("No. %1 %2, %3: %4")
        .arg(p.no)
        .arg(p.fullName().simplified(), columnName(at.subject), problem);
}

ClassMarksSheet::PasteOutcome ClassRemarksSheet::paste(const std::vector<int>& rows, int firstColumn,
                                                       const std::vector<QStringList>& block)
{
    ClassMarksSheet::PasteOutcome outcome;
    for (size_t line = 0; line < block.size(); ++line) {
        for (qsizetype i = 0; i < block[line].size(); ++i) {
            const int column = firstColumn + int(i);
            // With firstColumn 1, a line of two texts fills column 1 and the second, at column 2,
            // is ignored.
            if (line >= rows.size() || column >= kColumns) {
                ++outcome.ignored;
                continue;
            }
            setText(rows[line], column, block[line][i]);
            // Counts each cell reached, also when its text was refused or already there.
            ++outcome.filled;
            outcome.cells.push_back({rows[line], column});
        }
    }
    return outcome;
}
