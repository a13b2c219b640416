#pragma once

#include "pupils/pupil_filter.h"

#include <QSortFilterProxyModel>

class PupilListModel;

// The marks list's view of a PupilListModel: only the pupils that the PupilFilter
// accepts, in the source's order. Each setter re-filters at once.
class PupilFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit PupilFilterModel(PupilListModel* source, QObject* parent = nullptr);

    void setClassName(std::optional<QString> className);
    void setMarks(PupilFilter::Marks marks);
    void setSearch(const QString& search);
    const PupilFilter& filter() const { return m_filter; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    PupilListModel* m_source;
    PupilFilter m_filter;
};
