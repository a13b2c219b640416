/*
 * Builds the marks grid of one class and turns its edited rows into the input of a save. read
 * gathers the records in one transaction and hands them to sheet, which places each stored mark by
 * pupil row and subject column under the columns made by of. The computed columns hold no values:
 * their format functions go through summary, which works from the row's current texts. changedRows
 * passes on those same texts.
 */
#include "marks/marks_columns.h"

#include "marks/grading.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <QCoreApplication>
#include <QHash>

// The columns' words are the window's: they go through Qt's translation as the
// screens' do.
namespace {

// A subject's name on at most two lines: a name longer than `width` characters is
// broken at the space nearest its middle ("Science and" / "Technology"), so a long
// name keeps a narrow column.
QString wrappedName(const QString& name, qsizetype width)
{
    if (name.size() <= width)
        return name;
    qsizetype best = -1;
    for (qsizetype i = name.indexOf(QLatin1Char(' ')); i > 0; i = name.indexOf(QLatin1Char(' '), i + 1)) {
        // Both sides are doubled to avoid halving an odd length. "Science and Technology" has 22
        // characters and spaces at 7 and 11: the distances are 8 and 0, so it breaks at 11. On a
        // tie the earlier space stays.
        if (best < 0 || qAbs(2 * i - name.size()) < qAbs(2 * best - name.size()))
            best = i;
    }
    // A long single word has nowhere to break and stays whole.
    if (best < 0)
        return name;
    return name.left(best).trimmed() + QLatin1Char('\n') + name.mid(best + 1).trimmed();
}

// A read-only column whose text is computed on request; the function captures just the kind of
// figure and receives the sheet and row with each call.
SheetColumn figure(const QString& name, MarksColumns::Figure which)
{
    SheetColumn column;
    column.name = column.heading = column.toolTip = name;
    column.readOnly = true;
    column.format = [which](const ClassSheet& sheet, int row) -> QString {
        if (sheet.rowHasFault(row))
            return QStringLiteral("-");  // no figure until every mark of the row can be saved
        const MarksSummary summary = MarksColumns::summary(sheet, row);
        switch (which) {
        case MarksColumns::TotalFigure:
            return summary.totalText();
        case MarksColumns::AverageFigure:
            return summary.averageText();
        default:
            return summary.gradeText();
        }
    };
    return column;
}

}  // namespace

std::vector<SheetColumn> MarksColumns::of(const std::vector<SchoolSubject>& subjects)
{
    std::vector<SheetColumn> columns;
    // FigureCount comes last in the enum, so its value is the number of computed columns.
    columns.reserve(subjects.size() + FigureCount);
    for (const SchoolSubject& subject : subjects) {
        SheetColumn column;
        column.name = subject.name;
        column.heading = wrappedName(subject.name, 12) + QStringLiteral("\n/ ") + Grading::maxText(subject.max_marks);
        column.toolTip = QCoreApplication::translate("MarksColumns", "%1 out of %2")
                             .arg(subject.name, Grading::maxText(subject.max_marks));
        // Copied so that the check does not refer to the caller's subject list, which may be gone
        // when a cell is edited.
        const double max = subject.max_marks;
        column.check = [max](const QString& text) { return Grading::validate(text, max); };
        column.parse = [](const QString& text, const QString&) -> std::optional<QString> {
            // A cleared cell becomes one without a value, the same state sheet gives a pupil with
            // no mark.
            if (text.isEmpty())
                return std::nullopt;
            return text;
        };
        columns.push_back(std::move(column));
    }
    // The figures follow the subjects, so a subject's index in the list is also its column index
    // in the stored cells.
    columns.push_back(figure(QCoreApplication::translate("MarksColumns", "Total"), TotalFigure));
    columns.push_back(figure(QCoreApplication::translate("MarksColumns", "Average"), AverageFigure));
    columns.push_back(figure(QCoreApplication::translate("MarksColumns", "Grade"), GradeFigure));
    return columns;
}

ClassSheet MarksColumns::sheet(qint64 classId, const std::vector<SchoolSubject>& subjects,
                               std::vector<StudentRecord> pupils, const std::vector<StudentMark>& marks)
{
    QHash<qint64, size_t> subjectIndex;
    for (size_t i = 0; i < subjects.size(); ++i) {
        if (subjects[i].id)
            subjectIndex.insert(*subjects[i].id, i);
    }
    QHash<qint64, size_t> rowIndex;
    for (size_t i = 0; i < pupils.size(); ++i) {
        if (pupils[i].id)
            rowIndex.insert(*pupils[i].id, i);
    }
    // One cell per subject and none for the figures; a cell that no mark fills stays without a
    // value.
    ClassSheet::StoredCells stored(pupils.size(), std::vector<std::optional<QString>>(subjects.size()));
    for (const StudentMark& mark : marks) {
        const auto row = rowIndex.constFind(mark.student_id);
        const auto subject = subjectIndex.constFind(mark.subject_id);
        // Also drops marks whose pupil or subject has no id here, since those were left out of the
        // indexes.
        if (row == rowIndex.cend() || subject == subjectIndex.cend())
            continue;
        const QString text = Grading::storedFieldText(mark);
        // A stored 0 reads as the empty text, so it leaves the cell without a value, while "ABS"
        // is kept.
        if (!text.isEmpty())
            stored[*row][*subject] = text;
    }
    return ClassSheet(classId, of(subjects), std::move(pupils), stored);
}

ClassSheet MarksColumns::read(qint64 classId)
{
    // The class, its subjects, pupils and marks as of one moment.
    ReadTransaction read(RecordsFile::connection());
    // Pupils are looked up by class name, subjects and marks by class id, so the name has to be
    // resolved first.
    const std::optional<QString> className = StructureStore::className(classId);
    if (!className)
        return sheet(classId, {}, {}, {});
    const std::vector<SchoolSubject> subjects = StructureStore::subjects(classId);
    std::vector<StudentRecord> pupils = PupilStore::inClass(*className);
    const std::vector<StudentMark> marks = MarksStore::classMarks(classId);
    ClassSheet result = sheet(classId, subjects, std::move(pupils), marks);
    // saveSheet hands this exam to saveClassMarks, which confirms that it is still current before
    // writing.
    result.setOpenedOn(OpenedExam::of(classId));
    return result;
}

MarksSummary MarksColumns::summary(const ClassSheet& sheet, int row)
{
    return MarksSummary::fromFields(sheet.texts(row));
}

std::vector<PupilMarks> MarksColumns::changedRows(const ClassSheet& sheet)
{
    std::vector<PupilMarks> changed;
    // Each row carries all its texts, not just the edited ones, because saveClassMarks requires
    // one per subject. No keepStored flags are set, so every text counts as typed.
    for (const int row : sheet.changedRows())
        changed.push_back({sheet.pupil(row).id.value_or(0), sheet.texts(row)});
    return changed;
}
