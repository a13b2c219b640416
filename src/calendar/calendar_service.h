#pragma once

#include "calendar/exam_texts.h"
#include "models/closed_exam.h"
#include "models/school_calendar.h"

#include <QString>
#include <optional>
#include <vector>

// The school's calendar: how its year runs (SchoolCalendar: the terms, each term's
// planned exams in order with their weights, the terms' dates and weights, and how
// the year's result is made), read, checked and kept, and what it says the next exam
// is. This is the one way into the calendar for the window (Setup) and kalvo-admin;
// the store is never reached around it.
//
// A calendar is kept when problemOf finds nothing in it:
//  - it has 1 to kMostTerms terms, each with a name of its own;
//  - each term plans at least one exam; each exam has a title, and no two exams of
//    one term have the same title (compared without regard to case or to the spaces
//    around and between words); a short title is at most kShortestLength characters
//    (an empty one is made from the title when saved);
//  - each weight (of an exam in its term, of a term in the year) is not set, or a
//    number from 0 to 1000 with at most one decimal; the weights set in a term (or on
//    the terms) are not all 0. Weights are shares: 40 and 60, 1 and 2 and 30/30/40
//    all work; an exam without a weight counts like the term's others;
//  - at most one exam is the year's result (none: the year's result is made from the
//    terms' weights);
//  - a term's dates are stored ones ("YYYY-MM-DD" or '', see ExamDates) and the next
//    term does not open before the term closes.
// Every function throws DatabaseError when the records cannot be read or written.
class CalendarService {
public:
    static constexpr int kMostTerms = 3;
    static constexpr int kShortestLength = 12;
    static constexpr int kLongestTitle = 100;

    // The calendars a school may start from, each with the key kalvo-admin names it
    // by ("tanzania", "kenya") and the name the window shows.
    struct Starting {
        QString key;
        QString name;
        SchoolCalendar calendar;
    };
    static std::vector<Starting> startingCalendars();
    static std::optional<SchoolCalendar> starting(const QString& key);

    // The school's calendar as kept.
    static SchoolCalendar calendar();
    // '' when the calendar can be kept, otherwise the first problem as the sentence
    // shown for it ("Term 2 plans \"MIDTERM EXAMINATION\" twice: ...").
    static QString problemOf(const SchoolCalendar& calendar);
    // Keeps the calendar in place of the school's, its terms numbered 1..n in the
    // order given and every empty short title made from its title. Throws
    // CalendarRefusal with problemOf's sentence, writing nothing. Closed exams and the
    // exam being marked are not touched: the calendar decides what comes next and how
    // the term and year results, made afresh each time, weigh the exams.
    static void save(const SchoolCalendar& calendar);

    // Where an exam stands in the calendar: its term and its place in the term's
    // exams (0 first). An exam of a set term is looked for in that term; one without a
    // term in every term, the first found. No value for a title the calendar does not
    // plan (a class's exam of its own).
    struct Place {
        qint64 term = 0;
        size_t index = 0;
    };
    static std::optional<Place> placeOf(const SchoolCalendar& calendar, const QString& title, qint64 term);

    // The exam planned after the one with this title, year and term: the next exam of
    // its term; after a term's last exam the next term's first; after the year's last
    // exam the first exam of the first term, the year one more (a year of four digits;
    // any other year stays). An exam without a term gets the next exam of its term
    // and stays without a term. A title the calendar does not plan is offered as
    // ExamTexts::nextAfter offers it.
    static ExamTexts::Next nextAfter(const SchoolCalendar& calendar, const QString& title, const QString& year,
                                     qint64 term);
    // The term of an exam set with no term, as the school's year runs: each term's
    // last planned exam ends that term, so the exam is in the term after the last one
    // the class ended that year (`earlier`: its exams closed before it, oldest first;
    // an exam with a term set counts from that term), term 1 when none ended, at most
    // the calendar's last term. A set term is returned as given, and a title the
    // calendar does not plan as ExamTexts::termInYear places it.
    static qint64 termInYear(const SchoolCalendar& calendar, const QString& title, const QString& year, qint64 term,
                             const std::vector<ClosedExam>& earlier);
    // What a chart prints under an exam: its planned short title with " T" and the
    // term ("Midterm T2"); ExamTexts::shortTitle for an exam the calendar does not plan.
    static QString shortTitle(const SchoolCalendar& calendar, const QString& title, qint64 term);
};
