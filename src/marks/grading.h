#pragma once

#include "models/student_mark.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

// The grade rule and the reading of a typed mark, shared by the marks form, its
// summary card and the save.
//
// Grades apply to one real on a fixed 50-mark scale, whatever the subject's maximum:
// v >= 41 "A", >= 31 "B", >= 21 "C", >= 11 "D", >= 0 "E"; below 0 or not a number
// "INC.". Lower bounds are inclusive (41 is "A", 40.9 is "B").
class Grading {
public:
    static inline const QString kOneDecimal = QStringLiteral("Use at most one decimal place");

    // A grade and the lowest value that earns it (inclusive).
    struct Band {
        QString grade;
        double lowest = 0;
    };
    // The bands gradeFor walks, highest first: A from 41, B 31, C 21, D 11, E 0. The
    // report card's grade key reads them too, so the key and the grades never differ.
    static const std::vector<Band>& bands();
    // The marks the bands are set on: the maximum of a subject made in Setup.
    static constexpr double kScale = 50;
    // The overall grade of a pupil who missed a paper, and gradeFor of a value below 0.
    static inline const QString kIncomplete = QStringLiteral("INC.");

    static QString gradeFor(double value);

    // The grade of a paper the pupil did not sit: stored with mark 0, it takes no
    // position in its subject and makes the pupil's overall grade "INC.".
    static inline const QString kAbsent = QStringLiteral("ABS");
    static bool isAbsent(const StudentMark& mark) { return mark.grade == kAbsent; }
    // A stored mark as the documents print it: "ABS" for an absent pupil, else
    // StudentMark::marksText().
    static QString markCellText(const StudentMark& mark);
    // The subject position as a whole number; "-" for an absent pupil, who has none.
    static QString positionText(const StudentMark& mark);

    // True when a mark field holds "ABS" in any case, white space around it ignored:
    // the pupil missed that paper. The mark is then stored as 0 with the grade "ABS"
    // (kAbsent); it is valid whatever the subject's maximum.
    static bool isAbsent(const QString& text);

    // A mark in tenths, rounded to the nearest (halves away from zero): 12.1 gives
    // 121. Totals are sums of these integers, so they never depend on the order in
    // which doubles were added (12.1 + 10.2 + 30.3 and 30.3 + 12.1 + 10.2 differ as
    // doubles). Meant for marks on the form's scale, not for huge values.
    static qint64 tenths(double value);
    // True when the value is written with at most one decimal place: 45, 45.5, 4.55e1.
    static bool hasAtMostOneDecimal(double value);

    // Reads a mark field: white space around it is dropped, then an optional sign,
    // digits with an optional decimal point (".5" and "5." read), and an optional
    // exponent ("1e1" is 10). Anything else, an empty or blank text, the words for
    // infinity or not-a-number, and a value that overflows to infinity give no value.
    // -0 reads as 0. The C locale is used: a decimal comma is not a number.
    static std::optional<double> readNumber(const QString& text);

    // The value a field counts for in totals: its number, or 0 when it is empty, is
    // "ABS" or does not read as a number (validation refuses the latter before a save).
    static double fieldValue(const QString& text);

    // '' when the text is a valid mark for a subject with this maximum, otherwise
    // the message shown under the field: "Enter a number" for a text that is
    // neither "ABS" nor a finite number (blank text included), "Marks must be 0-" + the
    // maximum rounded to a whole number for a value below 0 or above the maximum, and
    // kOneDecimal for a value with more than one decimal place (12.34; every document
    // prints one decimal, so 12.34 and 12.3 would print alike and rank apart). The
    // empty text and "ABS" are valid and count 0; 0 and the maximum itself are valid.
    static QString validate(const QString& text, double maxMarks);

    // The maximum as the form shows it: rounded to the nearest whole number, halves
    // away from zero (37.5 gives "38").
    static QString maxText(double maxMarks);

    // A stored mark as a field shows it: the shortest text that reads back as the
    // very same value (45, 45.5, and 12.34 stored before marks were limited to one
    // decimal, which the form then asks to correct); the empty text for 0.
    static QString storedMarkText(double marks);
    // A stored mark row as a field shows it: "ABS" for an absent pupil, else
    // storedMarkText of its mark.
    static QString storedFieldText(const StudentMark& mark);
    // The grade a field's mark row is stored with: "ABS" for an absent pupil, else
    // gradeFor(fieldValue(text)).
    static QString fieldGrade(const QString& text);
};
