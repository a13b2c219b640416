/*
 * Maps the calendar and school exam tables to their structs and back. The calendar is read in two
 * queries, terms and then exams, joined in memory by term number, and is saved by deleting and
 * inserting everything. School exams are changed row by row, and their state lies in one column:
 * sitting 0 means open, while a closed exam carries the id of its closed exam there. openExam(),
 * removeOpenAfter(), reopen() and renameSitting() all rest on that, so 0 must not be used as a
 * real sitting.
 */
#include "store/calendar_store.h"

#include "models/database_error.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/transaction.h"

#include <map>

namespace {

// No weight becomes a null value, not 0, so that weightOf() can tell an unset weight from a weight
// of zero when it is read back.
QVariant weightValue(const std::optional<double>& weight) { return weight ? QVariant(*weight) : QVariant(); }

std::optional<double> weightOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double weight = value.toDouble(&ok);
    if (!ok)
        throw DatabaseError("A weight of the school's calendar is not a number.");
    return weight;
}

SchoolExam schoolExamOf(const Row& row)
{
    SchoolExam exam;
    exam.id = row.value(QStringLiteral("id")).toLongLong();
    exam.title = row.value(QStringLiteral("title")).toString();
    exam.year = row.value(QStringLiteral("year")).toString();
    exam.term = row.value(QStringLiteral("term")).toLongLong();
    exam.closing_date = row.value(QStringLiteral("closing_date")).toString();
    exam.opening_date = row.value(QStringLiteral("opening_date")).toString();
    exam.sitting = row.value(QStringLiteral("sitting")).toLongLong();
    exam.opened_at = row.value(QStringLiteral("opened_at")).toString();
    exam.closed_at = row.value(QStringLiteral("closed_at")).toString();
    return exam;
}

std::vector<SchoolExam> schoolExamsOf(const std::vector<Row>& rows)
{
    std::vector<SchoolExam> exams;
    exams.reserve(rows.size());
    for (const Row& row : rows)
        exams.push_back(schoolExamOf(row));
    return exams;
}

// Takes the first row and ignores the others, so where several can match, the query's ORDER BY
// decides which exam is returned.
std::optional<SchoolExam> firstOf(const std::vector<Row>& rows)
{
    if (rows.empty())
        return std::nullopt;
    return schoolExamOf(rows.front());
}

}  // namespace

SchoolCalendar CalendarStore::calendar() { return calendarIn(RecordsFile::connection()); }

SchoolCalendar CalendarStore::calendarIn(SqliteConnection& connection)
{
    SchoolCalendar calendar;
    // Term number to index in calendar.terms. Numbers may have gaps: terms 1 and 3 sit at indexes
    // 0 and 1. An index stays valid when push_back moves the vector's elements, which a pointer
    // would not.
    std::map<qint64, size_t> placeOf;
    for (const Row& row : connection.query(QStringLiteral("SELECT * FROM calendar_terms ORDER BY term ASC"))) {
        CalendarTerm term;
        term.term = row.value(QStringLiteral("term")).toLongLong();
        term.name = row.value(QStringLiteral("name")).toString();
        term.closing_date = row.value(QStringLiteral("closing_date")).toString();
        term.opening_date = row.value(QStringLiteral("opening_date")).toString();
        term.weight = weightOf(row.value(QStringLiteral("weight")));
        // Taken before the push_back, while the size is still the index this term is about to get.
        placeOf[term.term] = calendar.terms.size();
        calendar.terms.push_back(std::move(term));
    }
    for (const Row& row :
         connection.query(QStringLiteral("SELECT * FROM calendar_exams ORDER BY term ASC, order_index ASC, id ASC"))) {
        const auto place = placeOf.find(row.value(QStringLiteral("term")).toLongLong());
        // An exam whose term has no row is left out of the result, so saving that result again
        // drops it from the table too.
        if (place == placeOf.end())
            continue;
        PlannedExam exam;
        exam.title = row.value(QStringLiteral("title")).toString();
        exam.short_title = row.value(QStringLiteral("short_title")).toString();
        exam.weight = weightOf(row.value(QStringLiteral("weight")));
        exam.year_result = row.value(QStringLiteral("year_result")).toLongLong() == 1;
        calendar.terms[place->second].exams.push_back(std::move(exam));
    }
    return calendar;
}

void CalendarStore::save(const SchoolCalendar& calendar) { saveIn(RecordsFile::connection(), calendar); }

