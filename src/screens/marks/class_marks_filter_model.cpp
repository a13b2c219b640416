#include "screens/marks/class_marks_filter_model.h"

#include "screens/marks/class_sheet_model.h"

ClassMarksFilterModel::ClassMarksFilterModel(ClassSheetModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    // Rows stay in pupil-number order, and a typed mark must not make its row jump
    // away or vanish under the teacher's hands.
    setDynamicSortFilter(false);
}

void ClassMarksFilterModel::setMarks(PupilFilter::Marks marks)
{
    m_filter.setMarks(marks);
    invalidateFilter();
}

void ClassMarksFilterModel::setSearch(const QString& search)
{
    m_filter.setSearch(search);
    invalidateFilter();
}

bool ClassMarksFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    // The grid holds one class already; the filter has no class condition.
    return m_filter.accepts(m_source->sheet().pupil(sourceRow), m_source->searchKey(sourceRow));
}
