/*
 * Tests a pupil against the chosen class, marks state and search text; a test left unset passes
 * everyone.
 */
#include "results/pupil_filter.h"

void PupilFilter::setSearch(const QString& search)
{
    m_search = search;
    // Folded once per search, since accepts() compares it for each pupil tested.
    m_foldedSearch = search.toCaseFolded();
}

QString PupilFilter::searchKey(const StudentRecord& student) { return student.fullName().toCaseFolded(); }

bool PupilFilter::accepts(const StudentRecord& student, const QString& key) const
{
    if (m_className && student.class_name != *m_className)
        return false;
    if (m_marks == Marks::WithMarks && !student.hasMarks())
        return false;
    if (m_marks == Marks::NoMarks && student.hasMarks())
        return false;
    return m_foldedSearch.isEmpty() || key.contains(m_foldedSearch);
}
