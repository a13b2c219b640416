#pragma once

#include "models/closed_exam.h"
#include "models/school_class.h"
#include "models/school_profile.h"

#include <QString>
#include <optional>
#include <vector>

// The words an exam is shown by, the same in every document, list and command: its
// heading, its term and the next exam in sequence.
class ExamTexts {
public:
    // "Term 2" for 1 to 3; '' for 0 (no term) or anything else.
    static QString termText(qint64 term);
    // The heading documents print: the class's own title, term and year, those that
    // are set, joined by " - " ("MID-TERM EXAMINATION - Term 2 - 2026", "MID-TERM
    // EXAMINATION", "Term 1 - 2026"). When the class has neither a title nor a year of
    // its own, the profile's title and year with the class's term between them
    // (" - " when both are empty and no term is set); "EXAMINATION RESULTS - 2026"
    // (term between as above) without a profile. No class: the profile's as above.
    static QString heading(const SchoolClass* schoolClass, const std::optional<SchoolProfile>& profile);
    // The title as the exam's lists and file names carry it: the class's own, or the
    // profile's when the class has neither a title nor a year of its own.
    static QString effectiveTitle(const SchoolClass& schoolClass, const std::optional<SchoolProfile>& profile);
    // The profile's year (even when empty), else "2026" without a profile.
    static QString profileYear(const std::optional<SchoolProfile>& profile);
    // The class's own year when not empty, else profileYear().
    static QString effectiveYear(const SchoolClass& schoolClass, const std::optional<SchoolProfile>& profile);
    // A closed exam in a list: its title, term and year as set, joined by " - ",
    // as heading joins them ("OPENER EXAMINATION - Term 1 - 2026").
    static QString label(const ClosedExam& exam);
    // The heading its documents print: the stored one, or (for a row written
    // without it) title, term and year joined as label joins them.
    static QString heading(const ClosedExam& exam);

    // The short form of an exam a chart prints under its point: the titles of a
    // term's sequence as "Opener", "Mid-term" and "End" (matched as nextAfter matches
    // them), any other title without the words "EXAMINATION", "EXAMINATIONS" and
    // "EXAM" (any case), cut to 12 characters with "…", or "Exam" when nothing is
    // left. A term adds " T" and its number: "Opener T1", "End T3", "Mock".
    static QString shortTitle(const QString& title, qint64 term);

    // The exam offered after one with this title, year and term. Titles of the known
    // sequence advance within a term: OPENER to MID-TERM to END OF TERM (matched in
    // any case, "MID TERM" and "MIDTERM" too; the rest of the title is kept, and the
    // replacement is written in capitals). After END OF TERM comes the next term's
    // OPENER: term 1 to 2, 2 to 3, 3 to 1 with the year one more (a year of four
    // digits only; any other year stays). Any other title is offered unchanged, with
    // the next term (3 to 1 and the next year, as above) when a term is set, or the
    // same year when none is. With no term (0) the term stays 0 and the year stays.
    struct Next {
        QString title;
        QString year;
        qint64 term = 0;
    };
    static Next nextAfter(const QString& title, const QString& year, qint64 term);

    // The term of an exam as the school's year runs, for an exam of the known sequence
    // set with no term (0): each END OF TERM ends a term, so the exam is in the term
    // after the last one the class ended that year (its exams closed before it,
    // `earlier`, oldest first, of the same year; an exam with a term set counts from
    // that term), term 1 when the class ended none, at most 3. A term that is set, or
    // a title outside the sequence, is returned as given: nothing tells its term.
    static qint64 termInYear(const QString& title, const QString& year, qint64 term,
                             const std::vector<ClosedExam>& earlier);
};
