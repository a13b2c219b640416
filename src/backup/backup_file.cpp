#include "backup/backup_file.h"

#include "backup/contradiction_check.h"
#include "models/database_error.h"
#include "platform/replacement_file.h"
#include "store/database_schema.h"
#include "store/sqlite_connection.h"
#include "store/statement.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QUrl>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QString notKalvo() { return QCoreApplication::translate("BackupFile", "This file is not a KALVO backup: "); }

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QStringList columnsOf(SqliteConnection& db, const QString& schema, const QString& table)
{
    QStringList names;
    for (const Row& row : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schema}))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

// How `table` is stored in `schema`: empty when it is not there, "virtual" for a
// virtual table, "table" for a plain one.
QString kindOf(SqliteConnection& db, const QString& schema, const QString& table)
{
    const auto rows = db.query(QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ? "
                                              "COLLATE NOCASE")
                                   .arg(schema),
                               {table});
    if (rows.empty())
        return {};
    const QString sql = rows.front().value(QStringLiteral("sql")).toString().simplified();
    return sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive) ? QStringLiteral("virtual")
                                                                                : QStringLiteral("table");
}

int versionOf(SqliteConnection& db, const QString& schema)
{
    return db.scalar(QStringLiteral("PRAGMA %1.user_version").arg(schema)).toInt();
}

// ---- Values KALVO could never have written ---------------------------------------
//
// A file can have every table and column right and still hold values that no save of
// this program makes: edited by hand, written by another tool, or damaged in a way
// SQLite's page check does not see. Such values would be printed on report cards and
// ranked as if they were marks, so the file is refused, naming the table and the row.
// The rules are only what every version of KALVO has always kept to, so each file it
// wrote restores: marks that are finite numbers from 0 up, the grade texts of the
// grade rule, positions that are whole numbers from 0 up (0 until ranked), totals and
// averages that real marks can add up to. A mark is not held to its subject's
// maximum: an older KALVO wrote marks above it, a maximum can have been lowered under
// the marks given, and a save of the class keeps such a mark as it is; a close then
// freezes it, and a closed exam is never edited. A version-1 file's fixed-subject
// columns are not looked at: nothing reads them.

// The grades a mark row can have: the grade rule's "A" to "E" and "INC.", and "ABS"
// for a paper the pupil did not sit (marks/grading.h).
const char* const kMarkGrades = "'A', 'B', 'C', 'D', 'E', 'INC.', 'ABS'";
// A pupil's overall grade: the same, and '' for a pupil whose marks were never saved.
const char* const kOverallGrades = "'A', 'B', 'C', 'D', 'E', 'INC.', 'ABS', ''";
// More than any school's marks add up to (20,000 papers of 50), and far below the
// huge numbers that would still print as totals.
const char* const kMostMarks = "1e6";

// A stored value as the refusal shows it.
QString shownValue(const QVariant& value, const QString& kind)
{
    if (kind == QLatin1String("null"))
        return QStringLiteral("no value");
    if (kind == QLatin1String("blob"))
        return QStringLiteral("binary data");
    if (kind == QLatin1String("text")) {
        const QString text = value.toString();
        return QLatin1Char('"') + (text.size() > 40 ? text.left(40) + QStringLiteral("…") : text) + QLatin1Char('"');
    }
    return QString::number(value.toDouble(), 'g', 10);
}

struct RowRule {
    const char* table;
    int since;
    // The value looked at, and the condition under which it is refused, in SQL over
    // the table as "t" (%schema: the database the table is in).
    const char* value;
    const char* refusedWhen;
    // What is wrong, after "has ": %1 is the value as shown.
    const char* says;
};

