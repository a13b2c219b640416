#pragma once

#include "models/student_record.h"

#include <QString>
#include <optional>

// Which pupils a list shows (the pupil lists, the marks grid, the former pupils): by
// class name, by whether marks were entered (stored total above 0), and by a
// substring of the full name that ignores case and accents ("zoe" finds "Zoë",
// "nandu" finds "Ñandú"); where numbers are sought, a search that is a whole number
// also finds the pupil of that number.
class PupilFilter {
public:
    enum class Marks { All, WithMarks, NoMarks };

    // No value keeps every class (no class chosen, or the chosen id names no class).
    void setClassName(std::optional<QString> className) { m_className = std::move(className); }
    void setMarks(Marks marks) { m_marks = marks; }
    // The search text is not trimmed: a trailing space is part of what is sought.
    void setSearch(const QString& search);
    // With it, a search that reads whole as a number ("12", "+12"; QString::toLongLong)
    // also finds the pupil whose number it is, whatever the name. Off by default.
    void setFindsNumbers(bool finds) { m_findsNumbers = finds; }
    const QString& search() const { return m_search; }

    // The text with its accents and other combining marks removed (after canonical
    // decomposition) and case-folded, so "ÉLODIE", "elodie" and "Élodie" are one, as
    // are Greek and Cyrillic letters with and without their accents. Letters that are
    // not a base letter with marks ("ø", "ß", "ł") stay as they are.
    static QString fold(const QString& text);
    // The key the search is matched against: fold(fullName()).
    static QString searchKey(const StudentRecord& student);
    // `key` is searchKey(student), computed once per pupil by the caller.
    bool accepts(const StudentRecord& student, const QString& key) const;
    bool accepts(const StudentRecord& student) const { return accepts(student, searchKey(student)); }

private:
    std::optional<QString> m_className;
    Marks m_marks = Marks::All;
    QString m_search;
    QString m_foldedSearch;
    std::optional<qint64> m_number;  // the search read as a number
    bool m_findsNumbers = false;
};
