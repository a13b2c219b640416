/*
 * Presents a ClassMarksSheet as a table with one row per pupil: the subject columns first, then
 * the figures of the row's summary. The sheet holds texts, changes and messages, and this model
 * turns them into roles and signals. setData() and paste() write through the sheet, then
 * announceRow() tells the views which cells to read again, and marksEdited() reports the edit as a
 * whole. A figure is found by its column less subjectCount().
 */
#include "screens/marks/class_marks_model.h"

#include "marks/grading.h"
#include "pupils/pupil_filter.h"
#include "ui/theme.h"

#include <QColor>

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
        // Twice the position is compared with the length, which avoids halving an odd length.
        // "Science and Technology" has 22 characters and spaces at 7 and 11: the distances are 8
        // and 0, so it breaks at 11. On a tie the earlier space stays.
        if (best < 0 || qAbs(2 * i - name.size()) < qAbs(2 * best - name.size()))
            best = i;
    }
    // A single long word has no space to break at and stays on one line.
    if (best < 0)
        return name;
    return name.left(best).trimmed() + QLatin1Char('\n') + name.mid(best + 1).trimmed();
}

}  // namespace

ClassMarksModel::ClassMarksModel(QObject* parent) : QAbstractTableModel(parent) {}

void ClassMarksModel::setSheet(ClassMarksSheet sheet)
{
    beginResetModel();
    m_sheet = std::move(sheet);
    m_keys.clear();
    m_keys.reserve(size_t(m_sheet.rowCount()));
    // One search key per row, in row order, so that a key is found by its row number. Only
    // setSheet() builds them; editing a mark leaves them as they are.
    for (int row = 0; row < m_sheet.rowCount(); ++row)
        m_keys.push_back(PupilFilter::searchKey(m_sheet.pupil(row)));
    endResetModel();
}

int ClassMarksModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_sheet.rowCount(); }

int ClassMarksModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_sheet.subjectCount() + FigureCount;
}

QVariant ClassMarksModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    if (isSubjectColumn(column)) {
        const QString& message = m_sheet.message(row, column);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_sheet.text(row, column);
        case Qt::ToolTipRole: {
            const SchoolSubject& subject = m_sheet.subjects()[size_t(column)];
            return message.isEmpty() ? tr("%1 out of %2").arg(subject.name, Grading::maxText(subject.max_marks))
                                     : message;
        }
        // A message comes before a change, so a changed cell with an invalid mark is coloured as
        // invalid.
        case Qt::BackgroundRole:
            if (!message.isEmpty())
                return Theme::invalidCell();
            if (m_sheet.isChanged(row, column))
                return Theme::changedCell();
            return {};
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case InvalidRole:
            return !message.isEmpty();
        default:
            return {};
        }
    }
    const MarksSummary& summary = m_sheet.summary(row);
    switch (role) {
    case Qt::DisplayRole:
        if (m_sheet.rowHasFault(row))
            return QStringLiteral("-");  // no figure until every mark of the row can be saved
        // With 8 subjects, column 9 gives Figure(1): the figure columns follow the order of the
        // enum.
        switch (Figure(column - subjectCount())) {
        case TotalFigure:
            return summary.totalText();
        case AverageFigure:
            return summary.averageText();
        default:
            return summary.gradeText();
        }
    case Qt::BackgroundRole:
        return Theme::figureCell();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case InvalidRole:
        return false;
    default:
        return {};
    }
}

// The return value does not tell whether the mark is valid: a faulty one shows through the sheet's
// message, in the tooltip, the colour and InvalidRole.
bool ClassMarksModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !isSubjectColumn(index.column()) || index.row() >= rowCount())
        return false;
    if (!m_sheet.setText(index.row(), index.column(), value.toString()))
        return true;  // the same text again: nothing to announce
    announceRow(index.row(), index.column());
    emit marksEdited();
    return true;
}

ClassMarksSheet::PasteOutcome ClassMarksModel::paste(const std::vector<int>& rows, int firstSubject,
                                                     const std::vector<QStringList>& block)
{
    ClassMarksSheet::PasteOutcome outcome = m_sheet.paste(rows, firstSubject, block);
    for (const ClassMarksSheet::Cell& cell : outcome.cells)
        announceRow(cell.row, cell.subject);
    // Sent once for the whole paste, and not at all when the outcome lists no cell. Twelve listed
    // cells give 24 dataChanged signals, two from each announceRow(), but one marksEdited().
    if (!outcome.cells.empty())
        emit marksEdited();
    return outcome;
}

// The figures depend on the whole row, so they are announced with each changed cell. The second
// signal spans from Total to Grade, which needs those two to stay the first and last of the figure
// columns.
void ClassMarksModel::announceRow(int row, int subject)
{
    emit dataChanged(index(row, subject), index(row, subject));
    emit dataChanged(index(row, figureColumn(TotalFigure)), index(row, figureColumn(GradeFigure)));
}

Qt::ItemFlags ClassMarksModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (isSubjectColumn(index.column()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled;
}

QVariant ClassMarksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount())
            return {};
        const StudentRecord& pupil = m_sheet.pupil(section);
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return QString::number(pupil.no) + QStringLiteral("  ") + pupil.fullName().simplified();
        return {};
    }
    if (section < 0 || section >= columnCount())
        return {};
    if (isSubjectColumn(section)) {
        const SchoolSubject& subject = m_sheet.subjects()[size_t(section)];
        // The heading takes up to three lines: the name on one or two, then the highest mark after
        // a slash. The tooltip keeps the name unbroken.
        if (role == Qt::DisplayRole)
            return wrappedName(subject.name, 12) + QStringLiteral("\n/ ") + Grading::maxText(subject.max_marks);
        if (role == Qt::ToolTipRole)
            return tr("%1 out of %2").arg(subject.name, Grading::maxText(subject.max_marks));
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (Figure(section - subjectCount())) {
        case TotalFigure:
            return tr("Total");
        case AverageFigure:
            return tr("Average");
        default:
            return tr("Grade");
        }
    }
    return {};
}
