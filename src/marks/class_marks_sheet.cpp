/*
 * Joins a class's stored marks to its pupils and subjects by id and holds them as rows of editable
 * text. Each row keeps the texts it was read with beside the edited ones, and every test for a
 * change compares the two. Edits, typed or pasted, go through setText, which keeps the row's
 * messages and summary in step with its texts. Nothing here resets the stored texts, so edited
 * rows still count as changed after a save until a new sheet is read.
 */
#include "marks/class_marks_sheet.h"

#include "marks/grading.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

ClassMarksSheet::ClassMarksSheet(qint64 classId, std::vector<SchoolSubject> subjects, std::vector<StudentRecord> pupils,
                                 const std::vector<StudentMark>& marks)
    : m_classId(classId), m_subjects(std::move(subjects))
{
    QHash<qint64, int> subjectIndex;
    for (size_t i = 0; i < m_subjects.size(); ++i) {
        if (m_subjects[i].id)
            subjectIndex.insert(*m_subjects[i].id, int(i));
    }
    QHash<qint64, size_t> rowIndex;
    m_rows.reserve(pupils.size());
    for (StudentRecord& pupil : pupils) {
        PupilRow row;
        // One null text per subject; Qt compares null and empty texts as equal, so setting '' in a
        // cell without a mark is no change.
        row.stored = QStringList(qsizetype(m_subjects.size()));
        // The id is read before the pupil is moved from below, and m_rows.size() is the index this
        // row is about to get.
        if (pupil.id)
            rowIndex.insert(*pupil.id, m_rows.size());
        row.pupil = std::move(pupil);
        m_rows.push_back(std::move(row));
    }
    for (const StudentMark& mark : marks) {
        const auto row = rowIndex.constFind(mark.student_id);
        const auto subject = subjectIndex.constFind(mark.subject_id);
        if (row != rowIndex.cend() && subject != subjectIndex.cend())
            m_rows[*row].stored[*subject] = Grading::storedFieldText(mark);
    }
    // Stored texts are checked too, so a fault can show before any edit. Messages are appended in
    // subject order, which lets one index serve both lists.
    for (PupilRow& row : m_rows) {
        row.texts = row.stored;
        for (size_t i = 0; i < m_subjects.size(); ++i)
            row.messages.append(Grading::validate(row.texts.at(qsizetype(i)), m_subjects[i].max_marks));
        row.summary = MarksSummary::fromFields(row.texts);
    }
}

ClassMarksSheet ClassMarksSheet::read(qint64 classId)
{
    // The class, its subjects, pupils and marks as of one moment.
    ReadTransaction read(RecordsFile::connection());
    const std::optional<QString> className = StructureStore::className(classId);
    if (!className)
        return ClassMarksSheet(classId, {}, {}, {});
    std::vector<SchoolSubject> subjects = StructureStore::subjects(classId);
    std::vector<StudentRecord> pupils = PupilStore::inClass(*className);
    const std::vector<StudentMark> marks = MarksStore::classMarks(classId);
    ClassMarksSheet sheet(classId, std::move(subjects), std::move(pupils), marks);
    // Noted while the read transaction is still open, so that the exam and the marks belong to the
    // same moment.
    sheet.m_openedOn = OpenedExam::of(classId);
    return sheet;
}

bool ClassMarksSheet::setText(int row, int subject, const QString& text)
{
    PupilRow& target = m_rows.at(size_t(row));
    if (target.texts.at(subject) == text)
        return false;
    // The new text goes in first, because the summary is worked out from the whole row.
    target.texts[subject] = text;
    target.messages[subject] = Grading::validate(text, m_subjects.at(size_t(subject)).max_marks);
    target.summary = MarksSummary::fromFields(target.texts);
    return true;
}

bool ClassMarksSheet::isChanged(int row, int subject) const
{
    const PupilRow& r = m_rows.at(size_t(row));
    // Compared as text, not as numbers: "45" changed to "45.0" is a change, and typing "45" again
    // undoes it.
    return r.texts.at(subject) != r.stored.at(subject);
}

bool ClassMarksSheet::isRowChanged(int row) const
{
    const PupilRow& r = m_rows.at(size_t(row));
    return r.texts != r.stored;
}

bool ClassMarksSheet::hasChanges() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const PupilRow& r) { return r.texts != r.stored; });
}

int ClassMarksSheet::changedRowCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const PupilRow& r) { return r.texts != r.stored; }));
}

std::vector<PupilMarks> ClassMarksSheet::changedRows() const
{
    std::vector<PupilMarks> changed;
    for (const PupilRow& r : m_rows) {
        // A changed row goes out with all its texts, untouched and faulty ones included; a pupil
        // without an id goes out as 0.
        if (r.texts != r.stored)
            changed.push_back({r.pupil.id.value_or(0), r.texts});
    }
    return changed;
}

std::optional<ClassMarksSheet::Cell> ClassMarksSheet::firstInvalid() const
{
    for (size_t row = 0; row < m_rows.size(); ++row) {
        const QStringList& messages = m_rows[row].messages;
        for (qsizetype subject = 0; subject < messages.size(); ++subject) {
            if (!messages.at(subject).isEmpty())
                return Cell{int(row), int(subject)};
        }
    }
    return std::nullopt;
}

QString ClassMarksSheet::describe(const Cell& cell) const
{
    const QString& fault = message(cell.row, cell.subject);
    if (fault.isEmpty())
        return {};
    const StudentRecord& who = pupil(cell.row);
    // The last three values go in through one arg call, so a "%1" inside a name or message is not
    // taken for a placeholder.
    return QStringLiteral("No. %1 %2, %3: %4")
        .arg(who.no)
        .arg(who.fullName().simplified(), m_subjects.at(size_t(cell.subject)).name, fault);
}

std::vector<QStringList> ClassMarksSheet::splitBlock(const QString& text)
{
    // CRLF is tried first; with a lone CR before it, "1\r\n2" would give an empty row between 1
    // and 2.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // Spreadsheets end a copied block with a line end; it closes the last row.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    std::vector<QStringList> block;
    block.reserve(size_t(lines.size()));
    for (const QString& line : lines) {
        // A blank line inside the block gives one empty cell, so pasting it clears a cell and the
        // lines after it keep their rows.
        QStringList cells = line.split(QLatin1Char('\t'));
        for (QString& cell : cells)
            cell = cell.trimmed();
        block.push_back(cells);
    }
    return block;
}

ClassMarksSheet::PasteOutcome ClassMarksSheet::paste(const std::vector<int>& rows, int firstSubject,
                                                     const std::vector<QStringList>& block)
{
    PasteOutcome outcome;
    for (size_t line = 0; line < block.size(); ++line) {
        const QStringList& cells = block[line];
        for (qsizetype column = 0; column < cells.size(); ++column) {
            const int subject = firstSubject + int(column);
            // The line is checked before rows[line] is read. With 3 subjects and firstSubject 2, a
            // line of two cells fills the last subject and ignores one cell.
            if (line >= rows.size() || subject < 0 || subject >= subjectCount()) {
                ++outcome.ignored;
                continue;
            }
            setText(rows[line], subject, cells.at(column));
            // Counted even when setText finds the same text already there, so filled can exceed
            // the number of cells altered.
            ++outcome.filled;
            outcome.cells.push_back({rows[line], subject});
        }
    }
    return outcome;
}
