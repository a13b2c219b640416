/*
 * Checks, reads and saves the calendar of a school year, and answers where an exam stands in it:
 * its place, the exam that follows, its term and its short title. Exams are found by title, with
 * case and spacing evened out, and for a title the calendar does not plan the last three answers
 * come from ExamTexts. save() writes only what problemOf() accepts, and the lookups lean on that:
 * at least one term, an exam in each, and terms numbered from 1 without gaps. The lookups work on
 * the calendar passed in and do not read the store.
 */
#include "calendar/calendar_service.h"

#include "calendar/calendar_refusal.h"
#include "calendar/exam_dates.h"
#include "store/calendar_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/transaction.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The form in which names and titles are compared: " Mid  Term" and "mid term" give the same key.
// Both sides of a comparison must go through it.
QString key(const QString& title) { return title.simplified().toCaseFolded(); }

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// `place` counts from 0, so the first term without a name is called "Term 1".
QString termLabel(const CalendarTerm& term, size_t place)
{
    return term.name.trimmed().isEmpty() ? QStringLiteral("Term %1").arg(place + 1) : term.name.trimmed();
}

// Why one weight cannot be used, or ''.
QString weightProblem(const std::optional<double>& weight, const QString& what)
{
    if (!weight)
        return {};
    // A NaN answers false to both comparisons and would slip through without isfinite().
    if (!std::isfinite(*weight) || *weight < 0 || *weight > 1000)
        return QStringLiteral("The weight of %1 must be a number from 0 to 1000.").arg(what);
    const double tenths = *weight * 10;
    // Decimal fractions are rarely exact in binary, hence the small tolerance. 2.5 gives 25 and
    // passes; 2.55 gives about 25.5, half a step from a whole number, and is refused.
    if (std::abs(tenths - std::round(tenths)) > 1e-6)
        return QStringLiteral("The weight of %1 may have at most one decimal place.").arg(what);
    return {};
}

// Why these weights make no result: every one set is 0.
bool allZero(const std::vector<std::optional<double>>& weights)
{
    bool anySet = false;
    for (const std::optional<double>& weight : weights) {
        if (!weight)
            continue;
        anySet = true;
        if (*weight > 0)
            return false;
    }
    // Weights left unset do not count: 0 beside an unset one answers true, while a list with none
    // set answers false.
    return anySet;
}

QString nextYearOf(const QString& year)
{
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    const QString trimmed = year.trimmed();
    // Only a plain four-digit year is counted on: 2025 becomes 2026, while a text such as 2025/26
    // comes back unchanged.
    if (!fourDigits.match(trimmed).hasMatch())
        return year;
    return QString::number(trimmed.toInt() + 1);
}

// Null when no term has the number. The pointer leads into `calendar` and is valid only as long as
// that is.
const CalendarTerm* termNumbered(const SchoolCalendar& calendar, qint64 number)
{
    for (const CalendarTerm& term : calendar.terms) {
        if (term.term == number)
            return &term;
    }
    return nullptr;
}

// Closing any one of the terms is enough, since the caller is still working out which term it is
// in.
bool endsATerm(const SchoolCalendar& calendar, const QString& title)
{
    for (const CalendarTerm& term : calendar.terms) {
        if (!term.exams.empty() && key(term.exams.back().title) == key(title))
            return true;
    }
    return false;
}

}  // namespace

std::vector<CalendarService::Starting> CalendarService::startingCalendars()
{
    return {{QStringLiteral("tanzania"), QStringLiteral("Tanzanian two-term year"), SchoolCalendar::tanzanianYear()},
            {QStringLiteral("kenya"), QStringLiteral("Kenyan three-term year"), SchoolCalendar::kenyanYear()}};
}

