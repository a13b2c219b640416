#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

// The school's plan of its year: the terms in order, each with the exams it holds in
// order, its closing and opening dates and its weight in the year's result, and how
// the year's result is made. Rows of calendar_terms and calendar_exams.

// One exam a term plans. `title` is the exam's title as headings print it ("MIDTERM
// EXAMINATION"), matched without regard to case; `short_title` is what a chart prints
// under its point ("Midterm"). `weight` is its share of the term's result (none: not
// set, every exam of the term then weighs the same). `year_result`: this exam alone
// makes the year's result (at most one exam of the calendar has it).
struct PlannedExam {
    QString title;
    QString short_title;
    std::optional<double> weight;
    bool year_result = false;
};

// One term: its number in the year (1, 2, ...), its name ("Term 1"), the day it
// closes and the day the next one opens ("YYYY-MM-DD", '' for not set), its share of
// the year's result (none: not set) and its exams in the order they are sat.
struct CalendarTerm {
    qint64 term = 0;
    QString name;
    QString closing_date;
    QString opening_date;
    std::optional<double> weight;
    std::vector<PlannedExam> exams;
};

struct SchoolCalendar {
    std::vector<CalendarTerm> terms;

    // The exam whose result alone is the year's, or none when the year's result is
    // made from the terms' weights.
    std::optional<QString> yearResultExam() const;

    // A Tanzanian primary school's two-term year: term 1 a Midterm and a Terminal
    // examination, term 2 a Midterm and the Annual examination (each term's midterm
    // 40% and its last exam 60%), the year's result that of the Annual examination.
    static SchoolCalendar tanzanianYear();
    // A Kenyan three-term year: an Opener, a Mid-term and an End of term examination in
    // each term, no weights set (each exam of a term, and each term, weighs the same),
    // the year's result from the three terms. Its titles are the ones KALVO offered
    // one after another before schools kept a calendar.
    static SchoolCalendar kenyanYear();
};

// One exam the whole school sits (a row of school_exams): its title, year and term as
// headings print them, its closing and opening dates, and, once closed, the sitting its
// classes' closed exams belong to (ClosedExam::sitting; 0 while it is open). The
// school has at most one open exam: the one its classes without an exam of their own
// are marking.
struct SchoolExam {
    qint64 id = 0;
    QString title;
    QString year;
    qint64 term = 0;
    QString closing_date;
    QString opening_date;
    qint64 sitting = 0;
    QString opened_at;  // local ISO-8601 time
    QString closed_at;  // likewise; '' while open

    bool closed() const { return sitting > 0; }
};