const std::vector<RowRule>& rowRules()
{
    static const std::vector<RowRule> rules{
        {"subjects", 2, "t.max_marks",
         "typeof(t.max_marks) NOT IN ('integer', 'real') OR t.max_marks < 0 OR t.max_marks > 1e308",
         "the maximum mark %1, which is not a number from 0 up"},
        {"student_marks", 2, "t.marks", "typeof(t.marks) NOT IN ('integer', 'real')",
         "the mark %1, which is not a number"},
        {"student_marks", 2, "t.marks", "t.marks < 0 OR t.marks > 1e308", "the mark %1, which no paper can be given"},
        {"student_marks", 2, "t.grade", "t.grade IS NULL OR t.grade NOT IN (%marks)",
         "the grade %1, which is not a grade KALVO gives (A, B, C, D, E, INC. or ABS)"},
        {"student_marks", 2, "t.position", "typeof(t.position) <> 'integer' OR t.position < 0",
         "the position %1, which is not a whole number from 0 up"},
        {"students", 1, "t.total", "typeof(t.total) NOT IN ('integer', 'real') OR t.total < 0 OR t.total > %most",
         "the total %1, which no marks add up to"},
        {"students", 1, "t.average",
         "typeof(t.average) NOT IN ('integer', 'real') OR t.average < 0 OR t.average > %most",
         "the average %1, which no marks give"},
        {"students", 1, "t.overall_grade", "t.overall_grade IS NULL OR t.overall_grade NOT IN (%overall)",
         "the overall grade %1, which is not a grade KALVO gives (A, B, C, D, E or INC., or none yet)"},
        {"students", 1, "t.overall_position", "typeof(t.overall_position) <> 'integer' OR t.overall_position < 0",
         "the overall position %1, which is not a whole number from 0 up"},
        {"classes", 6, "t.exam_term", "typeof(t.exam_term) <> 'integer' OR t.exam_term NOT BETWEEN 0 AND 3",
         "the term %1, which is not a term KALVO gives (none, 1, 2 or 3)"},
        // A closed exam holds what its documents printed: the same rules as the live
        // rows it was copied from.
        {"exams", 6, "t.term", "typeof(t.term) <> 'integer' OR t.term NOT BETWEEN 0 AND 3",
         "the term %1, which is not a term KALVO gives (none, 1, 2 or 3)"},
        {"exams", 6, "t.class_size", "typeof(t.class_size) <> 'integer' OR t.class_size < 0",
         "the class size %1, which is not a whole number from 0 up"},
        {"exam_subjects", 6, "t.max_marks",
         "typeof(t.max_marks) NOT IN ('integer', 'real') OR t.max_marks < 0 OR t.max_marks > 1e308",
         "the maximum mark %1, which is not a number from 0 up"},
        {"exam_subjects", 6, "t.order_index", "typeof(t.order_index) <> 'integer' OR t.order_index < 1",
         "the subject place %1, which is not a whole number from 1 up"},
        {"exam_marks", 6, "t.marks", "typeof(t.marks) NOT IN ('integer', 'real')",
         "the mark %1, which is not a number"},
        {"exam_marks", 6, "t.marks", "t.marks < 0 OR t.marks > 1e308", "the mark %1, which no paper can be given"},
        {"exam_marks", 6, "t.grade", "t.grade IS NULL OR t.grade NOT IN (%marks)",
         "the grade %1, which is not a grade KALVO gives (A, B, C, D, E, INC. or ABS)"},
        {"exam_marks", 6, "t.position", "typeof(t.position) <> 'integer' OR t.position < 0",
         "the position %1, which is not a whole number from 0 up"},
        {"exam_results", 6, "t.total", "typeof(t.total) NOT IN ('integer', 'real') OR t.total < 0 OR t.total > %most",
         "the total %1, which no marks add up to"},
        {"exam_results", 6, "t.average",
         "typeof(t.average) NOT IN ('integer', 'real') OR t.average < 0 OR t.average > %most",
         "the average %1, which no marks give"},
        {"exam_results", 6, "t.overall_grade", "t.overall_grade IS NULL OR t.overall_grade NOT IN (%overall)",
         "the overall grade %1, which is not a grade KALVO gives (A, B, C, D, E or INC., or none yet)"},
        {"exam_results", 6, "t.overall_position", "typeof(t.overall_position) <> 'integer' OR t.overall_position < 0",
         "the overall position %1, which is not a whole number from 0 up"},
        {"promotions", 6, "t.undone", "t.undone IS NULL OR t.undone NOT IN (0, 1)",
         "the undone mark %1, which is neither 0 nor 1"},
        {"promotion_moves", 6, "t.left_school", "t.left_school IS NULL OR t.left_school NOT IN (0, 1)",
         "the leaving mark %1, which is neither 0 nor 1"},
        // Dates are "YYYY-MM-DD" or '' for none (SQLite's date() with a shift of no
        // days gives back exactly such a text, and another for a day a calendar does
        // not have, such as 30 February, or for anything else), from the year 0001 on:
        // the calendar the dates are typed in has no year 0, though SQLite's has.
        // Remarks are texts, a pupil's NULL for "the default of the grade"; one default
        // per grade and one remark row per pupil.
        {"classes", 7, "t.closing_date",
         "t.closing_date IS NULL OR (t.closing_date <> '' AND (date(t.closing_date, '+0 days') IS NOT t.closing_date "
         "OR t.closing_date < '0001'))",
         "the closing date %1, which is not a date KALVO writes"},
        {"classes", 7, "t.opening_date",
         "t.opening_date IS NULL OR (t.opening_date <> '' AND (date(t.opening_date, '+0 days') IS NOT t.opening_date "
         "OR t.opening_date < '0001'))",
         "the opening date %1, which is not a date KALVO writes"},
        {"exams", 7, "t.closing_date",
         "t.closing_date IS NULL OR (t.closing_date <> '' AND (date(t.closing_date, '+0 days') IS NOT t.closing_date "
         "OR t.closing_date < '0001'))",
         "the closing date %1, which is not a date KALVO writes"},
        {"exams", 7, "t.opening_date",
         "t.opening_date IS NULL OR (t.opening_date <> '' AND (date(t.opening_date, '+0 days') IS NOT t.opening_date "
         "OR t.opening_date < '0001'))",
         "the opening date %1, which is not a date KALVO writes"},
        {"exam_results", 7, "t.class_teacher_remark", "typeof(t.class_teacher_remark) <> 'text'",
         "the remark %1, which is not a text"},
        {"exam_results", 7, "t.head_teacher_remark", "typeof(t.head_teacher_remark) <> 'text'",
         "the remark %1, which is not a text"},
        {"default_remarks", 7, "t.grade", "t.grade IS NULL OR t.grade NOT IN ('A', 'B', 'C', 'D', 'E', 'INC.')",
         "the grade %1, which is not a grade KALVO keeps a default remark for"},
        {"default_remarks", 7, "t.grade",
         "EXISTS (SELECT 1 FROM %schema.default_remarks u WHERE u.grade = t.grade AND u.id < t.id)",
         "the grade %1 a second time"},
        {"default_remarks", 7, "t.class_teacher", "typeof(t.class_teacher) <> 'text'",
         "the remark %1, which is not a text"},
        {"default_remarks", 7, "t.head_teacher", "typeof(t.head_teacher) <> 'text'",
         "the remark %1, which is not a text"},
        {"student_remarks", 7, "t.student_id",
         "typeof(t.student_id) <> 'integer' OR EXISTS (SELECT 1 FROM %schema.student_remarks u"
         " WHERE u.student_id = t.student_id AND u.id < t.id)",
         "the pupil %1, which is not a pupil's id or has a second row"},
        {"student_remarks", 7, "t.class_teacher", "typeof(t.class_teacher) NOT IN ('null', 'text')",
         "the remark %1, which is not a text"},
        {"student_remarks", 7, "t.head_teacher", "typeof(t.head_teacher) NOT IN ('null', 'text')",
         "the remark %1, which is not a text"},
        // A promotion's move keeps the ids of the class and stream left (0: not known)
        // and the remarks it cleared (NULL: none typed), which its undo puts back.
        {"promotion_moves", 8, "t.from_class_id", "typeof(t.from_class_id) <> 'integer' OR t.from_class_id < 0",
         "the class id %1, which is not a whole number from 0 up"},
        {"promotion_moves", 8, "t.from_stream_id", "typeof(t.from_stream_id) <> 'integer' OR t.from_stream_id < 0",
         "the stream id %1, which is not a whole number from 0 up"},
        {"promotion_moves", 8, "t.class_teacher_remark", "typeof(t.class_teacher_remark) NOT IN ('null', 'text')",
         "the remark %1, which is not a text"},
        {"promotion_moves", 8, "t.head_teacher_remark", "typeof(t.head_teacher_remark) NOT IN ('null', 'text')",
         "the remark %1, which is not a text"},
        // An exam's sitting is the first exam of the close that closed it, which is its
        // own sitting, and a close closes each class once.
        {"exams", 8, "t.sitting",
         "typeof(t.sitting) <> 'integer' OR t.sitting < 1 OR t.sitting > t.id OR NOT EXISTS (SELECT 1 FROM"
         " %schema.exams u WHERE u.id = t.sitting AND u.sitting = u.id)",
         "the sitting %1, which is not the first exam closed with it"},
        {"exams", 8, "t.sitting",
         "EXISTS (SELECT 1 FROM %schema.exams u WHERE u.sitting = t.sitting AND u.class_id = t.class_id"
         " AND u.id < t.id)",
         "the sitting %1, which closed its class already"},
        // What a reopening puts back: the class's own exam title and year as texts, and
        // marks of 0 or 1 (whether the close kept them; whether each remark was typed).
        {"exams", 8, "t.class_exam_title", "typeof(t.class_exam_title) <> 'text'",
         "the class's exam title %1, which is not a text"},
        {"exams", 8, "t.class_exam_year", "typeof(t.class_exam_year) <> 'text'",
         "the class's exam year %1, which is not a text"},
        {"exams", 8, "t.reopenable", "t.reopenable IS NULL OR t.reopenable NOT IN (0, 1)",
         "the reopening mark %1, which is neither 0 nor 1"},
        {"exam_results", 8, "t.class_teacher_typed",
         "t.class_teacher_typed IS NULL OR t.class_teacher_typed NOT IN (0, 1)",
         "the typed-remark mark %1, which is neither 0 nor 1"},
        {"exam_results", 8, "t.head_teacher_typed",
         "t.head_teacher_typed IS NULL OR t.head_teacher_typed NOT IN (0, 1)",
         "the typed-remark mark %1, which is neither 0 nor 1"},
        // The calendar: terms numbered 1 to 3 once each, exams planned in a term the
        // calendar has, in places from 1 up and with a title, weights not set or from 0
        // to 1000, and at most one exam whose result alone is the year's.
        {"calendar_terms", 9, "t.term",
         "typeof(t.term) <> 'integer' OR t.term NOT BETWEEN 1 AND 3 OR EXISTS (SELECT 1 FROM"
         " %schema.calendar_terms u WHERE u.term = t.term AND u.id < t.id)",
         "the term %1, which is not a term from 1 to 3 or is there twice"},
        {"calendar_terms", 9, "t.name", "typeof(t.name) <> 'text'", "the name %1, which is not a text"},
        {"calendar_terms", 9, "t.weight",
         "typeof(t.weight) NOT IN ('null', 'integer', 'real') OR t.weight < 0 OR t.weight > 1000",
         "the weight %1, which is not a weight from 0 to 1000"},
        {"calendar_terms", 9, "t.closing_date",
         "t.closing_date IS NULL OR (t.closing_date <> '' AND (date(t.closing_date, '+0 days') IS NOT t.closing_date "
         "OR t.closing_date < '0001'))",
         "the closing date %1, which is not a date KALVO writes"},
        {"calendar_terms", 9, "t.opening_date",
         "t.opening_date IS NULL OR (t.opening_date <> '' AND (date(t.opening_date, '+0 days') IS NOT t.opening_date "
         "OR t.opening_date < '0001'))",
         "the opening date %1, which is not a date KALVO writes"},
        {"calendar_exams", 9, "t.term",
         "typeof(t.term) <> 'integer' OR NOT EXISTS (SELECT 1 FROM %schema.calendar_terms u WHERE u.term = t.term)",
         "the term %1, which the calendar does not have"},
        {"calendar_exams", 9, "t.order_index", "typeof(t.order_index) <> 'integer' OR t.order_index < 1",
         "the place %1, which is not a whole number from 1 up"},
        {"calendar_exams", 9, "t.title", "typeof(t.title) <> 'text' OR trim(t.title) = ''",
         "the title %1, which is not a title"},
        {"calendar_exams", 9, "t.short_title", "typeof(t.short_title) <> 'text'",
         "the short title %1, which is not a text"},
        {"calendar_exams", 9, "t.weight",
         "typeof(t.weight) NOT IN ('null', 'integer', 'real') OR t.weight < 0 OR t.weight > 1000",
         "the weight %1, which is not a weight from 0 to 1000"},
        {"calendar_exams", 9, "t.year_result",
         "t.year_result IS NULL OR t.year_result NOT IN (0, 1) OR (t.year_result = 1 AND EXISTS (SELECT 1 FROM"
         " %schema.calendar_exams u WHERE u.year_result = 1 AND u.id < t.id))",
         "the year-result mark %1, which is neither 0 nor 1 or is the second exam marked so"},
        // An exam of the whole school: a term as a class's, open (no sitting) at most
        // once, and once closed the sitting of its classes' closed exams.
        {"school_exams", 9, "t.title", "typeof(t.title) <> 'text'", "the title %1, which is not a text"},
        {"school_exams", 9, "t.year", "typeof(t.year) <> 'text'", "the year %1, which is not a text"},
        {"school_exams", 9, "t.term", "typeof(t.term) <> 'integer' OR t.term NOT BETWEEN 0 AND 3",
         "the term %1, which is not a term KALVO gives (none, 1, 2 or 3)"},
        {"school_exams", 9, "t.closing_date",
         "t.closing_date IS NULL OR (t.closing_date <> '' AND (date(t.closing_date, '+0 days') IS NOT t.closing_date "
         "OR t.closing_date < '0001'))",
         "the closing date %1, which is not a date KALVO writes"},
        {"school_exams", 9, "t.opening_date",
         "t.opening_date IS NULL OR (t.opening_date <> '' AND (date(t.opening_date, '+0 days') IS NOT t.opening_date "
         "OR t.opening_date < '0001'))",
         "the opening date %1, which is not a date KALVO writes"},
        {"school_exams", 9, "t.sitting",
         "typeof(t.sitting) <> 'integer' OR t.sitting < 0 OR (t.sitting > 0 AND NOT EXISTS (SELECT 1 FROM"
         " %schema.exams u WHERE u.id = t.sitting AND u.sitting = u.id))",
         "the sitting %1, which is not a sitting of closed exams"},
        {"school_exams", 9, "t.sitting",
         "EXISTS (SELECT 1 FROM %schema.school_exams u WHERE u.sitting = t.sitting AND u.id < t.id)",
         "the sitting %1, which another exam of the school is open or closed as already"},
    };
    return rules;
}

