#pragma once

#include <QString>

// An exam's two dates: the day it closes (the end of the term) and the day the next
// term opens. Stored as "YYYY-MM-DD", '' for a date not set; shown and typed in the
// school's day/month/year form ("03/04/2026"). Both are optional; an opening date
// before the closing date is refused (the same day is allowed).
class ExamDates {
public:
    // What reading a typed date gave: the stored form ('' for an empty text), or the
    // sentence refusing it.
    struct Reading {
        QString iso;
        QString problem;  // '' when the text was read
    };
    // The years a term of a school can close or open in; a date outside them is a
    // slip of the keyboard (0001, 9999), never a date a card should print.
    static constexpr int kFirstYear = 1900;
    static constexpr int kLastYear = 2200;

    // Reads "day/month/year" (one or two digits for day and month, four for the
    // year; "/", "-" or "." between them) or the stored "YYYY-MM-DD"; white space
    // around it is ignored. A day the calendar does not have (31/04/2026) or any other
    // text is refused: "Write the closing date as day/month/year, for example 03/04/2026."
    // A date outside the years kFirstYear to kLastYear (both taken) is refused: "The
    // closing date must be in a year from 1900 to 2200; 01/01/0001 is not."
    // `what` names the date in the refusal ("closing date", "opening date").
    static Reading read(const QString& text, const QString& what);
    // The stored form as shown: "03/04/2026"; '' for ''. A stored text that is not a
    // date is shown as it is.
    static QString shown(const QString& iso);
    // '' when the two stored dates may stand together, else "The next term cannot
    // open before this term closes: ..." naming both dates.
    static QString orderProblem(const QString& closingIso, const QString& openingIso);

    // The closing and opening dates typed for one exam, read and checked together:
    // the first refusal (closing date, then opening date, then their order), or ''.
    struct Pair {
        QString closing;
        QString opening;
        QString problem;
    };
    static Pair readPair(const QString& closingText, const QString& openingText);
};
