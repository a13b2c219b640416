/*
 * Runs the SQL on the students table through RecordsFile::connection(), so on a thread that holds
 * a Reader the queries go to that Reader's own connection. Most record reads go through
 * RowRecords, which turns query rows into StudentRecord, while allDirect fills the records column
 * by column from a stepping Statement. Inserts and updates hand the record's map to RowWriter.
 * Removals join the deletes of MarksStore and RemarkStore with their own inside one Transaction,
 * which has to be committed to take effect.
 */
#include "store/pupil_store.h"

#include "models/database_error.h"
#include "platform/time_text.h"
#include "store/marks_store.h"
#include "store/records_file.h"
#include "store/remark_store.h"
#include "store/row_records.h"
#include "store/row_writer.h"
#include "store/statement.h"
#include "store/transaction.h"

namespace {

const QString kPupilsTable = QStringLiteral("students");
// The record's own columns, in the order allDirect reads them.
const QString kColumns = QStringLiteral(
    "id, no, name, middle_name, surname, sex, class_name, stream, total, average, overall_grade, overall_position");

// Zero-based positions in kColumns, used both to fetch a value and to pick its name from kNames.
// The three lists must keep the same order: Total is 8, the ninth column selected, and kNames[8]
// is "total". A column added to only one of them shifts every later field.
enum Column { Id, No, Name, Middle, Surname, Sex, ClassName, Stream, Total, Average, Grade, Position };
const char* const kNames[] = {"id",         "no",     "name",  "middle_name", "surname",       "sex",
                              "class_name", "stream", "total", "average",     "overall_grade", "overall_position"};

// Read straight from the statement by the record rules (RowRead), with no map per row.
QString text(const Statement& s, int column) { return RowRead::text(s.value(column), kNames[column]); }
double real(const Statement& s, int column) { return RowRead::real(s.value(column), kNames[column], 0); }
qint64 integer(const Statement& s, int column) { return RowRead::integer(s.value(column), kNames[column], 0); }

}  // namespace

std::vector<StudentRecord> PupilStore::all()
{
    static const QString sql = QStringLiteral("SELECT %1 FROM students ORDER BY no ASC").arg(kColumns);
    return RowRecords::all<StudentRecord>(RecordsFile::connection().query(sql));
}

std::vector<StudentRecord> PupilStore::allDirect()
{
    static const QString sql = QStringLiteral("SELECT %1 FROM students ORDER BY no ASC").arg(kColumns);
    // The statement stands on one row at a time, so each value is taken from it before the next
    // step().
    Statement select(RecordsFile::connection().handle(), sql);
    std::vector<StudentRecord> students;
    while (select.step()) {
        StudentRecord s;
        s.id = RowRead::id(select.value(Id), kNames[Id]);
        // A NULL number ends the whole read with an exception, so the caller gets no partial list.
        if (select.value(No).isNull())
            throw DatabaseError("column 'no' is missing");
        s.no = integer(select, No);
        s.name = text(select, Name);
        s.middle_name = text(select, Middle);
        s.surname = text(select, Surname);
        s.sex = text(select, Sex);
        s.class_name = text(select, ClassName);
        s.stream = text(select, Stream);
        s.total = real(select, Total);
        s.average = real(select, Average);
        s.overall_grade = text(select, Grade);
        s.overall_position = integer(select, Position);
        students.push_back(std::move(s));
    }
    return students;
}

std::vector<StudentRecord> PupilStore::inClass(const QString& className)
{
    static const QString sql =
        QStringLiteral("SELECT %1 FROM students WHERE class_name = ? ORDER BY no ASC").arg(kColumns);
    // The name is bound to the ?, not pasted into the SQL, so a quote inside a class name stays
    // plain data.
    return RowRecords::all<StudentRecord>(RecordsFile::connection().query(sql, {className}));
}

std::optional<StudentRecord> PupilStore::find(qint64 studentId)
{
    // Asked once per pupil by a class-wide save: the text is built once.
    static const QString sql = QStringLiteral("SELECT %1 FROM students WHERE id = ?").arg(kColumns);
    return RowRecords::first<StudentRecord>(RecordsFile::connection().query(sql, {studentId}));
}

// SQLite's MAX with several arguments gives NULL as soon as one of them is NULL, and MAX over an
// empty table is NULL, so each part falls back to 0 by itself. With 120 in students, 134 in
// former_students and no exam_results the answer is 135. Nothing is reserved: two calls with no
// insert between them return the same number.
qint64 PupilStore::nextNumber()
{
    // Each MAX reads one end of an index on the number (students and exam_results) or a
    // small table (former_students).
    return RecordsFile::connection()
        .scalar(QStringLiteral("SELECT MAX(COALESCE((SELECT MAX(no) FROM students), 0),"
                               " COALESCE((SELECT MAX(no) FROM former_students), 0),"
                               " COALESCE((SELECT MAX(no) FROM exam_results), 0)) + 1"))
        .toLongLong();
}

