/*
 * Presents a ClassRemarksSheet as a table of editable remark columns followed by the pupil's
 * overall grade. data() asks the sheet for a cell's text, message, change and default state and
 * turns these into roles. setData() and paste() write to the sheet, send dataChanged() for the
 * cells concerned and then remarksEdited(). The grade shown is the pupil's stored one, so unlike
 * in the marks grid no other cell of the row is announced after an edit.
 */
#include "screens/marks/class_remarks_model.h"

#include "screens/marks/class_marks_model.h"
#include "ui/theme.h"

#include <QColor>
#include <QFont>

// The two enums are declared apart, yet the shared delegate asks for one number. Moving
// InvalidRole in only one of them stops the build here, instead of losing the red frame at run
// time.
static_assert(int(ClassRemarksModel::InvalidRole) == int(ClassMarksModel::InvalidRole),
              "the cell delegate reads one role for a cell it frames in red");

ClassRemarksModel::ClassRemarksModel(QObject* parent) : QAbstractTableModel(parent) {}

void ClassRemarksModel::setSheet(ClassRemarksSheet sheet)
{
    beginResetModel();
    m_sheet = std::move(sheet);
    endResetModel();
}

int ClassRemarksModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_sheet.rowCount(); }

int ClassRemarksModel::columnCount(const QModelIndex& parent) const
{
    // The extra column is the grade: with two remark columns, these are 0 and 1, and kGradeColumn
    // is 2.
    return parent.isValid() ? 0 : ClassRemarksSheet::kColumns + 1;
}

QVariant ClassRemarksModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    // The grade column is finished here, so the sheet is asked for default state and messages only
    // for remark columns. InvalidRole and DefaultRole get an empty value, which reads as false.
    if (column == kGradeColumn) {
        switch (role) {
        case Qt::DisplayRole:
            return m_sheet.pupil(row).overall_grade;
        case Qt::BackgroundRole:
            return Theme::figureCell();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            return {};
        }
    }
    const bool isDefault = m_sheet.isDefault(row, column);
    const QString& message = m_sheet.message(row, column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_sheet.text(row, column);
    case Qt::ToolTipRole:
        if (!message.isEmpty())
            return message;
        if (isDefault)
            return m_sheet.text(row, column) + tr(" (default of grade %1)").arg(m_sheet.pupil(row).overall_grade);
        return m_sheet.text(row, column);
    case Qt::BackgroundRole:
        if (!message.isEmpty())
            return Theme::invalidCell();
        if (m_sheet.isChanged(row, column))
            return Theme::changedCell();
        return {};
    case Qt::ForegroundRole:
        return isDefault ? Theme::grey() : Theme::text();
    case Qt::FontRole: {
        // Only the italic setting is made; with Qt's styled delegate the family and size still
        // come from the view.
        QFont font;
        font.setItalic(isDefault);
        return font;
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case InvalidRole:
        return !message.isEmpty();
    case DefaultRole:
        return isDefault;
    default:
        return {};
    }
}

bool ClassRemarksModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() >= ClassRemarksSheet::kColumns ||
        index.row() >= rowCount())
        return false;
    // Unchanged text counts as accepted but sends no signal, so listeners of remarksEdited() hear
    // only of real changes.
    if (!m_sheet.setText(index.row(), index.column(), value.toString()))
        return true;
    emit dataChanged(index, index);
    emit remarksEdited();
    return true;
}

ClassMarksSheet::PasteOutcome ClassRemarksModel::paste(const std::vector<int>& rows, int firstColumn,
                                                       const std::vector<QStringList>& block)
{
    ClassMarksSheet::PasteOutcome outcome = m_sheet.paste(rows, firstColumn, block);
    for (const ClassMarksSheet::Cell& cell : outcome.cells)
        emit dataChanged(index(cell.row, cell.subject), index(cell.row, cell.subject));
    // One signal for the whole paste, however many cells it changed; none when the outcome lists
    // no cell.
    if (!outcome.cells.empty())
        emit remarksEdited();
    return outcome;
}

Qt::ItemFlags ClassRemarksModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() < ClassRemarksSheet::kColumns)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled;
}

QVariant ClassRemarksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount())
            return {};
        const StudentRecord& pupil = m_sheet.pupil(section);
        return QString::number(pupil.no) + QStringLiteral("  ") + pupil.fullName().simplified();
    }
    if (section == kGradeColumn)
        return tr("Grade");
    if (section >= 0 && section < ClassRemarksSheet::kColumns)
        return ClassRemarksSheet::columnName(section);
    return {};
}