// The tables the value rules look at in a file of `version`, in the order they are
// looked at.
QStringList valueTables(int version)
{
    QStringList tables;
    for (const RowRule& rule : rowRules()) {
        if (rule.since <= version && !tables.contains(QLatin1String(rule.table)))
            tables << QLatin1String(rule.table);
    }
    return tables;
}

// The first row of `tables` in the database attached as `schema` that KALVO could not
// have written, described; '' when there is none.
// `rows`, when given, limits the pass to the rows of the table "t" it holds (a
// condition in SQL).
QString valueProblemIn(SqliteConnection& db, const QString& schema, int version, const QStringList& tables,
                       const QString& rows = {})
{
    // One pass over each table for all of its rules: the first row (by id) that breaks
    // any of them, and the first rule it breaks.
    for (const QString& table : tables) {
        std::vector<const RowRule*> rules;
        QStringList cases, conditions, values;
        for (const RowRule& rule : rowRules()) {
            if (table != QLatin1String(rule.table) || rule.since > version)
                continue;
            const QString condition = QLatin1Char('(') +
                                      QString::fromLatin1(rule.refusedWhen)
                                          .replace(QLatin1String("%marks"), QLatin1String(kMarkGrades))
                                          .replace(QLatin1String("%overall"), QLatin1String(kOverallGrades))
                                          .replace(QLatin1String("%most"), QLatin1String(kMostMarks))
                                          .replace(QLatin1String("%schema"), schema) +
                                      QLatin1Char(')');
            const qsizetype index = qsizetype(rules.size());
            cases << QStringLiteral("WHEN %1 THEN %2").arg(condition).arg(index);
            conditions << condition;
            values << QStringLiteral("%1 AS value%2, typeof(%1) AS kind%2").arg(QLatin1String(rule.value)).arg(index);
            rules.push_back(&rule);
        }
        const QString sql =
            QStringLiteral("SELECT t.id AS id, CASE %1 END AS rule, %2 FROM %3.%4 AS t WHERE %5"
                           " ORDER BY t.id LIMIT 1")
                .arg(cases.join(QLatin1Char(' ')), values.join(QStringLiteral(", ")), schema, table,
                     rows.isEmpty()
                         ? conditions.join(QStringLiteral(" OR "))
                         : QStringLiteral("(%1) AND (%2)").arg(conditions.join(QStringLiteral(" OR ")), rows));
        const auto rows = db.query(sql);
        if (rows.empty())
            continue;
        const Row& row = rows.front();
        const int index = row.value(QStringLiteral("rule")).toInt();
        const QString number = QString::number(index);
        const QString what = QString::fromLatin1(rules.at(size_t(index))->says)
                                 .arg(shownValue(row.value(QStringLiteral("value") + number),
                                                 row.value(QStringLiteral("kind") + number).toString()));
        return QCoreApplication::translate(
                   "BackupFile", "This backup file holds a value KALVO never writes: the \"%1\" row with id %2 has %3. "
                                 "It may have been changed by another program; choose another backup.")
            .arg(table, row.value(QStringLiteral("id")).toString(), what);
    }
    return {};
}

