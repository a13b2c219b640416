/*
 * Turns dates typed on a form into one stored text and back into the form people read, and checks
 * that two stored dates stand in order. readPair reads the closing date, then the opening date,
 * and compares them only once both have been read, so the comparison gets text already in the
 * stored form. Refusals are returned as translated sentences beside the dates, not thrown, and
 * nothing is kept between calls.
 */
#include "calendar/exam_dates.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

namespace {

// Used both to write and to parse stored dates, so a change here makes dates already kept
// unreadable to shown and orderProblem.
const QString kStored = QStringLiteral("yyyy-MM-dd");
const QString kShown = QStringLiteral("dd/MM/yyyy");

}  // namespace

ExamDates::Reading ExamDates::read(const QString& text, const QString& what)
{
    const QString trimmed = text.trimmed();
    // An empty text is a date not set: both fields come back empty, which callers take as read.
    if (trimmed.isEmpty())
        return {};
    // Each separator is matched on its own, so a mixed "3/4-2026" is read too.
    static const QRegularExpression dayFirst(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    static const QRegularExpression stored(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    QDate date;
    // The two patterns cannot both match, because one needs four digits first and the other takes
    // at most two there.
    if (const QRegularExpressionMatch match = stored.match(trimmed); match.hasMatch())
        date = QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    else if (const QRegularExpressionMatch typed = dayFirst.match(trimmed); typed.hasMatch())
        date = QDate(typed.captured(3).toInt(), typed.captured(2).toInt(), typed.captured(1).toInt());
    // The date is still invalid when neither pattern matched, so this one test covers both a wrong
    // shape and an impossible day.
    if (!date.isValid()) {
        return {QString(), QCoreApplication::translate(
                               "ExamDates", "Write the %1 as day/month/year, for example 03/04/2026; \"%2\" is not a "
                                            "date.")
                               .arg(what, trimmed.left(20))};
    }
    if (date.year() < ExamDates::kFirstYear || date.year() > ExamDates::kLastYear) {
        return {QString(),
                QCoreApplication::translate("ExamDates", "The %1 must be in a year from %2 to %3; %4 is not.")
                    .arg(what)
                    .arg(ExamDates::kFirstYear)
                    .arg(ExamDates::kLastYear)
                    .arg(date.toString(kShown))};
    }
    return {date.toString(kStored), QString()};
}

QString ExamDates::shown(const QString& iso)
{
    const QDate date = QDate::fromString(iso, kStored);
    return date.isValid() ? date.toString(kShown) : iso;
}

QString ExamDates::orderProblem(const QString& closingIso, const QString& openingIso)
{
    // With one date missing there is no order to check.
    if (closingIso.isEmpty() || openingIso.isEmpty())
        return {};
    const QDate closing = QDate::fromString(closingIso, kStored);
    const QDate opening = QDate::fromString(openingIso, kStored);
    // Text that does not parse passes here, since only the order is judged. Closing 2026-04-03
    // with opening 2026-04-02 is refused; 2026-04-03 for both is not.
    if (!closing.isValid() || !opening.isValid() || opening >= closing)
        return {};
    return QCoreApplication::translate(
               "ExamDates", "The next term cannot open before this term closes: the opening date %1 is before the "
                            "closing date %2.")
        .arg(shown(openingIso), shown(closingIso));
}

ExamDates::Pair ExamDates::readPair(const QString& closingText, const QString& openingText)
{
    const Reading closing = read(closingText, QCoreApplication::translate("ExamDates", "closing date"));
    // A refusal returns both dates empty, even if the other one could be read.
    if (!closing.problem.isEmpty())
        return {QString(), QString(), closing.problem};
    const Reading opening = read(openingText, QCoreApplication::translate("ExamDates", "opening date"));
    if (!opening.problem.isEmpty())
        return {QString(), QString(), opening.problem};
    // An order problem comes back with both dates filled in, so a caller must test problem and not
    // whether the dates are empty.
    return {closing.iso, opening.iso, orderProblem(closing.iso, opening.iso)};
}
