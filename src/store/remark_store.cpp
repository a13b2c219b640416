/*
 * Turns remark records into rows and back on the connection that RecordsFile::connection()
 * returns. Reads pass the queried rows to RowRecords::all, which builds one record per row. The
 * two save methods run a statement per record inside a Transaction and take effect only when
 * commit() is reached; the deletes are single statements and need none.
 */
#include "store/remark_store.h"

#include "models/row_values.h"
#include "store/records_file.h"
#include "store/row_records.h"
#include "store/transaction.h"

std::vector<DefaultRemark> RemarkStore::defaults()
{
    return RowRecords::all<DefaultRemark>(
        RecordsFile::connection().query(QStringLiteral("SELECT * FROM default_remarks ORDER BY id ASC")));
}

void RemarkStore::saveDefaults(const std::vector<DefaultRemark>& remarks)
{
    SqliteConnection& connection = RecordsFile::connection();
    Transaction transaction(connection);
    for (const DefaultRemark& remark : remarks) {
        // The upsert keeps an existing row's id, so defaults() returns the same order after an
        // edit. ON CONFLICT (grade) needs a unique index on grade, or SQLite refuses the
        // statement.
        connection.execute(
            QStringLiteral("INSERT INTO default_remarks (grade, class_teacher, head_teacher) VALUES (?, ?, ?)"
                           " ON CONFLICT (grade) DO UPDATE SET class_teacher = excluded.class_teacher,"
                           " head_teacher = excluded.head_teacher"),
            {remark.grade, remark.class_teacher, remark.head_teacher});
    }
    transaction.commit();
}

std::vector<StudentRemark> RemarkStore::ofClass(const QString& className)
{
    // The join drops a remark whose student_id has no row in students, while all() still returns
    // it.
    return RowRecords::all<StudentRemark>(RecordsFile::connection().query(
        QStringLiteral("SELECT r.student_id, r.class_teacher, r.head_teacher FROM student_remarks r"
                       " JOIN students st ON st.id = r.student_id WHERE st.class_name = ?"
                       " ORDER BY r.student_id ASC"),
        {className}));
}

std::vector<StudentRemark> RemarkStore::all()
{
    return RowRecords::all<StudentRemark>(RecordsFile::connection().query(
        QStringLiteral("SELECT student_id, class_teacher, head_teacher FROM student_remarks ORDER BY student_id ASC")));
}

void RemarkStore::save(const std::vector<StudentRemark>& remarks)
{
    SqliteConnection& connection = RecordsFile::connection();
    Transaction transaction(connection);
    for (const StudentRemark& remark : remarks) {
        // A pupil with just one remark goes on to the upsert, which writes both columns, so the
        // unset remark also replaces any text stored before.
        if (!remark.class_teacher && !remark.head_teacher) {
            connection.execute(QStringLiteral("DELETE FROM student_remarks WHERE student_id = ?"), {remark.student_id});
            continue;
        }
        connection.execute(
            QStringLiteral("INSERT INTO student_remarks (student_id, class_teacher, head_teacher)"
                           " VALUES (?, ?, ?) ON CONFLICT (student_id) DO UPDATE SET"
                           " class_teacher = excluded.class_teacher, head_teacher = excluded.head_teacher"),
            {remark.student_id, textOrNull(remark.class_teacher), textOrNull(remark.head_teacher)});
    }
    transaction.commit();
}

void RemarkStore::clearClass(const QString& className)
{
    // The subquery reads students, so this has to run while the pupils still carry the name; after
    // a rename it no longer finds them.
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM student_remarks WHERE student_id IN"
                                                     " (SELECT id FROM students WHERE class_name = ?)"),
                                      {className});
}

void RemarkStore::removeOfPupil(qint64 studentId)
{
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM student_remarks WHERE student_id = ?"), {studentId});
}

void RemarkStore::removeAll() { RecordsFile::connection().execute(QStringLiteral("DELETE FROM student_remarks")); }
