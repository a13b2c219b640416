#pragma once

#include "models/student_record.h"

#include <QString>
#include <optional>

// Which pupils the marks list shows: by class name, by whether marks were entered
// (stored total above 0), and by a case-insensitive substring of the full name.
class PupilFilter {
public:
    enum class Marks { All, WithMarks, NoMarks };

    // No value keeps every class (no class chosen, or the chosen id names no class).
    void setClassName(std::optional<QString> className) { m_className = std::move(className); }
    void setMarks(Marks marks) { m_marks = marks; }
    // The search text is not trimmed: a trailing space is part of what is sought.
    void setSearch(const QString& search);
    const QString& search() const { return m_search; }

    // The key the search is matched against: fullName() case-folded, so that
    // "ÉLODIE", "élodie" and "Élodie" are one, as are Greek and Cyrillic letters.
    static QString searchKey(const StudentRecord& student);
    // `key` is searchKey(student), computed once per pupil by the caller.
    bool accepts(const StudentRecord& student, const QString& key) const;
    bool accepts(const StudentRecord& student) const { return accepts(student, searchKey(student)); }

private:
    std::optional<QString> m_className;
    Marks m_marks = Marks::All;
    QString m_search;
    QString m_foldedSearch;
};