qint64 PupilStore::insert(const StudentRecord& student) { return RowWriter::insert(kPupilsTable, student.toMap()); }

void PupilStore::update(const StudentRecord& student)
{
    // Must come before *student.id below, because reading an empty optional is undefined
    // behaviour.
    if (!student.id)
        throw DatabaseError("a pupil without an id cannot be updated");
    RowValues values = student.toMap();
    // The stamp is added to this local list only; the caller's record is not changed.
    values.append({QStringLiteral("updated_at"), TimeText::isoNow()});
    RowWriter::update(kPupilsTable, *student.id, values);
}

void PupilStore::remove(qint64 studentId)
{
    // An exception from any of the three deletes leaves before commit(), and the guard then rolls
    // back, so a pupil never loses marks while the row stays.
    Transaction transaction(RecordsFile::connection());
    MarksStore::removeOfPupil(studentId);
    RemarkStore::removeOfPupil(studentId);
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM students WHERE id = ?"), {studentId});
    transaction.commit();
}

void PupilStore::removeAll()
{
    // As in remove, commit() comes last, so a failure part way leaves marks, remarks and pupils as
    // they were.
    Transaction transaction(RecordsFile::connection());
    MarksStore::removeAll();
    RemarkStore::removeAll();
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM students"));
    transaction.commit();
}

// The values are bound in the order of the question marks: the new name for SET first, then the
// old one for WHERE. If pupils already carry the name `to`, both groups share it afterwards and
// renaming back would move them all.
void PupilStore::renameClass(const QString& from, const QString& to)
{
    RecordsFile::connection().execute(QStringLiteral("UPDATE students SET class_name = ? WHERE class_name = ?"),
                                      {to, from});
}

// The class is part of the condition because another class may use the same stream name, and its
// pupils must keep theirs.
void PupilStore::renameStream(const QString& className, const QString& from, const QString& to)
{
    RecordsFile::connection().execute(
        QStringLiteral("UPDATE students SET stream = ? WHERE class_name = ? AND stream = ?"), {to, className, from});
}

int PupilStore::count()
{
    return int(RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM students")).toLongLong());
}

bool PupilStore::anyPupilOnRecord()
{
    // EXISTS stops at the first row it finds, so this stays cheap on large tables where a count
    // would not. The result is 0 or 1.
    return RecordsFile::connection()
               .scalar(
                   QStringLiteral("SELECT EXISTS (SELECT 1 FROM students) OR EXISTS (SELECT 1 FROM former_students) "
                                  "OR EXISTS (SELECT 1 FROM exam_results)"))
               .toLongLong() != 0;
}

int PupilStore::countWithMarks()
{
    // A NULL total fails the comparison and is left out, just like a total of 0.
    return int(
        RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM students WHERE total > 0")).toLongLong());
}

std::vector<PupilStore::GradeCount> PupilStore::countsPerGrade()
{
    // total > 0 gives 1, 0 or NULL, and TOTAL adds these up while skipping NULL. Totals of 310, 0
    // and NULL under one grade give 3 pupils, 1 with marks. For a group with only NULL totals
    // TOTAL still gives 0, where SUM would give NULL. Pupils whose grade is NULL form one group of
    // their own.
    Statement select(RecordsFile::connection().handle(),
                     QStringLiteral("SELECT overall_grade, COUNT(*), TOTAL(total > 0) FROM students "
                                    "GROUP BY overall_grade"));
    std::vector<GradeCount> counts;
    while (select.step()) {
        GradeCount count;
        count.grade = select.value(0).toString();
        count.pupils = select.value(1).toInt();
        count.withMarks = select.value(2).toInt();
        counts.push_back(std::move(count));
    }
    return counts;
}

QList<QPair<QString, int>> PupilStore::countPerGrade()
{
    QList<QPair<QString, int>> counts;
    // The alias cnt is the key under which the count is looked up in each row, so the two must
    // match.
    for (const Row& row : RecordsFile::connection().query(
             QStringLiteral("SELECT overall_grade, COUNT(*) as cnt FROM students GROUP BY overall_grade")))
        counts.append(
            {row.value(QStringLiteral("overall_grade")).toString(), row.value(QStringLiteral("cnt")).toInt()});
    return counts;
}
