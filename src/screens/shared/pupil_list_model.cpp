/*
 * Serves a vector of pupil records to item views one row each, computing every record's search key
 * once, when setStudents() replaces the whole set.
 */
#include "screens/shared/pupil_list_model.h"

#include "pupils/pupil_filter.h"

PupilListModel::PupilListModel(Subtitle subtitle, QObject* parent)
    : QAbstractListModel(parent), m_subtitle(std::move(subtitle))
{
}

void PupilListModel::setStudents(std::vector<StudentRecord> students)
{
    beginResetModel();
    m_students = std::move(students);
    // The keys are rebuilt in record order and inside the reset, so that key i belongs to record i
    // when a view next asks.
    m_keys.clear();
    m_keys.reserve(m_students.size());
    for (const StudentRecord& student : m_students)
        m_keys.push_back(PupilFilter::searchKey(student));
    endResetModel();
}

// Rows have no children, so a valid parent gives 0.
int PupilListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_students.size()); }

QVariant PupilListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_students.size()))
        return {};
    const StudentRecord& s = m_students[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return s.fullName();
    case Qt::AccessibleTextRole:
        return s.fullName() + QStringLiteral(", ") + m_subtitle(s);
    case NumberRole:
        return s.no;
    case SubtitleRole:
        return m_subtitle(s);
    case HasMarksRole:
        return s.hasMarks();
    default:
        return {};
    }
}
