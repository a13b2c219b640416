/*
 * Reads and writes the rows of student_marks and the result columns of students with SQL on the
 * connection that RecordsFile::connection() hands out. A mark belongs to a class by two routes,
 * its subject's class_id and its pupil's class_name, and the queries differ in which of them they
 * test. The methods that need several statements open a Transaction, run their steps inside it and
 * commit last. Saving marks or totals does not work out positions: rankClass does that from the
 * stored values, so it has to run after them.
 */
#include "store/marks_store.h"

#include "platform/time_text.h"
#include "store/records_file.h"
#include "store/row_records.h"
#include "store/statement.h"
#include "store/transaction.h"

// The inner join drops a mark whose subject row is gone, and adds the subject's name and maximum
// to each mark row.
std::vector<StudentMark> MarksStore::marksOf(qint64 studentId)
{
    return RowRecords::all<StudentMark>(
        RecordsFile::connection().query(QStringLiteral("SELECT sm.*, s.name AS subject_name, s.max_marks AS max_marks "
                                                       "FROM student_marks sm JOIN subjects s ON s.id = sm.subject_id "
                                                       "WHERE sm.student_id = ? ORDER BY s.order_index ASC"),
                                        {studentId}));
}

// The filter goes by the pupil's class, not the subject's. For an id that no class has, the inner
// SELECT gives NULL, the comparison holds for no pupil and the list is empty. The six columns must
// stay in the order in which readMarks takes them.
std::vector<StudentMark> MarksStore::classMarks(qint64 classId)
{
    // Read straight from the statement, with no map per row: the documents of a whole
    // school read a hundred thousand marks, and the maps were most of that time.
    // The values are checked as StudentMark::fromMap checks them.
    Statement select(RecordsFile::connection().handle(),
                     QStringLiteral("SELECT sm.id, sm.student_id, sm.subject_id, sm.marks, sm.grade, sm.position "
                                    "FROM student_marks sm JOIN subjects s ON s.id = sm.subject_id "
                                    "JOIN students st ON st.id = sm.student_id "
                                    "WHERE st.class_name = (SELECT name FROM classes WHERE id = ?) "
                                    "ORDER BY st.no ASC, s.order_index ASC"));
    // Parameters count from 1, while the columns read in readMarks count from 0.
    select.bind(1, classId);
    return readMarks(select);
}

// A class of 30 pupils with 28 marked in one subject and 30 in another adds 2 + 0. A subject
// without marks forms no group in "marked" and adds nothing, and DISTINCT counts a pupil once per
// subject. The join on class_name leaves out marks of pupils now in another class, which would
// otherwise hide missing ones. TOTAL gives 0.0 where SUM would give NULL, so no marks at all reads
// as 0.
qint64 MarksStore::missingInCurrentExams()
{
    // Grouped by subject over the mark rows, so the cost follows the marks kept and
    // nothing is read row by row into the program.
    return RecordsFile::connection()
        .scalar(QStringLiteral(
            "WITH pupils AS (SELECT class_name, COUNT(*) AS n FROM students GROUP BY class_name), "
            "marked AS (SELECT c.name AS class_name, COUNT(DISTINCT sm.student_id) AS n "
            "FROM classes c JOIN subjects s ON s.class_id = c.id JOIN student_marks sm ON sm.subject_id = s.id "
            "JOIN students st ON st.id = sm.student_id AND st.class_name = c.name GROUP BY s.id) "
            "SELECT TOTAL(p.n - m.n) FROM marked m JOIN pupils p ON p.class_name = m.class_name"))
        .toLongLong();
}

std::vector<StudentMark> MarksStore::readMarks(Statement& select)
{
    std::vector<StudentMark> marks;
    // The loop steps before it reads, so the statement must come bound but not yet stepped, or its
    // first row would be lost.
    while (select.step()) {
        StudentMark mark;
        mark.id = RowRead::id(select.value(0), "id");
        mark.student_id = RowRead::integer(select.value(1), "student_id", 0);
        mark.subject_id = RowRead::integer(select.value(2), "subject_id", 0);
        mark.marks = RowRead::real(select.value(3), "marks", 0);
        mark.grade = RowRead::text(select.value(4), "grade");
        mark.position = RowRead::integer(select.value(5), "position", 0);
        marks.push_back(std::move(mark));
    }
    return marks;
}

// Uses the same joins and class filter as classMarks; a change to one must be made in the other,
// or the two answers part. EXISTS gives 0 or 1 even when nothing matches.
bool MarksStore::classHasMarks(qint64 classId)
{
    return RecordsFile::connection()
               .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM student_marks sm JOIN subjects s ON s.id = "
                                      "sm.subject_id JOIN students st ON st.id = sm.student_id WHERE st.class_name = "
                                      "(SELECT name FROM classes WHERE id = ?))"),
                       {classId})
               .toLongLong() != 0;
}

// Counts without a join, so a row counts whatever class its pupil is in now.
qint64 MarksStore::countOfSubject(qint64 subjectId)
{
    return RecordsFile::connection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM student_marks WHERE subject_id = ?"), {subjectId})
        .toLongLong();
}

