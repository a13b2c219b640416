#pragma once

#include "pupils/pupil_filter.h"

#include <QSortFilterProxyModel>

class ClassSheetModel;

// A sheet grid's rows (the marks, the remarks, any column set) as the marks list
// narrows its own: by the "All" / "With Marks" / "No Marks" choice (on the stored
// total) and by the accent-blind name search, in the source's order. Typing into a cell never hides its row: rows are
// filtered again only when a setter is called or the grid is loaded afresh.
class ClassMarksFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ClassMarksFilterModel(ClassSheetModel* source, QObject* parent = nullptr);

    void setMarks(PupilFilter::Marks marks);
    void setSearch(const QString& search);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    ClassSheetModel* m_source;
    PupilFilter m_filter;
};