std::optional<SchoolCalendar> CalendarService::starting(const QString& name)
{
    for (const Starting& one : startingCalendars()) {
        if (one.key.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return one.calendar;
    }
    return std::nullopt;
}

SchoolCalendar CalendarService::calendar()
{
    ReadTransaction read(RecordsFile::connection());
    return CalendarStore::calendar();
}

// Returns the first problem found as a sentence for the user, or an empty string. Terms are tested
// in calendar order; the rules that need the whole year, on term weights and the year's result,
// come after the loop.
QString CalendarService::problemOf(const SchoolCalendar& calendar)
{
    if (calendar.terms.empty())
        return QStringLiteral("The calendar has no terms: a school year needs at least one term.");
    if (calendar.terms.size() > size_t(kMostTerms))
        return QStringLiteral("A school year has at most %1 terms; this calendar has %2.")
            .arg(kMostTerms)
            .arg(calendar.terms.size());
    QStringList names;
    std::vector<std::optional<double>> termWeights;
    QStringList yearResults;
    for (size_t t = 0; t < calendar.terms.size(); ++t) {
        const CalendarTerm& term = calendar.terms[t];
        const QString label = termLabel(term, t);
        if (term.name.trimmed().isEmpty())
            return QStringLiteral("Term %1 has no name: give each term a name, such as \"Term %1\".").arg(t + 1);
        if (names.contains(key(term.name)))
            return QStringLiteral("Two terms are named %1: each term needs a name of its own.").arg(quoted(label));
        names << key(term.name);
        if (term.exams.empty())
            return QStringLiteral("%1 plans no exam: each term needs at least one.").arg(label);
        QStringList titles;
        std::vector<std::optional<double>> weights;
        for (const PlannedExam& exam : term.exams) {
            const QString title = exam.title.simplified();
            if (title.isEmpty())
                return QStringLiteral("An exam of %1 has no title: give each exam the title its documents print.")
                    .arg(label);
            // Measured after simplified(), the form save() stores, so spare blanks do not count.
            if (title.size() > kLongestTitle)
                return QStringLiteral("The title %1 of %2 is longer than %3 characters.")
                    .arg(quoted(title.left(40) + QStringLiteral("…")), label)
                    .arg(kLongestTitle);
            if (titles.contains(key(title)))
                return QStringLiteral("%1 plans %2 twice: each exam of a term needs a title of its own.")
                    .arg(label, quoted(title));
            titles << key(title);
            if (exam.short_title.trimmed().size() > kShortestLength)
                return QStringLiteral("The short title %1 of %2 is longer than %3 characters: charts print it "
                                      "under their points.")
                    .arg(quoted(exam.short_title.trimmed()), quoted(title))
                    .arg(kShortestLength);
            if (const QString problem = weightProblem(exam.weight, quoted(title) + QStringLiteral(" in ") + label);
                !problem.isEmpty())
                return problem;
            weights.push_back(exam.weight);
            if (exam.year_result)
                yearResults << quoted(title) + QStringLiteral(" of ") + label;
        }
        if (allZero(weights))
            return QStringLiteral("Every weight of the exams of %1 is 0: at least one must be above 0.").arg(label);
        if (const QString problem = weightProblem(term.weight, label); !problem.isEmpty())
            return problem;
        termWeights.push_back(term.weight);
        for (const auto& [date, what] : {std::pair{term.closing_date, QStringLiteral("closing date")},
                                         std::pair{term.opening_date, QStringLiteral("opening date")}}) {
            if (date.isEmpty())
                continue;
            const ExamDates::Reading reading = ExamDates::read(date, what);
            // A date must already be in its stored form: one that can be read but is written
            // differently from the reading's result is refused as well.
            if (!reading.problem.isEmpty() || reading.iso != date)
                return label + QStringLiteral(": ") +
                       (reading.problem.isEmpty() ? QStringLiteral("the %1 is not a stored date.").arg(what)
                                                  : reading.problem);
        }
        // Tested after both dates have passed on their own, so neither is unreadable here; one or
        // both may still be empty.
        if (const QString order = ExamDates::orderProblem(term.closing_date, term.opening_date); !order.isEmpty())
            return label + QStringLiteral(": ") + order;
    }
    if (allZero(termWeights))
        return QStringLiteral("Every term's weight is 0: at least one must be above 0.");
    // A calendar with no exam marked is accepted.
    if (yearResults.size() > 1)
        return QStringLiteral("Only one exam can make the year's result, and %1 are both marked so.")
            .arg(yearResults.join(QStringLiteral(" and ")));
    return {};
}

void CalendarService::save(const SchoolCalendar& given)
{
    // Thrown before the transaction is opened, so a refused calendar writes nothing.
    if (const QString problem = problemOf(given); !problem.isEmpty())
        throw CalendarRefusal(problem);
    SchoolCalendar calendar = given;
    for (size_t t = 0; t < calendar.terms.size(); ++t) {
        CalendarTerm& term = calendar.terms[t];
        // The number comes from the position, whatever `given` held. nextAfter() depends on this
        // when it looks for the following term as number + 1.
        term.term = qint64(t + 1);
        term.name = term.name.trimmed();
        for (PlannedExam& exam : term.exams) {
            exam.title = exam.title.simplified();
            exam.short_title = exam.short_title.trimmed();
            // The 0 stands for no term: shortTitle() adds the term itself when it is asked for
            // one.
            if (exam.short_title.isEmpty())
                exam.short_title = ExamTexts::shortTitle(exam.title, 0);
        }
    }
    Transaction transaction(RecordsFile::connection());
    CalendarStore::save(calendar);
    transaction.commit();
}

// A term of 0 searches them all, and the first match in calendar order wins: titles are unique
// within a term only, so several terms may plan the same one.
std::optional<CalendarService::Place> CalendarService::placeOf(const SchoolCalendar& calendar, const QString& title,
                                                               qint64 term)
{
    const QString wanted = key(title);
    for (const CalendarTerm& one : calendar.terms) {
        if (term != 0 && one.term != term)
            continue;
        for (size_t i = 0; i < one.exams.size(); ++i) {
            if (key(one.exams[i].title) == wanted)
                return Place{one.term, i};
        }
    }
    return std::nullopt;
}

// With terms of A, B and C, D, the exam after B in term 1 is C in term 2 of the same year, and
// after D in term 2 of 2025 comes A in term 1 of 2026. With term 0, D is followed by A with the
// year unchanged and the term still 0. The calls to front() need an exam in each term, as
// problemOf() demands.
ExamTexts::Next CalendarService::nextAfter(const SchoolCalendar& calendar, const QString& title, const QString& year,
                                           qint64 term)
{
    const std::optional<Place> place = placeOf(calendar, title, term);
    if (!place)
        return ExamTexts::nextAfter(title, year, term);
    // placeOf() took the number from this same calendar, so the term is there.
    const CalendarTerm& now = *termNumbered(calendar, place->term);
    if (place->index + 1 < now.exams.size())
        return {now.exams[place->index + 1].title, year, term};
    if (term == 0) {
        // Nothing tells where the school's year stands: the exam after this one in the
        // calendar, still without a term.
        const CalendarTerm* next = termNumbered(calendar, place->term + 1);
        const CalendarTerm& following = next ? *next : calendar.terms.front();
        return {following.exams.front().title, year, 0};
    }
    if (const CalendarTerm* next = termNumbered(calendar, place->term + 1))
        return {next->exams.front().title, year, next->term};
    const CalendarTerm& first = calendar.terms.front();
    return {first.exams.front().title, nextYearOf(year), first.term};
}

// Keeps a known term. For 0 it walks the year's earlier exams and moves a guess along, so
// `earlier` must run from oldest to newest.
qint64 CalendarService::termInYear(const SchoolCalendar& calendar, const QString& title, const QString& year,
                                   qint64 term, const std::vector<ClosedExam>& earlier)
{
    if (term != 0)
        return term;
    if (!placeOf(calendar, title, 0))
        return ExamTexts::termInYear(title, year, term, earlier);
    const qint64 last = calendar.terms.empty() ? 1 : calendar.terms.back().term;
    qint64 inferred = 1;
    for (const ClosedExam& exam : earlier) {
        if (exam.year != year)
            continue;
        // A recorded term replaces the guess outright; a number outside the calendar's terms is
        // passed over.
        if (exam.term >= 1 && exam.term <= last)
            inferred = exam.term;
        if (endsATerm(calendar, exam.title))
            inferred = std::min<qint64>(inferred + 1, last);
    }
    return inferred;
}

QString CalendarService::shortTitle(const SchoolCalendar& calendar, const QString& title, qint64 term)
{
    const std::optional<Place> place = placeOf(calendar, title, term);
    if (!place)
        return ExamTexts::shortTitle(title, term);
    const PlannedExam& exam = termNumbered(calendar, place->term)->exams[place->index];
    // A calendar that has not been through save() may lack the short title, so it is worked out
    // here.
    QString form = exam.short_title.isEmpty() ? ExamTexts::shortTitle(exam.title, 0) : exam.short_title;
    // "Mid" asked for in term 2 becomes "Mid T2"; with term 0 nothing is added.
    if (term >= 1 && term <= kMostTerms)
        form += QStringLiteral(" T%1").arg(term);
    return form;
}