// ---- Remarks longer than any the program saves -----------------------------------
//
// The teachers' remarks hold at most kLongestRemark characters as a person counts
// them: a letter with its accents, or an emoji with its skin tone or the people of a
// family joined to it, is one. (The remarks' own limit; counted this way, a remark
// any version of KALVO saved is within it.) SQLite's length() counts code points,
// never fewer than such characters, so only the rare remark with more code points
// than that is fetched and counted here: one statement per column, however many
// remarks years of closed exams hold.
constexpr int kLongestRemark = 160;

struct RemarkColumn {
    const char* table;
    const char* column;
    int since;
};
constexpr RemarkColumn kRemarkColumns[] = {
    {"default_remarks", "class_teacher", 7},        {"default_remarks", "head_teacher", 7},
    {"student_remarks", "class_teacher", 7},        {"student_remarks", "head_teacher", 7},
    {"exam_results", "class_teacher_remark", 7},    {"exam_results", "head_teacher_remark", 7},
    {"promotion_moves", "class_teacher_remark", 8}, {"promotion_moves", "head_teacher_remark", 8},
};

qsizetype charactersIn(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// The first remark of the database attached as `schema` longer than the program
// saves, described; '' when there is none. The remarks are texts by now (the value
// rules ran first).
QString remarkProblemIn(SqliteConnection& db, const QString& schema, int version)
{
    for (const RemarkColumn& place : kRemarkColumns) {
        if (place.since > version)
            continue;
        Statement select(db.handle(), QStringLiteral("SELECT id, %1 FROM %2.%3 WHERE length(%1) > %4 ORDER BY id")
                                          .arg(QLatin1String(place.column), schema, QLatin1String(place.table))
                                          .arg(kLongestRemark));
        while (select.step()) {
            const QString text = select.value(1).toString();
            const qsizetype characters = charactersIn(text);
            if (characters <= kLongestRemark)
                continue;
            return QCoreApplication::translate(
                       "BackupFile",
                       "This backup file holds a value KALVO never writes: the \"%1\" row with id %2 has "
                       "the remark %3 of %4 characters, and KALVO keeps remarks of at most %5. It may have "
                       "been changed by another program; choose another backup.")
                .arg(QLatin1String(place.table), select.value(0).toString(), shownValue(text, QStringLiteral("text")),
                     QString::number(characters), QString::number(kLongestRemark));
        }
    }
    return {};
}

// Whether the database attached as `schema` is laid out exactly as this program lays
// out a new records file: the current version, UTF-8, and the same tables, columns,
// constraints and indexes, statement for statement. Such a file's pages can serve as
// the records as they are; any other (an older version, a table altered by an
// upgrade, another program's index) has its rows copied into a new file instead.
bool laidOutAsOurs(SqliteConnection& db, const QString& schema)
{
    if (versionOf(db, schema) != DatabaseSchema::kCurrentVersion)
        return false;
    if (db.scalar(QStringLiteral("PRAGMA %1.encoding").arg(schema)).toString() != QLatin1String("UTF-8"))
        return false;
    SqliteConnection fresh(QStringLiteral(":memory:"));
    DatabaseSchema::createEmpty(fresh);
    const auto layout = [](SqliteConnection& of, const QString& in) {
        QStringList entries;
        for (const Row& row : of.query(QStringLiteral("SELECT type || ' ' || name || ' ' || tbl_name || ' ' ||"
                                                      " quote(sql) AS entry FROM %1.sqlite_schema ORDER BY 1")
                                           .arg(in)))
            entries << row.value(QStringLiteral("entry")).toString();
        entries << of.scalar(QStringLiteral("PRAGMA %1.application_id").arg(in)).toString();
        return entries;
    };
    return layout(db, schema) == layout(fresh, QStringLiteral("main"));
}

using Connect = std::function<std::unique_ptr<SqliteConnection>()>;

QString damaged(const DatabaseError& error)
{
    return QCoreApplication::translate("BackupFile", "This backup file is damaged: %1.")
        .arg(QString::fromUtf8(error.what()));
}

// Why the rows of the database `db` are not ours, or '' when they are; everything but
// SQLite's check of the pages. The two longest passes, over the closed exams' marks
// and the rows against each other, run beside the rest on connections of their own
// (`connect`); what is found is named in the same order as one pass after another
// would find it. Throws DatabaseError.
QString rowsProblemIn(SqliteConnection& db, const Connect& connect)
{
    const QString schema = QStringLiteral("main");
    for (const char* kind : {"trigger", "view"}) {
        const auto count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_schema WHERE type = ?").arg(schema),
                                     {QString::fromLatin1(kind)});
        if (count.toLongLong() > 0)
            return notKalvo() + QCoreApplication::translate("BackupFile", "it contains a %1.").arg(QLatin1String(kind));
    }

    const int version = versionOf(db, schema);
    if (version < 1)
        return notKalvo() + QCoreApplication::translate("BackupFile", "it carries no KALVO version number.");
    if (version > DatabaseSchema::kCurrentVersion)
        return QCoreApplication::translate(
                   "BackupFile", "This backup was made by a newer version of KALVO (records version %1); this "
                                 "version can restore records versions 1 to %2 only.")
            .arg(version)
            .arg(DatabaseSchema::kCurrentVersion);

    // What each version of this system wrote, as the schema lists it. The columns
    // nothing reads (the fixed-subject columns and the creation stamps of
    // `students`) are not asked for: a copy without them simply gets their defaults.
    for (const DatabaseSchema::Table& table : DatabaseSchema::tables()) {
        if (table.since > version)
            continue;
        const QString& name = table.name;
        const QString kind = kindOf(db, schema, name);
        if (kind.isEmpty())
            return notKalvo() + QCoreApplication::translate("BackupFile", "it has no \"%1\" table.").arg(name);
        if (kind != QLatin1String("table"))
            return notKalvo() +
                   QCoreApplication::translate("BackupFile", "its \"%1\" table is not a plain table.").arg(name);
        const QStringList present = columnsOf(db, schema, name);
        for (const DatabaseSchema::Column& column : table.columns) {
            if (column.read && column.since <= version && !present.contains(column.name))
                return notKalvo() + QCoreApplication::translate("BackupFile", "its \"%1\" table has no \"%2\" column.")
                                        .arg(name, column.name);
        }
    }
    const QStringList tables = valueTables(version);
    const qsizetype marks = tables.indexOf(QLatin1String("exam_marks"));
    const auto part = [&tables](qsizetype from, qsizetype to) {
        return from < 0 ? QStringList() : tables.mid(from, to < 0 ? -1 : to - from);
    };
    // The closed exams' marks, by far the most rows, in two halves by id where the id
    // is the row's own number, as in a file laid out as ours: the first row found is
    // the first half's, or else the second's.
    const bool halves = marks >= 0 && laidOutAsOurs(db, schema);
    const qint64 middle =
        halves ? db.scalar(QStringLiteral("SELECT COALESCE((MIN(id) + MAX(id)) / 2, 0) FROM %1.exam_marks").arg(schema))
                     .toLongLong()
               : 0;
    const auto inMarks = [&](bool run, const QString& rows) {
        return std::async(std::launch::async, [&, run, rows] {
            return run ? valueProblemIn(*connect(), schema, version, part(marks, marks + 1), rows) : QString();
        });
    };
    std::future<QString> inFirstMarks =
        inMarks(marks >= 0, halves ? QStringLiteral("t.id <= %1").arg(middle) : QString());
    std::future<QString> inLastMarks = inMarks(halves, QStringLiteral("t.id > %1").arg(middle));
    const auto contradicting = [&](ContradictionCheck::Half half) {
        return std::async(std::launch::async, [&, half] {
            const QString found = ContradictionCheck::firstIn(*connect(), schema, version, half);
            return found.isEmpty()
                       ? found
                       : QCoreApplication::translate(
                             "BackupFile", "This backup file holds records that contradict each other: %1. It "
                                           "may have been changed by another program; choose another backup.")
                             .arg(found);
        });
    };
    std::future<QString> firstContradiction = contradicting(ContradictionCheck::Half::First);
    std::future<QString> lastContradiction = contradicting(ContradictionCheck::Half::Second);
    const QString before = valueProblemIn(db, schema, version, marks < 0 ? tables : part(0, marks));
    const QString after = marks < 0 ? QString() : valueProblemIn(db, schema, version, part(marks + 1, -1));
    const QString remarks = remarkProblemIn(db, schema, version);
    for (const QString& problem : {before, inFirstMarks.get(), inLastMarks.get(), after, remarks,
                                   firstContradiction.get(), lastContradiction.get()}) {
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

// Why the database `db` (the file at `uri`) is not one of ours, or '' when it is.
// SQLite's check of the pages runs beside the rest, on a connection of its own, and a
// damaged file is named so whatever else is found in it.
QString problemIn(SqliteConnection& db, const QString& uri)
{
    const Connect connect = [uri] {
        auto other = std::make_unique<SqliteConnection>(uri, SqliteConnection::Mode::ReadOnly);
        other->distrustSchema();
        return other;
    };
    std::future<QString> pages = std::async(std::launch::async, [&connect] {
        try {
            const auto check = connect()->query(QStringLiteral("PRAGMA quick_check"));
            if (check.size() != 1 ||
                check.front().value(QStringLiteral("quick_check")).toString() != QLatin1String("ok"))
                return QCoreApplication::translate("BackupFile",
                                                   "This backup file is damaged: SQLite's check of its pages fails.");
            return QString();
        } catch (const DatabaseError& error) {
            return damaged(error);
        }
    });
    QString problem;
    try {
        problem = rowsProblemIn(db, connect);
    } catch (const DatabaseError& error) {
        problem = damaged(error);
    }
    if (const QString broken = pages.get(); !broken.isEmpty())
        return broken;
    return problem;
}

// What a path that is not an ordinary file is, in plain words.
QString kindOfPath(mode_t mode)
{
    if (S_ISDIR(mode))
        return QCoreApplication::translate("BackupFile", "a folder");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("BackupFile", "a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("BackupFile", "a device");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("BackupFile", "a socket");
    return QCoreApplication::translate("BackupFile", "not an ordinary file");
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Checks on the raw bytes, before SQLite sees the file: the answers are plainer
// than SQLite's own ("file is not a database"). Only an ordinary file is read: a
// named pipe would wait for a writer for ever and a device such as /dev/zero never
// ends, so both are refused by what they are before any byte is read.
QString headerProblem(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return QCoreApplication::translate("BackupFile", "The file %1 does not exist.").arg(path);
        return QCoreApplication::translate("BackupFile", "The file %1 cannot be read: %2.")
            .arg(path, systemReason(errno));
    }
    const auto notAFile = [&path](mode_t mode) {
        return QCoreApplication::translate("BackupFile",
                                           "%1 is %2, not a backup file. Choose the backup file itself (a .db file).")
            .arg(path, kindOfPath(mode));
    };
    if (!S_ISREG(info.st_mode))
        return notAFile(info.st_mode);
    // Opened without waiting, and looked at again through the open file: the path
    // may have been swapped for something else since.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return QCoreApplication::translate("BackupFile", "The file %1 cannot be read: %2.")
            .arg(path, systemReason(errno));
    QByteArray header(100, '\0');
    ssize_t read = 0;
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular && info.st_size > 0)
        read = ::pread(fd, header.data(), size_t(header.size()), 0);
    const int readError = errno;
    ::close(fd);
    if (!regular)
        return notAFile(info.st_mode);
    if (read < 0)
        return QCoreApplication::translate("BackupFile", "The file %1 cannot be read: %2.")
            .arg(path, systemReason(readError));
    const qint64 size = info.st_size;
    if (size == 0)
        return notKalvo() + QCoreApplication::translate("BackupFile", "it is empty.");
    header.truncate(read);
    static const QByteArray magic("SQLite format 3\0", 16);
    if (header.size() < 100 || !header.startsWith(magic))
        return notKalvo() + QCoreApplication::translate("BackupFile", "it is not an SQLite database file.");

    // Bytes 18 and 19 are 1 for a rollback journal, the way KALVO always writes.
    // Even a read-only open of a write-ahead-log file creates "-shm" and "-wal" files
    // beside it, in a folder the user only picked a file from.
    if (header.at(18) != 1 || header.at(19) != 1)
        return notKalvo() + QCoreApplication::translate(
                                "BackupFile", "it is written with a write-ahead log, which KALVO never uses.");

    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    const quint32 rawPageSize = qFromBigEndian<quint16>(bytes + 16);
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return QCoreApplication::translate("BackupFile", "This backup file is damaged: its header is not valid.");
    // The page count in the header is trustworthy when the two counters agree.
    const quint32 changeCounter = qFromBigEndian<quint32>(bytes + 24);
    const quint32 pages = qFromBigEndian<quint32>(bytes + 28);
    const quint32 validFor = qFromBigEndian<quint32>(bytes + 92);
    if ((changeCounter == validFor && pages > 0 && size < qint64(pages) * pageSize) || size % pageSize != 0)
        return QCoreApplication::translate(
            "BackupFile", "This backup file is incomplete: it was cut short, perhaps while it was being "
                          "copied or downloaded.");
    return {};
}

// The chosen file alone, read-only. "immutable" makes SQLite read the file as it is,
// without looking for a journal or a write-ahead log beside it and without creating
// anything there: a "-journal", "-wal" or "-shm" file next to a chosen backup belongs
// to whatever last wrote that copy, and its pages never reach the records. (A hot
// journal beside a backup would otherwise make the read fail, and a "-wal" would add
// rows that are not in the file.)
QString readOnlyUri(const QString& path)
{
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) +
           QStringLiteral("?mode=ro&immutable=1");
}

[[noreturn]] void refuse(const QString& reason) { throw std::runtime_error(reason.toStdString()); }

// Copies the bytes of the ordinary file `source` into `target`, in the kernel where it
// can (copy_file_range), else through a buffer. Opened as headerProblem opens it:
// without waiting, and refused unless it is still an ordinary file. Throws
// std::runtime_error with the reason in plain words.
void copyBytes(const QString& source, const QString& target)
{
    const int from = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (from < 0)
        refuse(QCoreApplication::translate("BackupFile", "The file %1 cannot be read: %2.")
                   .arg(source, systemReason(errno)));
    const int to = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const auto finish = [from, to](const QString& reason) {
        ::close(from);
        if (to >= 0)
            ::close(to);
        if (!reason.isEmpty())
            refuse(reason);
    };
    const auto unwritten = [](int error) {
        return QCoreApplication::translate("BackupFile", "The restored records could not be written: %1.")
            .arg(systemReason(error));
    };
    if (to < 0)
        finish(unwritten(errno));
    struct stat info {};
    if (::fstat(from, &info) != 0 || !S_ISREG(info.st_mode))
        finish(QCoreApplication::translate("BackupFile",
                                           "%1 is %2, not a backup file. Choose the backup file itself (a .db file).")
                   .arg(source, kindOfPath(info.st_mode)));
    bool inKernel = true;
    std::vector<char> buffer;
    for (;;) {
        ssize_t count = -1;
        if (inKernel) {
            count = ::copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
            if (count < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                inKernel = false;
                continue;
            }
            if (count < 0)
                finish(errno == EIO ? QCoreApplication::translate("BackupFile", "The file %1 cannot be read: %2.")
                                          .arg(source, systemReason(errno))
                                    : unwritten(errno));
        } else {
            buffer.resize(size_t(1) << 20);
            count = ::read(from, buffer.data(), buffer.size());
            if (count < 0)
                finish(QCoreApplication::translate("BackupFile", "The file %1 cannot be read: %2.")
                           .arg(source, systemReason(errno)));
            for (ssize_t done = 0; done < count;) {
                const ssize_t written = ::write(to, buffer.data() + done, size_t(count - done));
                if (written < 0)
                    finish(unwritten(errno));
                done += written;
            }
        }
        if (count == 0)
            break;
    }
    finish({});
}

}  // namespace