// An empty list leaves the pupil with no marks. Each mark must carry this same student id, because
// the rows are written with mark.student_id and only the delete uses studentId. The ids in the
// list are not written, so ids read earlier may not hold afterwards.
void MarksStore::replace(qint64 studentId, const std::vector<StudentMark>& marks)
{
    SqliteConnection& connection = RecordsFile::connection();
    Transaction transaction(connection);
    // Has to come before the inserts, as it would delete the new rows too.
    removeOfPupil(studentId);
    // Through the connection's kept statements: a class-wide save runs this for every pupil.
    for (const StudentMark& mark : marks)
        connection.execute(QStringLiteral("INSERT INTO student_marks (student_id, subject_id, marks, grade, position) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {mark.student_id, mark.subject_id, mark.marks, mark.grade, mark.position});
    transaction.commit();
}

void MarksStore::removeOfPupil(qint64 studentId)
{
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM student_marks WHERE student_id = ?"), {studentId});
}

void MarksStore::removeOfSubject(qint64 subjectId)
{
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM student_marks WHERE subject_id = ?"), {subjectId});
}

// Only student_marks is emptied; totals, grades and overall positions in students stay as they
// were.
void MarksStore::removeAll() { RecordsFile::connection().execute(QStringLiteral("DELETE FROM student_marks")); }

// A grade other than '' also marks the pupil as saved, which is what savedMarksInClass selects by.
void MarksStore::saveTotals(qint64 studentId, const QString& overallGrade, double total, double average)
{
    RecordsFile::connection().execute(
        QStringLiteral("UPDATE students SET total = ?, average = ?, overall_grade = ?, updated_at = ? WHERE id = ?"),
        {total, average, overallGrade, TimeText::isoNow(), studentId});
}

// The empty grade takes the pupil out of savedMarksInClass. The positions of the other pupils stay
// until rankClass runs again.
void MarksStore::clearResults(qint64 studentId)
{
    SqliteConnection& connection = RecordsFile::connection();
    Transaction transaction(connection);
    removeOfPupil(studentId);
    connection.execute(QStringLiteral("UPDATE students SET total = 0, average = 0, overall_grade = '', "
                                      "overall_position = 0 WHERE id = ?"),
                       {studentId});
    transaction.commit();
}

// Each mark is rounded to tenths before the sum, so 45.5 and 60 give 455 + 600 = 1055 with no
// floating-point drift. The subject test stands in the ON part: in WHERE it would drop a saved
// pupil without marks in these subjects, who now comes back with 0 tenths and not absent. MAX over
// the 0 or 1 of each row means "at least one ABS".
std::vector<MarksStore::SavedMarks> MarksStore::savedMarksInClass(qint64 classId, const QString& className)
{
    std::vector<SavedMarks> pupils;
    for (const Row& row : RecordsFile::connection().query(
             QStringLiteral("SELECT st.id AS id, COALESCE(SUM(CAST(ROUND(sm.marks * 10) AS INTEGER)), 0) AS tenths,"
                            " COALESCE(MAX(sm.grade = 'ABS'), 0) AS absent"
                            " FROM students st LEFT JOIN student_marks sm ON sm.student_id = st.id"
                            " AND sm.subject_id IN (SELECT id FROM subjects WHERE class_id = ?1)"
                            " WHERE st.class_name = ?2 AND st.overall_grade <> '' GROUP BY st.id"),
             {classId, className}))
        pupils.push_back({row.value(QStringLiteral("id")).toLongLong(),
                          row.value(QStringLiteral("tenths")).toLongLong(),
                          row.value(QStringLiteral("absent")).toLongLong() != 0});
    return pupils;
}

// IS NOT also treats a NULL position as different from the new one, where <> would skip that row.
void MarksStore::rankClass(qint64 classId, const QString& className)
{
    SqliteConnection& connection = RecordsFile::connection();
    Transaction transaction(connection);
    // RANK() is standard competition ranking (1, 2, 2, 4). Values are compared in
    // tenths, as every document prints them, so a total stored before totals were
    // exact (286.99999999999994) ties with 287. A pupil who missed a paper (grade ABS)
    // takes no position in it: those rows are a partition of their own and get 0.
    // Only rows whose position changes are looked up and written: a save that moves
    // one pupil rewrites a handful of rows, not the class.
    connection.execute(
        QStringLiteral(
            "UPDATE student_marks SET position = ranked.pos FROM (SELECT id, pos FROM ("
            " SELECT sm.id AS id, sm.position AS old, CASE WHEN sm.grade = 'ABS' THEN 0 ELSE"
            "  RANK() OVER (PARTITION BY sm.subject_id, sm.grade = 'ABS' ORDER BY ROUND(sm.marks * 10) DESC) END AS pos"
            " FROM student_marks sm JOIN students st ON st.id = sm.student_id"
            " JOIN subjects sub ON sub.id = sm.subject_id"
            " WHERE sub.class_id = ?1 AND st.class_name = ?2) WHERE pos IS NOT old) AS ranked"
            " WHERE student_marks.id = ranked.id"),
        {classId, className});
    // Totals are read from the students rows, so saveTotals must have run for the pupils first.
    // Totals of 287, 287 and 250 get 1, 1 and 3. Here ?1 is the class name, which was ?2 in the
    // statement above.
    connection.execute(
        QStringLiteral(
            "UPDATE students SET overall_position = ranked.pos FROM (SELECT id, pos FROM ("
            " SELECT id, overall_position AS old, RANK() OVER (ORDER BY ROUND(total * 10) DESC) AS pos"
            " FROM students WHERE class_name = ?1) WHERE pos IS NOT old) AS ranked WHERE students.id = ranked.id"),
        {className});
    transaction.commit();
}
