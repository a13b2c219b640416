#include "store/exam_store.h"

#include "platform/time_text.h"
#include "store/marks_store.h"
#include "store/records_file.h"
#include "store/row_records.h"
#include "store/statement.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <QStringList>

namespace {

SqliteConnection& db() { return RecordsFile::connection(); }

}  // namespace

std::vector<ClosedExam> ExamStore::examsOfClass(qint64 classId)
{
    return RowRecords::all<ClosedExam>(
        db().query(QStringLiteral("SELECT * FROM exams WHERE class_id = ? ORDER BY id DESC"), {classId}));
}

std::vector<ClosedExam> ExamStore::all()
{
    return RowRecords::all<ClosedExam>(db().query(QStringLiteral("SELECT * FROM exams ORDER BY id ASC")));
}

std::optional<ClosedExam> ExamStore::exam(qint64 examId)
{
    return RowRecords::first<ClosedExam>(db().query(QStringLiteral("SELECT * FROM exams WHERE id = ?"), {examId}));
}

std::vector<SchoolSubject> ExamStore::subjects(qint64 examId)
{
    return RowRecords::all<SchoolSubject>(db().query(
        QStringLiteral("SELECT es.id AS id, e.class_id AS class_id, es.name AS name, es.max_marks AS max_marks,"
                       " es.order_index AS order_index FROM exam_subjects es JOIN exams e ON e.id = es.exam_id"
                       " WHERE es.exam_id = ? ORDER BY es.order_index ASC, es.id ASC"),
        {examId}));
}

std::vector<StudentRecord> ExamStore::results(qint64 examId)
{
    return RowRecords::all<StudentRecord>(db().query(
        QStringLiteral("SELECT er.student_id AS id, er.no AS no, er.name AS name, er.middle_name AS middle_name,"
                       " er.surname AS surname, er.sex AS sex, e.class_name AS class_name, er.stream AS stream,"
                       " er.total AS total, er.average AS average, er.overall_grade AS overall_grade,"
                       " er.overall_position AS overall_position FROM exam_results er JOIN exams e ON e.id = er.exam_id"
                       " WHERE er.exam_id = ? ORDER BY er.no ASC, er.id ASC"),
        {examId}));
}

qint64 ExamStore::pupilCount(qint64 examId)
{
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM exam_results WHERE exam_id = ?"), {examId}).toLongLong();
}

std::vector<StudentMark> ExamStore::marks(qint64 examId)
{
    // Read straight from the statement, as MarksStore::classMarks reads the current
    // exam's: the documents of a whole school read a hundred thousand marks.
    Statement select(db().handle(),
                     QStringLiteral("SELECT em.id, em.student_id, em.exam_subject_id, em.marks, em.grade, em.position"
                                    " FROM exam_marks em JOIN exam_subjects es ON es.id = em.exam_subject_id"
                                    " JOIN exam_results er ON er.exam_id = em.exam_id AND er.student_id = em.student_id"
                                    " WHERE em.exam_id = ? ORDER BY er.no ASC, es.order_index ASC, em.id ASC"));
    select.bind(1, examId);
    return MarksStore::readMarks(select);
}

ExamStore::MarkedPupils ExamStore::markedPupils(qint64 classId, const QString& className)
{
    const std::vector<Row> rows = db().query(
        QStringLiteral("SELECT COUNT(*) AS pupils, COALESCE(SUM(EXISTS (SELECT 1 FROM student_marks sm"
                       " JOIN subjects s ON s.id = sm.subject_id WHERE sm.student_id = st.id AND s.class_id = ?1)), 0)"
                       " AS marked FROM students st WHERE st.class_name = ?2"),
        {classId, className});
    MarkedPupils counts;
    if (!rows.empty()) {
        counts.pupils = rows.front().value(QStringLiteral("pupils")).toLongLong();
        counts.withMarks = rows.front().value(QStringLiteral("marked")).toLongLong();
    }
    return counts;
}

qint64 ExamStore::freeze(qint64 classId, const QString& className, const ClosedExam& header)
{
    SqliteConnection& connection = db();
    Transaction transaction(connection);
    connection.execute(
        QStringLiteral("INSERT INTO exams (class_id, class_name, title, year, term, heading, school_name,"
                       " school_address, school_phone, class_size, closed_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?,"
                       " (SELECT COUNT(*) FROM students WHERE class_name = ? AND total > 0), ?)"),
        {classId, header.class_name, header.title, header.year, header.term, header.heading, header.school_name,
         header.school_address, header.school_phone, className, TimeText::isoNow()});
    const qint64 examId = connection.lastInsertId();

    // Each live subject gets its frozen row, in printed order; the marks below find
    // theirs through this list.
    QStringList pairs;
    QVariantList mapping{examId, className};
    qint64 place = 0;
    for (const SchoolSubject& subject : StructureStore::subjects(classId)) {
        connection.execute(
            QStringLiteral("INSERT INTO exam_subjects (exam_id, name, max_marks, order_index) VALUES (?, ?, ?, ?)"),
            {examId, subject.name, subject.max_marks, ++place});
        // Numbered after ?1 (the exam) and ?2 (the class name).
        pairs << QStringLiteral("(?%1, ?%2)").arg(mapping.size() + 1).arg(mapping.size() + 2);
        mapping << subject.id.value_or(0) << connection.lastInsertId();
    }
    connection.execute(
        QStringLiteral("INSERT INTO exam_results (exam_id, student_id, no, name, middle_name, surname, sex, stream,"
                       " total, average, overall_grade, overall_position)"
                       " SELECT ?1, st.id, st.no, st.name, st.middle_name, st.surname, st.sex, st.stream,"
                       " COALESCE(st.total, 0), COALESCE(st.average, 0), st.overall_grade, st.overall_position"
                       " FROM students st WHERE st.class_name = ?2 AND (st.total > 0 OR EXISTS (SELECT 1"
                       " FROM student_marks sm JOIN subjects s ON s.id = sm.subject_id"
                       " WHERE sm.student_id = st.id AND s.class_id = ?3)) ORDER BY st.no"),
        {examId, className, classId});
    if (!pairs.isEmpty()) {
        connection.execute(
            QStringLiteral("WITH map(subject_id, exam_subject_id) AS (VALUES %1)"
                           " INSERT INTO exam_marks (exam_id, student_id, exam_subject_id, marks, grade, position)"
                           " SELECT ?1, sm.student_id, map.exam_subject_id, COALESCE(sm.marks, 0), sm.grade, sm.position"
                           " FROM student_marks sm JOIN map ON map.subject_id = sm.subject_id"
                           " JOIN students st ON st.id = sm.student_id WHERE st.class_name = ?2"
                           " ORDER BY st.no, map.exam_subject_id, sm.id")
                .arg(pairs.join(QStringLiteral(", "))),
            mapping);
    }
    transaction.commit();
    return examId;
}

void ExamStore::clearCurrentExam(const QString& className)
{
    SqliteConnection& connection = db();
    Transaction transaction(connection);
    connection.execute(
        QStringLiteral("DELETE FROM student_marks WHERE student_id IN (SELECT id FROM students WHERE class_name = ?)"),
        {className});
    connection.execute(QStringLiteral("UPDATE students SET total = 0, average = 0, overall_grade = '',"
                                      " overall_position = 0 WHERE class_name = ?"),
                       {className});
    transaction.commit();
}
