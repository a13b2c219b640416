/*
 * Presents a ClassSheet as a table whose behaviour comes from the SheetColumn rule of each column:
 * whether it is read only, its alignment, heading, tooltip and defaults. data() and headerData()
 * read the rules and the sheet, while setData() and paste() write to the sheet. After a write,
 * announceRow() has the cell and the row's read-only cells drawn again, and edited() follows once
 * per action. A new kind of column therefore needs a new rule rather than a new branch here.
 */
#include "screens/marks/class_sheet_model.h"

#include "pupils/pupil_filter.h"
#include "ui/theme.h"

#include <QColor>
#include <QFont>

ClassSheetModel::ClassSheetModel(QObject* parent) : QAbstractTableModel(parent) {}

void ClassSheetModel::setSheet(ClassSheet sheet)
{
    beginResetModel();
    m_sheet = std::move(sheet);
    m_keys.clear();
    m_keys.reserve(size_t(m_sheet.rowCount()));
    // ClassMarksFilterModel asks for a key by source row, so the keys must match the rows in
    // number and order. They are built inside the reset, before the filter reads the rows afresh.
    for (int row = 0; row < m_sheet.rowCount(); ++row)
        m_keys.push_back(PupilFilter::searchKey(m_sheet.pupil(row)));
    endResetModel();
}

int ClassSheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_sheet.rowCount(); }

int ClassSheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_sheet.columnCount();
}

QVariant ClassSheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    const SheetColumn& rule = m_sheet.column(column);
    // Read-only cells are answered apart: they have no edit text, message or change colour, and
    // both of the model's own roles give a plain false.
    if (rule.readOnly) {
        switch (role) {
        case Qt::DisplayRole:
            return m_sheet.text(row, column);
        case Qt::BackgroundRole:
            return Theme::figureCell();
        case Qt::TextAlignmentRole:
            return int(rule.alignment);
        case InvalidRole:
        case DefaultRole:
            return false;
        default:
            return {};
        }
    }
    const QString& message = m_sheet.message(row, column);
    const bool hasDefaults = bool(rule.fallback);
    const bool isDefault = m_sheet.isDefault(row, column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_sheet.text(row, column);
    case Qt::ToolTipRole:
        if (!message.isEmpty())
            return message;
        // A column without defaults shows its general tooltip. One with defaults shows the cell's
        // text, followed by the note in brackets when the default is in use and the rule has a
        // note.
        if (!hasDefaults)
            return rule.toolTip;
        // A sentence may be cut short in its cell: the tooltip holds it whole.
        if (isDefault && rule.fallbackNote)
            return m_sheet.text(row, column) + QStringLiteral(" (") + rule.fallbackNote(m_sheet.pupil(row)) +
                   QLatin1Char(')');
        return m_sheet.text(row, column);
    case Qt::BackgroundRole:
        if (!message.isEmpty())
            return Theme::invalidCell();
        if (m_sheet.isChanged(row, column))
            return Theme::changedCell();
        return {};
    case Qt::ForegroundRole:
        // An empty value leaves the colour to the view; only columns with defaults need to tell
        // two kinds of text apart.
        if (!hasDefaults)
            return {};
        return isDefault ? Theme::grey() : Theme::text();
    case Qt::FontRole: {
        if (!hasDefaults)
            return {};
        QFont font;
        font.setItalic(isDefault);
        return font;
    }
    case Qt::TextAlignmentRole:
        return int(rule.alignment);
    case InvalidRole:
        return !message.isEmpty();
    case DefaultRole:
        return isDefault;
    default:
        return {};
    }
}

bool ClassSheetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // flags() uses the same isEditable() test, so a cell that offers no editor also refuses a
    // direct write.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || !m_sheet.isEditable(index.column()))
        return false;
    if (!m_sheet.setText(index.row(), index.column(), value.toString()))
        return true;  // the same text again: nothing to announce
    announceRow(index.row(), index.column());
    emit edited();
    return true;
}

ClassSheet::PasteOutcome ClassSheetModel::paste(const std::vector<int>& rows, int firstColumn,
                                                const std::vector<QStringList>& block)
{
    ClassSheet::PasteOutcome outcome = m_sheet.paste(rows, firstColumn, block);
    for (const ClassSheet::Cell& cell : outcome.cells)
        announceRow(cell.row, cell.column);
    // Listeners hear of a paste once, after all its cells have been announced, so they can read
    // the sheet in its final state.
    if (!outcome.cells.empty())
        emit edited();
    return outcome;
}

// Read-only cells may stand anywhere in the row, so the columns are searched and all such cells
// announced, whether or not their text changed.
void ClassSheetModel::announceRow(int row, int column)
{
    emit dataChanged(index(row, column), index(row, column));
    // The computed cells of the row follow: one signal per run of them side by side.
    for (int first = 0; first < columnCount(); ++first) {
        if (!m_sheet.column(first).readOnly)
            continue;
        // With columns 4 to 6 read only, first stops at 4 and last runs on to 6, which gives one
        // signal for the three. Setting first to last lets the loop go on at 7, so no run is
        // announced twice.
        int last = first;
        while (last + 1 < columnCount() && m_sheet.column(last + 1).readOnly)
            ++last;
        emit dataChanged(index(row, first), index(row, last));
        first = last;
    }
}

Qt::ItemFlags ClassSheetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (m_sheet.isEditable(index.column()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled;
}

QVariant ClassSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount())
            return {};
        const StudentRecord& pupil = m_sheet.pupil(section);
        // The number is the pupil's own, not the row's position, so it stays right when a filter
        // hides rows. simplified() trims the name and reduces inner runs of spaces to one.
        return QString::number(pupil.no) + QStringLiteral("  ") + pupil.fullName().simplified();
    }
    if (section < 0 || section >= columnCount())
        return {};
    const SheetColumn& column = m_sheet.column(section);
    return role == Qt::DisplayRole ? column.heading : column.toolTip;
}
