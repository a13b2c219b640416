/*
 * Supplies two ready-made school years and finds the exam that alone decides a year's result. Both
 * builders leave dates and term weights unset but differ in how the year is judged: tanzanianYear
 * flags its Annual examination, so yearResultExam returns that title, while kenyanYear flags none
 * and yearResultExam returns nothing.
 */
#include "models/school_calendar.h"

std::optional<QString> SchoolCalendar::yearResultExam() const
{
    // The first flagged exam in term order wins; a calendar without terms or without a flag falls
    // through to nullopt.
    for (const CalendarTerm& term : terms) {
        for (const PlannedExam& exam : term.exams) {
            if (exam.year_result)
                return exam.title;
        }
    }
    return std::nullopt;
}

SchoolCalendar SchoolCalendar::tanzanianYear()
{
    // Copied into both terms; its 40 and the last exam's 60 make 100 per term.
    const PlannedExam midterm{QStringLiteral("MIDTERM EXAMINATION"), QStringLiteral("Midterm"), 40.0, false};
    SchoolCalendar calendar;
    // The braces fill CalendarTerm by position: number, name, closing date, opening date, weight,
    // exams. Reordering its fields would break this.
    calendar.terms.push_back(
        {1,
         QStringLiteral("Term 1"),
         {},
         {},
         std::nullopt,
         {midterm, {QStringLiteral("TERMINAL EXAMINATION"), QStringLiteral("Terminal"), 60.0, false}}});
    calendar.terms.push_back({2,
                              QStringLiteral("Term 2"),
                              {},
                              {},
                              std::nullopt,
                              {midterm, {QStringLiteral("ANNUAL EXAMINATION"), QStringLiteral("Annual"), 60.0, true}}});
    return calendar;
}

SchoolCalendar SchoolCalendar::kenyanYear()
{
    SchoolCalendar calendar;
    for (qint64 term = 1; term <= 3; ++term) {
        calendar.terms.push_back(
            {term,
             QStringLiteral("Term %1").arg(term),
             {},
             {},
             std::nullopt,
             {{QStringLiteral("OPENER EXAMINATION"), QStringLiteral("Opener"), std::nullopt, false},
              {QStringLiteral("MID-TERM EXAMINATION"), QStringLiteral("Mid-term"), std::nullopt, false},
              {QStringLiteral("END OF TERM EXAMINATION"), QStringLiteral("End of term"), std::nullopt, false}}});
    }
    return calendar;
}
