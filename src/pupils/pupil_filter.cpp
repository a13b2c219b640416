#include "pupils/pupil_filter.h"

void PupilFilter::setSearch(const QString& search)
{
    m_search = search;
    m_foldedSearch = fold(search);
    bool isNumber = false;
    const qint64 number = search.toLongLong(&isNumber);
    m_number = isNumber ? std::optional<qint64>(number) : std::nullopt;
}

QString PupilFilter::fold(const QString& text)
{
    bool plain = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            plain = false;
            break;
        }
    }
    if (plain)
        return text.toCaseFolded();  // most names: nothing to take apart
    // Canonical decomposition splits "ë" into "e" and a combining diaeresis and "Ñ"
    // into "N" and a combining tilde; dropping the combining marks leaves the letters
    // people type on a keyboard without those keys.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString letters;
    letters.reserve(decomposed.size());
    for (QChar c : decomposed) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            break;
        default:
            letters.append(c);
        }
    }
    return letters.toCaseFolded();
}

QString PupilFilter::searchKey(const StudentRecord& student) { return fold(student.fullName()); }

bool PupilFilter::accepts(const StudentRecord& student, const QString& key) const
{
    if (m_className && student.class_name != *m_className)
        return false;
    if (m_marks == Marks::WithMarks && !student.hasMarks())
        return false;
    if (m_marks == Marks::NoMarks && student.hasMarks())
        return false;
    return m_foldedSearch.isEmpty() || key.contains(m_foldedSearch) ||
           (m_findsNumbers && m_number && student.no == *m_number);
}
