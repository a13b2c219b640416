/*
 * Prints the school's calendar as text and, with --set, first replaces it with a starting
 * calendar. The keys of the starting calendars are gathered once and serve both the help text and
 * the message for a name that matches none. Without --set the records are opened read-only; with
 * it the chosen calendar is saved first. Either way the calendar is then fetched from
 * CalendarService and printed by show, so the output after a save comes from the service and not
 * from the chosen entry.
 */
#include "admin/admin_commands.h"
#include "admin/admin_messages.h"
#include "admin/admin_records_folder.h"

#include "calendar/calendar_refusal.h"
#include "calendar/calendar_service.h"
#include "calendar/exam_dates.h"
#include "models/database_error.h"
#include "store/records_file.h"

#include <QCommandLineParser>
#include <cstdio>

// kalvo-admin calendar     shows the school's calendar, or sets it from a starting calendar
namespace {

// Keeps up to 10 significant digits without trailing zeros: 40.0 gives "weight 40" and 33.5 gives
// "weight 33.5". A weight of 0 still prints as "weight 0", since only an absent one gives "no
// weight".
QString weightText(const std::optional<double>& weight)
{
    return weight ? QStringLiteral("weight %1").arg(QString::number(*weight, 'g', 10)) : QStringLiteral("no weight");
}

void show(const SchoolCalendar& calendar)
{
    for (const CalendarTerm& term : calendar.terms) {
        // The weight comes first and the dates follow only when they are set, so a term without
        // dates reads like "Term 1 (weight 30)".
        QStringList about{weightText(term.weight)};
        if (!term.closing_date.isEmpty())
            about << QStringLiteral("closes %1").arg(ExamDates::shown(term.closing_date));
        if (!term.opening_date.isEmpty())
            about << QStringLiteral("next opens %1").arg(ExamDates::shown(term.opening_date));
        std::printf("%s (%s)\n", qPrintable(term.name), qPrintable(about.join(QStringLiteral(", "))));
        // Starts again in each term and is raised before it is printed, so a term's exams count
        // from 1.
        int place = 0;
        for (const PlannedExam& exam : term.exams)
            std::printf("  %d. %s  [%s]  %s\n", ++place, qPrintable(exam.title), qPrintable(exam.short_title),
                        qPrintable(weightText(exam.weight)));
    }
    // An empty value means that no single exam decides the year, and the line then names the
    // terms' weights instead.
    const std::optional<QString> yearExam = calendar.yearResultExam();
    std::printf("The year's result: %s\n",
                qPrintable(yearExam ? QStringLiteral("the result of %1").arg(*yearExam)
                                    : QStringLiteral("from the terms' results, by their weights")));
}

}  // namespace

int AdminCommands::calendar(const QStringList& args)
{
    QCommandLineParser parser;
    QStringList keys;
    for (const CalendarService::Starting& starting : CalendarService::startingCalendars())
        keys << QStringLiteral("%1 (%2)").arg(starting.key, starting.name);
    parser.setApplicationDescription(
        QStringLiteral("Shows the school's calendar: its terms, each term's exams in order with their short titles "
                       "and weights, and how the year's result is made. With --set, replaces it with a starting "
                       "calendar: %1. The exam being marked and the closed exams are not changed; the calendar "
                       "decides which exam is offered next.")
            .arg(keys.join(QStringLiteral(", "))));
    const QCommandLineOption setOption(QStringLiteral("set"), QStringLiteral("The starting calendar to keep."),
                                       QStringLiteral("name"));
    parser.addOption(setOption);
    // A code of 0 or more ends the command with that exit code; a negative one lets it go on.
    if (const int code = AdminRecordsFolder::parseCommand("calendar", parser, args, QString()); code >= 0)
        return code;
    try {
        if (parser.isSet(setOption)) {
            const QString wanted = parser.value(setOption).trimmed();
            const CalendarService::Starting* chosen = nullptr;
            // Kept in a local vector because chosen points into it and is still used by the save
            // and the message after the loop.
            const std::vector<CalendarService::Starting> startings = CalendarService::startingCalendars();
            for (const CalendarService::Starting& starting : startings) {
                // The wanted name was trimmed above and the case of its letters does not matter
                // here.
                if (starting.key.compare(wanted, Qt::CaseInsensitive) == 0)
                    chosen = &starting;
            }
            if (!chosen) {
                AdminMessages::fail("calendar", QStringLiteral("no starting calendar named '%1' (calendars: %2)")
                                                    .arg(wanted, keys.join(QStringLiteral(", "))));
                return 2;
            }
            CalendarService::save(chosen->calendar);
            std::printf("the school's calendar is now the %s\n", qPrintable(chosen->name));
        } else {
            // Only reads: the file is never migrated or written.
            RecordsFile::setAccess(RecordsFile::Access::ReadOnly);
        }
        show(CalendarService::calendar());
    } catch (const CalendarRefusal& refusal) {
        AdminMessages::fail("calendar", refusal.message() + QStringLiteral(" Nothing was changed."));
        return 1;
    } catch (const DatabaseError& error) {
        AdminMessages::fail("calendar", AdminMessages::databaseFailure(error));
        return 1;
    }
    return 0;
}