BackupFile::Check BackupFile::check(const QString& path)
{
    if (const QString problem = headerProblem(path); !problem.isEmpty())
        return {false, problem};
    try {
        SqliteConnection db(readOnlyUri(path), SqliteConnection::Mode::ReadOnly);
        db.distrustSchema();
        if (const QString problem = problemIn(db, readOnlyUri(path)); !problem.isEmpty())
            return {false, problem};
        return {true, {}};
    } catch (const DatabaseError& error) {
        return {false, QCoreApplication::translate("BackupFile", "This backup file cannot be opened: %1.")
                           .arg(QString::fromUtf8(error.what()))};
    } catch (const std::exception& error) {
        return {false, QString::fromUtf8(error.what())};
    }
}

namespace {

// A pupil's id stays the pupil's after the row is gone: the closed exams and a former
// pupil's row name it. A file whose count of pupils stands below those ids would give
// a new pupil another's history, so the count starts above them.
void countPupilsAboveTheirHistory(SqliteConnection& db)
{
    const qint64 highest =
        db.scalar(QStringLiteral("SELECT MAX(COALESCE((SELECT MAX(id) FROM main.former_students), 0),"
                                 " COALESCE((SELECT MAX(student_id) FROM main.exam_results"
                                 " WHERE typeof(student_id) = 'integer'), 0),"
                                 " COALESCE((SELECT MAX(student_id) FROM main.promotion_moves"
                                 " WHERE typeof(student_id) = 'integer'), 0))"))
            .toLongLong();
    if (highest > 0 &&
        db.execute(QStringLiteral("UPDATE main.sqlite_sequence SET seq = MAX(seq, ?) WHERE name = 'students'"),
                   {highest}) == 0)
        db.execute(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES ('students', ?)"), {highest});
}

bool isOwnTable(const QString& name)
{
    for (const DatabaseSchema::Table& table : DatabaseSchema::tables()) {
        if (name == table.name)
            return true;
    }
    return false;
}

// The checked copy in `file`, laid out as ours, made the records: only the counts of
// this program's own tables are kept, and the count of pupils is raised as above.
void finishCopy(const QString& file)
{
    SqliteConnection db(file);
    db.distrustSchema();
    // The file is thrown away on any failure and flushed by its caller, so the
    // journal can stay in memory.
    db.exec(QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF"));
    Transaction transaction(db);
    for (const Row& row : db.query(QStringLiteral("SELECT DISTINCT name FROM main.sqlite_sequence"))) {
        const QVariant name = row.value(QStringLiteral("name"));
        if (name.typeId() != QMetaType::QString || !isOwnTable(name.toString()))
            db.execute(QStringLiteral("DELETE FROM main.sqlite_sequence WHERE name IS ?"), {name});
    }
    countPupilsAboveTheirHistory(db);
    transaction.commit();
}

// Fills `target`, a new empty file, with this program's own current schema and the
// rows of this system's tables in the checked file `checked`, of records `version`.
void copyRows(const QString& checked, int version, const QString& target)
{
    SqliteConnection db(target);
    db.distrustSchema();
    db.exec(QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF"));
    DatabaseSchema::createEmpty(db);

    db.execute(QStringLiteral("ATTACH DATABASE ? AS src"), {readOnlyUri(checked)});
    const QString src = QStringLiteral("src");
    Transaction transaction(db);
    for (const DatabaseSchema::Table& table : DatabaseSchema::tables()) {
        const QString& name = table.name;
        // A table the file's version did not have yet is skipped unless present.
        if (kindOf(db, src, name) != QLatin1String("table"))
            continue;
        const QStringList theirs = columnsOf(db, src, name);
        QStringList common;
        for (const QString& column : columnsOf(db, QStringLiteral("main"), name)) {
            if (theirs.contains(column))
                common << quoted(column);
        }
        const QString list = common.join(QStringLiteral(", "));
        try {
            db.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1").arg(quoted(name), list));
        } catch (const DatabaseError& error) {
            refuse(notKalvo() + QCoreApplication::translate("BackupFile",
                                                            "its \"%1\" records do not fit this program's tables (%2).")
                                    .arg(name, QString::fromUtf8(error.what())));
        }
    }
    // Ids never come back after a deletion (a deleted subject's marks stay in
    // student_marks), so the restored file continues each table's count.
    if (kindOf(db, src, QStringLiteral("sqlite_sequence")) == QLatin1String("table")) {
        for (const Row& row : db.query(QStringLiteral("SELECT name, seq FROM src.sqlite_sequence"))) {
            const QString name = row.value(QStringLiteral("name")).toString();
            const qint64 seq = row.value(QStringLiteral("seq")).toLongLong();
            if (!isOwnTable(name) || seq <= 0)
                continue;
            if (db.execute(QStringLiteral("UPDATE main.sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?"),
                           {seq, name}) == 0)
                db.execute(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"), {name, seq});
        }
    }
    if (version >= 6)
        countPupilsAboveTheirHistory(db);
    if (version < 2)
        DatabaseSchema::seedMissingDefaults(db);
    // A backup from before remarks were kept gets the default remarks a file of
    // that version gets on its upgrade.
    if (version < 7)
        DatabaseSchema::seedMissingRemarks(db);
    // And its closed exams the sittings an upgrade gives them.
    if (version < 8)
        DatabaseSchema::fillMissingSittings(db);
    // And the calendar and the school's exams an upgrade builds from its records.
    if (version < 9) {
        DatabaseSchema::fillMissingCalendar(db);
        DatabaseSchema::fillMissingSchoolExams(db);
    }
    transaction.commit();
    db.exec(QStringLiteral("DETACH DATABASE src"));
}

}  // namespace

void BackupFile::rebuild(const QString& source, const QString& target)
{
    if (const QString problem = headerProblem(source); !problem.isEmpty())
        refuse(problem);
    // The chosen file's bytes are copied into `target` first and only the copy is
    // checked and used: nobody else writes it, so what was checked is what is restored,
    // whatever happens to the chosen file meanwhile (its header too is looked at again,
    // in the copy). Pages past the end the header gives are never read.
    copyBytes(source, target);
    if (const QString problem = headerProblem(target); !problem.isEmpty())
        refuse(problem);
    int version = 0;
    bool ours = false;
    try {
        SqliteConnection copy(readOnlyUri(target), SqliteConnection::Mode::ReadOnly);
        copy.distrustSchema();
        if (const QString problem = problemIn(copy, readOnlyUri(target)); !problem.isEmpty())
            refuse(problem);
        version = versionOf(copy, QStringLiteral("main"));
        ours = laidOutAsOurs(copy, QStringLiteral("main"));
    } catch (const DatabaseError& error) {
        refuse(QCoreApplication::translate("BackupFile", "This backup file cannot be opened: %1.")
                   .arg(QString::fromUtf8(error.what())));
    }
    try {
        if (ours) {
            finishCopy(target);
            return;
        }
        ReplacementFile rebuilt(target);
        copyRows(target, version, rebuilt.path());
        rebuilt.commit();
    } catch (const DatabaseError& error) {
        refuse(QCoreApplication::translate("BackupFile", "The restored records could not be written: %1.")
                   .arg(QString::fromUtf8(error.what())));
    }
}
