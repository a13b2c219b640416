/*
 * Shows the pupils that m_filter accepts; each setter changes one condition and has Qt test the
 * source rows again.
 */
#include "screens/shared/pupil_filter_model.h"

#include "screens/shared/pupil_list_model.h"

PupilFilterModel::PupilFilterModel(PupilListModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    // The model is already in pupil-number order; never sort.
    setDynamicSortFilter(false);
}

void PupilFilterModel::setClassName(std::optional<QString> className)
{
    m_filter.setClassName(std::move(className));
    invalidateFilter();
}

void PupilFilterModel::setMarks(PupilFilter::Marks marks)
{
    m_filter.setMarks(marks);
    invalidateFilter();
}

void PupilFilterModel::setSearch(const QString& search)
{
    m_filter.setSearch(search);
    invalidateFilter();
}

// The row number is the source's, so it can be used on m_source directly, without mapping. This
// holds as long as m_source is also the proxy's source model.
bool PupilFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return m_filter.accepts(m_source->student(sourceRow), m_source->searchKey(sourceRow));
}
