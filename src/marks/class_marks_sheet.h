#pragma once

#include "calendar/opened_exam.h"
#include "marks/marks_summary.h"
#include "marks/pupil_marks.h"
#include "models/school_subject.h"
#include "models/student_mark.h"
#include "models/student_record.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

// One class's marks as the marks grid shows and edits them: a row per pupil of the
// class (pupil number order), a text per subject (subject order), and for each row
// the total, average and overall grade worked out from the texts exactly as a save
// works them out (MarksSummary::fromFields: tenths, average halves up, "INC." while
// any subject is "ABS"). Each text is checked as it is set, with the marks form's
// own messages (Grading::validate), so a cell can show its fault at once.
//
// The sheet remembers the text each cell was read with; a row counts as changed when
// any of its texts differs from that. Nothing here writes: changedRows() gives what
// MarksService::saveClassMarks takes. PupilRow and subject indexes out of range are the
// caller's fault and are not checked beyond Qt's own container asserts.
class ClassMarksSheet {
public:
    struct Cell {
        int row = 0;
        int subject = 0;
        bool operator==(const Cell&) const = default;
    };
    // What a paste did: cells given a text, and cells of the block that fell outside
    // the sheet (past the last row or the last subject) and were left out.
    struct PasteOutcome {
        int filled = 0;
        int ignored = 0;
        std::vector<Cell> cells;  // the cells given a text, in block order
    };

    ClassMarksSheet() = default;
    // `marks` may hold rows of other pupils or subjects (ignored); a pupil with no
    // row for a subject shows the empty text there, as the form does.
    ClassMarksSheet(qint64 classId, std::vector<SchoolSubject> subjects, std::vector<StudentRecord> pupils,
                    const std::vector<StudentMark>& marks);

    // Reads the class's subjects, its pupils (those whose class name is the class's
    // name now, every stream) and their stored marks, in one read transaction so the
    // three agree, and notes the exam they are of (openedOn). Throws DatabaseError; an
    // unknown class id gives an empty sheet.
    static ClassMarksSheet read(qint64 classId);

    qint64 classId() const { return m_classId; }
    // The class's exam the marks were read from, for the save to confirm; no value
    // for a sheet not read from the records.
    const std::optional<OpenedExam>& openedOn() const { return m_openedOn; }
    const std::vector<SchoolSubject>& subjects() const { return m_subjects; }
    int rowCount() const { return int(m_rows.size()); }
    int subjectCount() const { return int(m_subjects.size()); }

    const StudentRecord& pupil(int row) const { return m_rows.at(size_t(row)).pupil; }
    const QString& text(int row, int subject) const { return m_rows.at(size_t(row)).texts.at(subject); }
    const QStringList& texts(int row) const { return m_rows.at(size_t(row)).texts; }
    // '' for a valid text, else the message the marks form shows under that field.
    const QString& message(int row, int subject) const { return m_rows.at(size_t(row)).messages.at(subject); }
    const MarksSummary& summary(int row) const { return m_rows.at(size_t(row)).summary; }
    // True while any cell of the row holds a text the save would refuse: its
    // figures are then not the ones a save would store.
    bool rowHasFault(int row) const
    {
        const QStringList& messages = m_rows.at(size_t(row)).messages;
        return std::any_of(messages.cbegin(), messages.cend(), [](const QString& m) { return !m.isEmpty(); });
    }

    // Sets a cell's text, checks it and works out the row's figures again. Returns
    // false (and changes nothing) when the text is the one the cell already holds.
    bool setText(int row, int subject, const QString& text);

    bool isChanged(int row, int subject) const;
    bool isRowChanged(int row) const;
    bool hasChanges() const;
    int changedRowCount() const;
    // The changed rows as a class save takes them, in row order.
    std::vector<PupilMarks> changedRows() const;

    // The first cell, by row then subject, whose text is not a valid mark.
    std::optional<Cell> firstInvalid() const;
    // "No. 12 Asha Juma, Mathematics: Marks must be 0-50": who, which subject, what is
    // wrong; '' for a valid cell.
    QString describe(const Cell& cell) const;

    // A block copied from a spreadsheet: rows split at line ends (CRLF, LF or CR), cells
    // at tabs; one line end at the very end is not an empty last row. Each cell is
    // trimmed. An empty text gives no rows.
    static std::vector<QStringList> splitBlock(const QString& text);
    // Puts the block's rows into `rows` (sheet rows, in the order the block's lines go
    // to them, usually the rows shown from the current one down) and its cells into
    // the subjects from `firstSubject` on. Block rows past the end of `rows` and cells
    // past the last subject are counted as ignored.
    PasteOutcome paste(const std::vector<int>& rows, int firstSubject, const std::vector<QStringList>& block);

private:
    struct PupilRow {
        StudentRecord pupil;
        QStringList stored;  // the texts the cells were read with
        QStringList texts;
        QStringList messages;
        MarksSummary summary;
    };

    qint64 m_classId = 0;
    std::optional<OpenedExam> m_openedOn;
    std::vector<SchoolSubject> m_subjects;
    std::vector<PupilRow> m_rows;
};