void CalendarStore::saveIn(SqliteConnection& connection, const SchoolCalendar& calendar)
{
    // If an insert below throws, commit() is not reached and the old calendar stays, although its
    // rows were deleted first.
    Transaction transaction(connection);
    connection.exec(QStringLiteral("DELETE FROM calendar_exams; DELETE FROM calendar_terms"));
    for (const CalendarTerm& term : calendar.terms) {
        connection.execute(QStringLiteral("INSERT INTO calendar_terms (term, name, closing_date, opening_date, weight)"
                                          " VALUES (?, ?, ?, ?, ?)"),
                           {term.term, term.name, term.closing_date, term.opening_date, weightValue(term.weight)});
        // Starts again for each term, and calendarIn() sorts by this number, so the order of the
        // vector survives a save and a read.
        qint64 order = 0;
        for (const PlannedExam& exam : term.exams) {
            connection.execute(
                QStringLiteral("INSERT INTO calendar_exams (term, order_index, title, short_title, weight, year_result)"
                               " VALUES (?, ?, ?, ?, ?, ?)"),
                {term.term, ++order, exam.title, exam.short_title, weightValue(exam.weight),
                 qint64(exam.year_result ? 1 : 0)});
        }
    }
    transaction.commit();
}

std::vector<SchoolExam> CalendarStore::schoolExams()
{
    return schoolExamsOf(RecordsFile::connection().query(QStringLiteral("SELECT * FROM school_exams ORDER BY id ASC")));
}

std::optional<SchoolExam> CalendarStore::schoolExam(qint64 id)
{
    return firstOf(RecordsFile::connection().query(QStringLiteral("SELECT * FROM school_exams WHERE id = ?"), {id}));
}

std::optional<SchoolExam> CalendarStore::openExam()
{
    // More than one row can have sitting 0, since open() does not look for an exam already open.
    // The highest id, the one added last, wins.
    return firstOf(RecordsFile::connection().query(
        QStringLiteral("SELECT * FROM school_exams WHERE sitting = 0 ORDER BY id DESC LIMIT 1")));
}

std::optional<SchoolExam> CalendarStore::ofSitting(qint64 sitting)
{
    // A sitting of 0 would match the open exams, which have not closed as any sitting.
    if (sitting <= 0)
        return std::nullopt;
    return firstOf(
        RecordsFile::connection().query(QStringLiteral("SELECT * FROM school_exams WHERE sitting = ?"), {sitting}));
}

qint64 CalendarStore::open(const SchoolExam& exam)
{
    SqliteConnection& connection = RecordsFile::connection();
    connection.execute(
        QStringLiteral("INSERT INTO school_exams (title, year, term, closing_date, opening_date, sitting,"
                       " opened_at, closed_at) VALUES (?, ?, ?, ?, ?, 0, ?, '')"),
        {exam.title, exam.year, exam.term, exam.closing_date, exam.opening_date, exam.opened_at});
    // Has to follow the insert on the same connection, as another insert there would change the id
    // it gives.
    return connection.lastInsertId();
}

// Overwrites the title, year, term and dates the exam was opened with; opened_at stays. The row is
// found by id alone, so an exam already closed would be closed anew, and an unknown id changes no
// row.
void CalendarStore::close(qint64 id, const ClosedExam& sitting, const QString& closedAt)
{
    RecordsFile::connection().execute(
        QStringLiteral("UPDATE school_exams SET title = ?, year = ?, term = ?, closing_date = ?,"
                       " opening_date = ?, sitting = ?, closed_at = ? WHERE id = ?"),
        {sitting.title, sitting.year, sitting.term, sitting.closing_date, sitting.opening_date, sitting.id, closedAt,
         id});
}

// Relies on later exams having higher ids. Closed exams after this one are kept, because their
// sitting is not 0.
void CalendarStore::removeOpenAfter(qint64 id)
{
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM school_exams WHERE sitting = 0 AND id > ?"), {id});
}

// Undoes only the sitting and the closing time. The title, term and dates that close() wrote stay,
// as the earlier ones are not stored in this table.
void CalendarStore::reopen(qint64 id)
{
    RecordsFile::connection().execute(
        QStringLiteral("UPDATE school_exams SET sitting = 0, closed_at = '' WHERE id = ?"), {id});
}

void CalendarStore::remove(qint64 id)
{
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM school_exams WHERE id = ?"), {id});
}

void CalendarStore::renameSitting(qint64 from, qint64 to)
{
    // A `from` of 0 would match every open exam and mark them all as closed under `to`.
    if (from <= 0 || from == to)
        return;
    // The closing time has to go together with the sitting here, or an open exam would still carry
    // one. The general update below leaves it alone: renaming 12 to 9 moves the exam to sitting 9
    // with its closing time unchanged.
    if (to == 0) {
        RecordsFile::connection().execute(
            QStringLiteral("UPDATE school_exams SET sitting = 0, closed_at = '' WHERE sitting = ?"), {from});
        return;
    }
    RecordsFile::connection().execute(QStringLiteral("UPDATE school_exams SET sitting = ? WHERE sitting = ?"),
                                      {to, from});
}
