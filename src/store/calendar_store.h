#pragma once

#include "models/closed_exam.h"
#include "models/school_calendar.h"

#include <QString>
#include <optional>
#include <vector>

class SqliteConnection;

// Every statement on the school's calendar (calendar_terms, calendar_exams) and on the
// exams the whole school sits (school_exams). What a calendar may hold and what the
// next exam is are CalendarService's; this class only reads and writes. The functions
// without a connection run on the records file's; every failure throws DatabaseError,
// and a write of several statements runs in one savepoint inside the caller's
// transaction, so it happens whole or not at all.
class CalendarStore {
public:
    // The calendar, its terms by number and each term's exams in order; no terms when
    // none is kept (a file opened by this version always has one).
    static SchoolCalendar calendar();
    static SchoolCalendar calendarIn(SqliteConnection& db);
    // Replaces the whole calendar with this one: each term under its `term` number,
    // its exams numbered 1..n in the order given.
    static void save(const SchoolCalendar& calendar);
    static void saveIn(SqliteConnection& db, const SchoolCalendar& calendar);

    // Every exam the school has sat or is sitting, oldest first.
    static std::vector<SchoolExam> schoolExams();
    static std::optional<SchoolExam> schoolExam(qint64 id);
    // The school's open exam; none when it has none.
    static std::optional<SchoolExam> openExam();
    // The school exam that closed as this sitting; none for a sitting of one class
    // closed on its own.
    static std::optional<SchoolExam> ofSitting(qint64 sitting);
    // Adds an open exam of the school (its sitting and closing time are ignored).
    // Returns its id.
    static qint64 open(const SchoolExam& exam);
    // Marks the exam closed as the sitting of this closed exam at this time, with that
    // exam's title, year, term and dates (what its documents printed).
    static void close(qint64 id, const ClosedExam& sitting, const QString& closedAt);
    // Removes the open exams added after the one with this id.
    static void removeOpenAfter(qint64 id);
    // The exam is open again (no sitting, no closing time).
    static void reopen(qint64 id);
    static void remove(qint64 id);
    // The sitting named `from` is now named `to` (0: no exam of it is left closed, and
    // the school exam that closed as it is open again).
    static void renameSitting(qint64 from, qint64 to);
};
