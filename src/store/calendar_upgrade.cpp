#include "models/school_calendar.h"
#include "platform/time_text.h"
#include "store/calendar_store.h"
#include "store/database_schema.h"
#include "store/sqlite_connection.h"

#include <QRegularExpression>
#include <map>
#include <vector>

// Step 9 of the upgrade: a calendar and the school's exams built from what a file of
// an earlier version holds. Both leave a file that already has them as it is, so a
// file stamped back by an older KALVO keeps the calendar its school set.

namespace {

// The exams of the sequence KALVO offered before schools kept a calendar, as its
// titles were recognised then.
const std::vector<QRegularExpression>& oldSequence()
{
    static const std::vector<QRegularExpression> steps{
        QRegularExpression(QStringLiteral("\\bOPENER\\b"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("\\bMID[- ]?TERM\\b"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("\\bEND[- ]OF[- ]TERM\\b"), QRegularExpression::CaseInsensitiveOption),
    };
    return steps;
}

int stepOf(const QString& title)
{
    for (size_t i = 0; i < oldSequence().size(); ++i) {
        if (oldSequence()[i].match(title).hasMatch())
            return int(i);
    }
    return -1;
}

// A chart's short form of a title the school wrote: without the words for an exam, at
// most 12 characters.
QString shortOf(const QString& title)
{
    static const QRegularExpression examWords(QStringLiteral("\\bEXAM(INATIONS?)?\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString form = QString(title).remove(examWords).simplified();
    if (form.size() > 12)
        form = form.left(11).trimmed() + QChar(0x2026);
    return form.isEmpty() ? QStringLiteral("Exam") : form;
}

struct Sat {
    qint64 term = 0;
    QString title;
};

// The exams the school sat or is sitting, in the order it sat them: its closed exams,
// then each class's current one (the class's own title, or the school's).
std::vector<Sat> examsSat(SqliteConnection& db)
{
    std::vector<Sat> sat;
    for (const Row& row : db.query(QStringLiteral("SELECT term, title FROM exams ORDER BY id")))
        sat.push_back({row.value(QStringLiteral("term")).toLongLong(), row.value(QStringLiteral("title")).toString()});
    for (const Row& row : db.query(QStringLiteral(
             "SELECT c.exam_term AS term, CASE WHEN c.exam_title <> '' OR c.exam_year <> '' THEN c.exam_title"
             " ELSE COALESCE((SELECT exam_title FROM school_profile ORDER BY id LIMIT 1), '') END AS title"
             " FROM classes c ORDER BY c.order_index, c.id")))
        sat.push_back({row.value(QStringLiteral("term")).toLongLong(), row.value(QStringLiteral("title")).toString()});
    return sat;
}

SchoolCalendar builtFrom(const std::vector<Sat>& sat)
{
    bool oldTitles = false;
    qint64 lastTerm = 0;
    for (const Sat& exam : sat) {
        oldTitles = oldTitles || stepOf(exam.title) >= 0;
        if (exam.term >= 1 && exam.term <= 3 && !exam.title.trimmed().isEmpty())
            lastTerm = std::max(lastTerm, exam.term);
    }
    if (oldTitles || lastTerm == 0) {
        // The school followed the sequence KALVO offered (or nothing tells its terms):
        // that sequence, in the school's own spelling of each title where it wrote one.
        SchoolCalendar calendar = SchoolCalendar::kenyanYear();
        std::vector<QString> spelling(oldSequence().size());
        for (const Sat& exam : sat) {
            const int step = stepOf(exam.title);
            if (step >= 0 && spelling[size_t(step)].isEmpty())
                spelling[size_t(step)] = exam.title.trimmed();
        }
        for (CalendarTerm& term : calendar.terms) {
            for (size_t i = 0; i < term.exams.size() && i < spelling.size(); ++i) {
                if (!spelling[i].isEmpty())
                    term.exams[i].title = spelling[i];
            }
        }
        return calendar;
    }
    // Otherwise each term holds the titles the school sat in it, in the order it first
    // sat them; a term it never marked holds those of the term before it.
    SchoolCalendar calendar;
    for (qint64 number = 1; number <= lastTerm; ++number) {
        CalendarTerm term;
        term.term = number;
        term.name = QStringLiteral("Term %1").arg(number);
        for (const Sat& exam : sat) {
            const QString title = exam.title.trimmed();
            if (exam.term != number || title.isEmpty())
                continue;
            bool known = false;
            for (const PlannedExam& planned : term.exams)
                known = known || planned.title.compare(title, Qt::CaseInsensitive) == 0;
            if (!known)
                term.exams.push_back({title, shortOf(title), std::nullopt, false});
        }
        if (term.exams.empty() && !calendar.terms.empty())
            term.exams = calendar.terms.back().exams;
        calendar.terms.push_back(std::move(term));
    }
    if (calendar.terms.front().exams.empty()) {
        for (const CalendarTerm& term : calendar.terms) {
            if (!term.exams.empty()) {
                calendar.terms.front().exams = term.exams;
                break;
            }
        }
    }
    return calendar;
}

}  // namespace

namespace DatabaseSchema {

void fillMissingCalendar(SqliteConnection& db)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM calendar_terms")).toLongLong() != 0)
        return;
    CalendarStore::saveIn(db, builtFrom(examsSat(db)));
}

void fillMissingSchoolExams(SqliteConnection& db)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM school_exams")).toLongLong() != 0)
        return;
    // Each close of every class at once (a sitting of more than one class) was an
    // exam of the whole school, with the title, year, term and dates of its first exam.
    db.exec(QStringLiteral(
        "INSERT INTO school_exams (title, year, term, closing_date, opening_date, sitting, opened_at, closed_at)"
        " SELECT e.title, e.year, e.term, e.closing_date, e.opening_date, e.id, '', e.closed_at FROM exams e"
        " WHERE e.sitting = e.id AND (SELECT COUNT(*) FROM exams o WHERE o.sitting = e.id) > 1 ORDER BY e.id"));
    // And the school's exam now: its title and year, in the term most of the classes
    // that follow it have set (of every class when none follows it).
    const std::vector<Row> profile =
        db.query(QStringLiteral("SELECT exam_title, exam_year FROM school_profile ORDER BY id LIMIT 1"));
    const QString title = profile.empty() ? QString() : profile.front().value(QStringLiteral("exam_title")).toString();
    const QString year = profile.empty() ? QString() : profile.front().value(QStringLiteral("exam_year")).toString();
    const qint64 term =
        db.scalar(QStringLiteral("SELECT COALESCE((SELECT exam_term FROM classes WHERE exam_title = ''"
                                 " AND exam_year = '' GROUP BY exam_term ORDER BY COUNT(*) DESC, exam_term LIMIT 1),"
                                 " (SELECT exam_term FROM classes GROUP BY exam_term ORDER BY COUNT(*) DESC,"
                                 " exam_term LIMIT 1), 0)"))
            .toLongLong();
    db.execute(QStringLiteral("INSERT INTO school_exams (title, year, term, closing_date, opening_date, sitting,"
                              " opened_at, closed_at) VALUES (?, ?, ?, '', '', 0, ?, '')"),
               {title, year, term, TimeText::isoNow()});
}

}  // namespace DatabaseSchema
