/*
 * Moves a class's results between the live tables (students, student_marks, student_remarks) and
 * the frozen ones (exams, exam_subjects, exam_results, exam_marks), and reads the frozen ones
 * back. freeze copies the live rows and leaves them in place, clearCurrentExam empties them, and
 * reopen carries frozen rows back and then deletes them. Frozen subjects have ids of their own, so
 * both directions translate subject ids through a small map table built from bound pairs. The
 * class holds no state: the methods share the records file's connection, and the exam id ties the
 * frozen tables together. When an exam is closed, freeze has to run before clearCurrentExam, which
 * removes the rows freeze reads.
 */
#include "store/exam_store.h"

#include "platform/time_text.h"
#include "store/marks_store.h"
#include "store/records_file.h"
#include "store/remark_store.h"
#include "store/row_records.h"
#include "store/statement.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <unordered_map>

std::vector<ClosedExam> ExamStore::examsOfClass(qint64 classId)
{
    // Newest means the highest id. closed_at plays no part, so an exam frozen with a closing time
    // given in its header still takes its place by when it was inserted.
    return RowRecords::all<ClosedExam>(RecordsFile::connection().query(
        QStringLiteral("SELECT * FROM exams WHERE class_id = ? ORDER BY id DESC"), {classId}));
}

qint64 ExamStore::latestExamId(qint64 classId)
{
    // MAX over no rows still gives one row, holding NULL. COALESCE turns that into the 0 that
    // stands for no closed exam.
    return RecordsFile::connection()
        .scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM exams WHERE class_id = ?"), {classId})
        .toLongLong();
}

std::vector<ClosedExam> ExamStore::closedWith(qint64 examId)
{
    // `own` is the exam asked about and `e` the others that share its sitting. With exams 5, 6 and
    // 7 all in sitting 5, asking for 6 gives 5 and 7. The test on 0 keeps exams without a sitting
    // from being taken for one large group, and an unknown id finds no `own` row, so the list is
    // empty.
    return RowRecords::all<ClosedExam>(RecordsFile::connection().query(
        QStringLiteral("SELECT e.* FROM exams e JOIN exams own ON own.id = ?1"
                       " WHERE own.sitting <> 0 AND e.sitting = own.sitting AND e.id <> own.id"
                       " ORDER BY e.id ASC"),
        {examId}));
}

std::vector<ClosedExam> ExamStore::all()
{
    return RowRecords::all<ClosedExam>(
        RecordsFile::connection().query(QStringLiteral("SELECT * FROM exams ORDER BY id ASC")));
}

std::optional<ClosedExam> ExamStore::exam(qint64 examId)
{
    return RowRecords::first<ClosedExam>(
        RecordsFile::connection().query(QStringLiteral("SELECT * FROM exams WHERE id = ?"), {examId}));
}

std::vector<SchoolSubject> ExamStore::subjects(qint64 examId)
{
    // class_id is taken from the exam's row through the join. es.id settles equal order_index
    // values, so the order is the same on every read.
    return RowRecords::all<SchoolSubject>(RecordsFile::connection().query(
        QStringLiteral("SELECT es.id AS id, e.class_id AS class_id, es.name AS name, es.max_marks AS max_marks,"
                       " es.order_index AS order_index FROM exam_subjects es JOIN exams e ON e.id = es.exam_id"
                       " WHERE es.exam_id = ? ORDER BY es.order_index ASC, es.id ASC"),
        {examId}));
}

std::vector<StudentRecord> ExamStore::results(qint64 examId)
{
    // class_name comes from the exam, not from the pupil's live record, so a pupil who has since
    // changed class is still listed under the class of that exam. The id handed out is student_id;
    // er.id serves only to settle equal numbers.
    return RowRecords::all<StudentRecord>(RecordsFile::connection().query(
        QStringLiteral("SELECT er.student_id AS id, er.no AS no, er.name AS name, er.middle_name AS middle_name,"
                       " er.surname AS surname, er.sex AS sex, e.class_name AS class_name, er.stream AS stream,"
                       " er.total AS total, er.average AS average, er.overall_grade AS overall_grade,"
                       " er.overall_position AS overall_position FROM exam_results er JOIN exams e ON e.id = er.exam_id"
                       " WHERE er.exam_id = ? ORDER BY er.no ASC, er.id ASC"),
        {examId}));
}

std::vector<StudentRecord> ExamStore::resultFigures(qint64 examId)
{
    // The values below are read by position, so their indexes must change together with this
    // SELECT list. The order is the same as in results(), by number and then row id, so for an
    // existing exam the two lists match pupil for pupil.
    Statement select(RecordsFile::connection().handle(),
                     QStringLiteral("SELECT total, average, overall_grade, student_id FROM exam_results"
                                    " WHERE exam_id = ? ORDER BY no ASC, id ASC"));
    select.bind(1, examId);
    std::vector<StudentRecord> pupils;
    while (select.step()) {
        StudentRecord pupil;
        pupil.total = RowRead::real(select.value(0), "total", 0);
        pupil.average = RowRead::real(select.value(1), "average", 0);
        pupil.overall_grade = RowRead::text(select.value(2), "overall_grade");
        pupil.id = RowRead::integer(select.value(3), "student_id", 0);
        pupils.push_back(std::move(pupil));
    }
    return pupils;
}

std::map<qint64, PrintedRemarks> ExamStore::remarks(qint64 examId)
{
    std::map<qint64, PrintedRemarks> remarks;
    for (const Row& row : RecordsFile::connection().query(
             QStringLiteral("SELECT student_id, class_teacher_remark, head_teacher_remark"
                            " FROM exam_results WHERE exam_id = ? AND (class_teacher_remark <> ''"
                            " OR head_teacher_remark <> '') ORDER BY id ASC"),
             {examId})) {
        // A row is read when either remark has text, so one half of the pair may be empty. Rows
        // come by ascending id, so if a pupil had two of them the later one would stand.
        remarks[RowRead::integer(row, "student_id", 0)] = {RowRead::text(row, "class_teacher_remark"),
                                                           RowRead::text(row, "head_teacher_remark")};
    }
    return remarks;
}

qint64 ExamStore::pupilCount(qint64 examId)
{
    return RecordsFile::connection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM exam_results WHERE exam_id = ?"), {examId})
        .toLongLong();
}

std::vector<StudentMark> ExamStore::marks(qint64 examId)
{
    // The exam's pupils (by number) and subjects (by order) are read first and the
    // marks put in their order here. Joining exam_results for each mark row went
    // through the pupil's index entry, that is through every exam the pupil ever sat,
    // and with years of history that cost more than reading the marks themselves.
    std::unordered_map<qint64, qint64> noOf;
    Statement pupils(RecordsFile::connection().handle(),
                     QStringLiteral("SELECT student_id, no FROM exam_results WHERE exam_id = ?"));
    pupils.bind(1, examId);
    while (pupils.step())
        noOf[RowRead::integer(pupils.value(0), "student_id", 0)] = RowRead::integer(pupils.value(1), "no", 0);
    std::unordered_map<qint64, qint64> orderOf;
    Statement subjects(RecordsFile::connection().handle(),
                       QStringLiteral("SELECT id, order_index FROM exam_subjects WHERE exam_id = ?"));
    subjects.bind(1, examId);
    while (subjects.step())
        orderOf[RowRead::integer(subjects.value(0), "id", 0)] = RowRead::integer(subjects.value(1), "order_index", 0);

    // Read straight from the statement, as MarksStore::classMarks reads the current
    // exam's: the documents of a whole school read a hundred thousand marks.
    Statement select(RecordsFile::connection().handle(),
                     QStringLiteral("SELECT id, student_id, exam_subject_id, marks, grade, position"
                                    " FROM exam_marks WHERE exam_id = ? ORDER BY id ASC"));
    select.bind(1, examId);
    std::vector<StudentMark> marks = MarksStore::readMarks(select);
    // Only marks of a pupil and a subject of this exam, as the frozen rows always are.
    std::erase_if(marks, [&noOf, &orderOf](const StudentMark& mark) {
        return !noOf.count(mark.student_id) || !orderOf.count(mark.subject_id);
    });
    // The erase above has to come first: at() throws for an id that is not in its map, and after
    // the erase each remaining mark has both. The rows arrive by id and the sort is stable, so
    // marks equal in pupil number and subject order keep their id order. As number/order, 2/1,
    // 1/2, 1/1 becomes 1/1, 1/2, 2/1.
    std::stable_sort(marks.begin(), marks.end(), [&noOf, &orderOf](const StudentMark& a, const StudentMark& b) {
        const qint64 noA = noOf.at(a.student_id);
        const qint64 noB = noOf.at(b.student_id);
        if (noA != noB)
            return noA < noB;
        return orderOf.at(a.subject_id) < orderOf.at(b.subject_id);
    });
    return marks;
}

std::vector<ExamStore::PupilResult> ExamStore::resultsOfPupils(const std::vector<qint64>& studentIds,
                                                               std::optional<qint64> beforeExamId)
{
    // Slices keep every statement well under SQLite's limit on bound values.
    constexpr size_t kSlice = 400;
    std::vector<PupilResult> results;
    // 900 ids make three statements, for ids 0 to 399, 400 to 799 and 800 to 899, each with at
    // most 401 bound values: the ids and the exam limit. An empty list runs no statement and gives
    // an empty result.
    for (size_t start = 0; start < studentIds.size(); start += kSlice) {
        const size_t end = std::min(studentIds.size(), start + kSlice);
        QStringList marks;
        for (size_t i = start; i < end; ++i)
            marks << QStringLiteral("?");
        // Only question marks are put into the SQL text, one for each id of the slice, so three
        // ids give IN (?,?,?). The ids themselves are bound below.
        Statement select(
            RecordsFile::connection().handle(),
            QStringLiteral("SELECT er.exam_id, er.student_id, e.class_name, e.title, e.year, e.term, e.class_size,"
                           " er.total, er.average, er.overall_grade, er.overall_position"
                           " FROM exam_results er JOIN exams e ON e.id = er.exam_id"
                           " WHERE er.student_id IN (%1) AND er.exam_id < ?"
                           " ORDER BY er.student_id ASC, er.exam_id ASC, er.id ASC")
                .arg(marks.join(QLatin1Char(','))));
        // Bound values count from 1, while the columns read below count from 0. After the loop
        // `index` is one past the last id, which is the place of the exam limit: 4 for a slice of
        // three pupils.
        int index = 1;
        for (size_t i = start; i < end; ++i)
            select.bind(index++, studentIds[i]);
        // Without a limit the largest qint64 is bound, so the same SQL serves both cases and the
        // comparison lets every lower exam id through. The limit itself is excluded: with 7, exam
        // 6 is read and exam 7 is not.
        select.bind(index, beforeExamId.value_or(std::numeric_limits<qint64>::max()));
        while (select.step()) {
            PupilResult row;
            row.examId = RowRead::integer(select.value(0), "exam_id", 0);
            row.studentId = RowRead::integer(select.value(1), "student_id", 0);
            row.className = RowRead::text(select.value(2), "class_name");
            row.title = RowRead::text(select.value(3), "title");
            row.year = RowRead::text(select.value(4), "year");
            row.term = RowRead::integer(select.value(5), "term", 0);
            row.classSize = RowRead::integer(select.value(6), "class_size", 0);
            row.total = RowRead::real(select.value(7), "total", 0);
            row.average = RowRead::real(select.value(8), "average", 0);
            row.overallGrade = RowRead::text(select.value(9), "overall_grade");
            row.overallPosition = RowRead::integer(select.value(10), "overall_position", 0);
            results.push_back(std::move(row));
        }
    }
    return results;
}

ExamStore::CurrentUse ExamStore::currentUse(qint64 classId, const QString& className)
{
    // Two counting subqueries in a SELECT without FROM give one row with both numbers. EXISTS
    // counts a pupil once however many marks they have, and a total or grade that is NULL leaves
    // the decision to the other tests. A remark counts as typed when it is not NULL, so one typed
    // as empty text counts too.
    const std::vector<Row> rows = RecordsFile::connection().query(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM students st WHERE st.class_name = ?2 AND (st.total <> 0"
                       " OR st.overall_grade <> '' OR EXISTS (SELECT 1 FROM student_marks sm JOIN subjects s"
                       " ON s.id = sm.subject_id WHERE sm.student_id = st.id AND s.class_id = ?1))) AS marked,"
                       " (SELECT COUNT(*) FROM student_remarks r JOIN students st ON st.id = r.student_id"
                       " WHERE st.class_name = ?2 AND (r.class_teacher IS NOT NULL OR r.head_teacher IS NOT NULL))"
                       " AS remarked"),
        {classId, className});
    CurrentUse use;
    if (!rows.empty()) {
        use.marked = rows.front().value(QStringLiteral("marked")).toLongLong();
        use.remarked = rows.front().value(QStringLiteral("remarked")).toLongLong();
    }
    return use;
}

std::vector<ExamStore::KeptPupil> ExamStore::keptPupils(qint64 examId)
{
    std::vector<KeptPupil> pupils;
    // The left joins keep each frozen row even when its pupil is in neither table now. The joined
    // ids, `present` and `former`, are NULL where there was no match, and that is how the cases
    // are told apart below.
    for (const Row& row : RecordsFile::connection().query(
             QStringLiteral("SELECT er.student_id AS student_id, er.no AS no, er.name AS name,"
                            " er.middle_name AS middle_name, er.surname AS surname, st.id AS present,"
                            " st.class_name AS class_now, fs.id AS former FROM exam_results er"
                            " LEFT JOIN students st ON st.id = er.student_id"
                            " LEFT JOIN former_students fs ON fs.id = er.student_id"
                            " WHERE er.exam_id = ? ORDER BY er.no ASC, er.id ASC"),
             {examId})) {
        KeptPupil pupil;
        pupil.studentId = RowRead::integer(row, "student_id", 0);
        pupil.no = RowRead::integer(row, "no", 0);
        QStringList parts;
        // Blank parts are left out before joining, so "A", "" and "C" give "A C" with a single
        // space.
        for (const char* key : {"name", "middle_name", "surname"}) {
            if (const QString part = RowRead::text(row, key).trimmed(); !part.isEmpty())
                parts << part;
        }
        pupil.name = parts.join(QLatin1Char(' '));
        // The test is on the joined id and not on the class name itself, so a missing classNow
        // means only that the pupil is not in students.
        if (!row.value(QStringLiteral("present")).isNull())
            pupil.classNow = RowRead::text(row, "class_now");
        pupil.former = !row.value(QStringLiteral("former")).isNull();
        pupils.push_back(std::move(pupil));
    }
    return pupils;
}

// The copies back to the live tables run first because they read the frozen rows that the deletes
// at the end remove. The commit is reached only when every statement has passed. For the sitting:
// with exams 5, 6 and 7 in sitting 5, reopening 5 moves 6 and 7 to sitting 6, while reopening 6
// changes neither of the others, as no exam carries sitting 6.
void ExamStore::reopen(qint64 examId, const std::map<qint64, qint64>& subjectOf)
{
    SqliteConnection& connection = RecordsFile::connection();
    Transaction transaction(connection);
    QStringList pairs;
    // The exam id is ?1, so the pairs are numbered from ?2: the first is (?2, ?3), the second (?4,
    // ?5). The numbers are taken from the list's size before the pair is appended, so the text and
    // the values must be added in this order.
    QVariantList mapping{examId};
    for (const auto& [examSubjectId, subjectId] : subjectOf) {
        pairs << QStringLiteral("(?%1, ?%2)").arg(mapping.size() + 1).arg(mapping.size() + 2);
        mapping << examSubjectId << subjectId;
    }
    // VALUES with no rows is not valid SQL, so an exam without subjects skips the marks. The join
    // to the map also means that a mark whose subject has no pair is not copied.
    if (!pairs.isEmpty()) {
        connection.execute(QStringLiteral("WITH map(exam_subject_id, subject_id) AS (VALUES %1)"
                                          " INSERT INTO student_marks (student_id, subject_id, marks, grade, position)"
                                          " SELECT em.student_id, map.subject_id, em.marks, em.grade, em.position"
                                          " FROM exam_marks em JOIN map ON map.exam_subject_id = em.exam_subject_id"
                                          " WHERE em.exam_id = ?1 ORDER BY em.id")
                               .arg(pairs.join(QStringLiteral(", "))),
                           mapping);
    }
    // Only pupils with a result row in this exam are matched; everyone else in students keeps
    // their figures.
    connection.execute(QStringLiteral("UPDATE students SET total = er.total, average = er.average,"
                                      " overall_grade = er.overall_grade, overall_position = er.overall_position"
                                      " FROM exam_results er WHERE er.exam_id = ? AND students.id = er.student_id"),
                       {examId});
    // A CASE without ELSE gives NULL, which is how student_remarks says that a remark was not
    // typed. A row with only the class teacher's remark typed becomes that text and NULL, and a
    // pupil with neither typed gets no row.
    connection.execute(
        QStringLiteral("INSERT INTO student_remarks (student_id, class_teacher, head_teacher)"
                       " SELECT student_id, CASE WHEN class_teacher_typed <> 0 THEN class_teacher_remark END,"
                       " CASE WHEN head_teacher_typed <> 0 THEN head_teacher_remark END FROM exam_results"
                       " WHERE exam_id = ? AND (class_teacher_typed <> 0 OR head_teacher_typed <> 0) ORDER BY id"),
        {examId});
    // The exam leaves its sitting; when the sitting was named by this exam, the others
    // of it take the id of the first of them, as a close names a sitting by its first exam.
    connection.execute(QStringLiteral("UPDATE exams SET sitting = (SELECT MIN(id) FROM exams WHERE sitting = ?1"
                                      " AND id <> ?1) WHERE sitting = ?1 AND id <> ?1"),
                       {examId});
    // A table name cannot be a bound value, so it goes into the SQL text from this fixed list. The
    // rows that carry the exam's id are removed before the exam's own row.
    for (const char* table : {"exam_marks", "exam_results", "exam_subjects"})
        connection.execute(QStringLiteral("DELETE FROM %1 WHERE exam_id = ?").arg(QLatin1String(table)), {examId});
    connection.execute(QStringLiteral("DELETE FROM exams WHERE id = ?"), {examId});
    transaction.commit();
}

ExamStore::MarkedPupils ExamStore::markedPupils(qint64 classId, const QString& className)
{
    // EXISTS is 1 or 0 for each pupil, so the sum counts those with marks: 1 + 0 + 1 is two out of
    // three. SUM over no pupils is NULL, hence the COALESCE. Unlike currentUse, a stored total or
    // grade without mark rows does not count here.
    const std::vector<Row> rows = RecordsFile::connection().query(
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

// The exam row is inserted first because its id goes into all the other rows. The subjects follow,
// as the marks need their new ids, and the results come before the remarks, which are written by
// updating them.
qint64 ExamStore::freeze(qint64 classId, const QString& className, const ClosedExam& header,
                         const std::map<qint64, PrintedRemarks>& remarks)
{
    SqliteConnection& connection = RecordsFile::connection();
    Transaction transaction(connection);
    // class_size counts only totals above 0, while the results below also take pupils who have a
    // mark row but a total of 0. With 30 of the first and 2 of the second, class_size is 30 and 32
    // pupils are frozen. `className` is bound for that count, so it must stay between the phone
    // and the closing time; the name stored is the header's.
    connection.execute(
        QStringLiteral("INSERT INTO exams (class_id, class_name, title, year, term, heading, school_name,"
                       " school_address, school_phone, class_size, closed_at, closing_date, opening_date, sitting,"
                       " class_exam_title, class_exam_year, reopenable)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?,"
                       " (SELECT COUNT(*) FROM students WHERE class_name = ? AND total > 0), ?, ?, ?, ?, ?, ?, ?)"),
        {classId, header.class_name, header.title, header.year, header.term, header.heading, header.school_name,
         header.school_address, header.school_phone, className,
         header.closed_at.isEmpty() ? TimeText::isoNow() : header.closed_at, header.closing_date, header.opening_date,
         header.sitting, header.class_exam_title, header.class_exam_year, qint64(header.reopenable ? 1 : 0)});
    // This has to be read before the subjects are inserted, since each insert on the connection
    // replaces the last id.
    const qint64 examId = connection.lastInsertId();
    // A sitting of its own is named by the exam's own id, known only now.
    if (header.sitting == 0)
        connection.execute(QStringLiteral("UPDATE exams SET sitting = id WHERE id = ?"), {examId});

    // Each live subject gets its frozen row, in printed order; the marks below find
    // theirs through this list.
    QStringList pairs;
    QVariantList mapping{examId, className};
    // The printed place is counted afresh and not copied from the live order_index, so live values
    // 2, 5 and 9 are frozen as 1, 2 and 3.
    qint64 place = 0;
    for (const SchoolSubject& subject : StructureStore::subjects(classId)) {
        connection.execute(
            QStringLiteral("INSERT INTO exam_subjects (exam_id, name, max_marks, order_index) VALUES (?, ?, ?, ?)"),
            {examId, subject.name, subject.max_marks, ++place});
        // Numbered after ?1 (the exam) and ?2 (the class name).
        pairs << QStringLiteral("(?%1, ?%2)").arg(mapping.size() + 1).arg(mapping.size() + 2);
        // lastInsertId is now the exam_subjects row just written, so each pair reads live subject
        // id, then frozen subject id, the reverse of the pairs in reopen.
        mapping << subject.id.value_or(0) << connection.lastInsertId();
    }
    // A pupil with neither a total above 0 nor a mark in one of the class's subjects gets no row.
    // The remark columns are left to the updates further down.
    connection.execute(
        QStringLiteral("INSERT INTO exam_results (exam_id, student_id, no, name, middle_name, surname, sex, stream,"
                       " total, average, overall_grade, overall_position)"
                       " SELECT ?1, st.id, st.no, st.name, st.middle_name, st.surname, st.sex, st.stream,"
                       " COALESCE(st.total, 0), COALESCE(st.average, 0), st.overall_grade, st.overall_position"
                       " FROM students st WHERE st.class_name = ?2 AND (st.total > 0 OR EXISTS (SELECT 1"
                       " FROM student_marks sm JOIN subjects s ON s.id = sm.subject_id"
                       " WHERE sm.student_id = st.id AND s.class_id = ?3)) ORDER BY st.no"),
        {examId, className, classId});
    // As in reopen, an empty VALUES list would not be valid SQL. Joining the map leaves out marks
    // in subjects not listed above, and a mark stored as NULL is frozen as 0.
    if (!pairs.isEmpty()) {
        connection.execute(
            QStringLiteral(
                "WITH map(subject_id, exam_subject_id) AS (VALUES %1)"
                " INSERT INTO exam_marks (exam_id, student_id, exam_subject_id, marks, grade, position)"
                " SELECT ?1, sm.student_id, map.exam_subject_id, COALESCE(sm.marks, 0), sm.grade, sm.position"
                " FROM student_marks sm JOIN map ON map.subject_id = sm.subject_id"
                " JOIN students st ON st.id = sm.student_id WHERE st.class_name = ?2"
                " ORDER BY st.no, map.exam_subject_id, sm.id")
                .arg(pairs.join(QStringLiteral(", "))),
            mapping);
    }
    // Only the frozen pupils' rows exist to be given their remarks.
    for (const auto& [studentId, texts] : remarks) {
        // The text alone does not tell a typed remark from a default one. reopen goes by the typed
        // flags, which the next statement takes from student_remarks.
        connection.execute(QStringLiteral("UPDATE exam_results SET class_teacher_remark = ?, head_teacher_remark = ?"
                                          " WHERE exam_id = ? AND student_id = ?"),
                           {texts.class_teacher, texts.head_teacher, examId, studentId});
    }
    // Which of them were typed: a reopened exam gives those back as typed and lets the
    // others follow the pupil's grade again.
    connection.execute(QStringLiteral("UPDATE exam_results SET class_teacher_typed = r.class_teacher IS NOT NULL,"
                                      " head_teacher_typed = r.head_teacher IS NOT NULL FROM student_remarks r"
                                      " WHERE exam_results.exam_id = ? AND r.student_id = exam_results.student_id"),
                       {examId});
    transaction.commit();
    return examId;
}

void ExamStore::clearCurrentExam(const QString& className)
{
    SqliteConnection& connection = RecordsFile::connection();
    Transaction transaction(connection);
    // Marks are deleted by pupil, whatever the subject, while freeze copies only those in the
    // class's subjects.
    connection.execute(
        QStringLiteral("DELETE FROM student_marks WHERE student_id IN (SELECT id FROM students WHERE class_name = ?)"),
        {className});
    // This call sits inside the transaction so that the remarks go together with the marks and
    // results. The values reset below are the ones currentUse treats as no results, so afterwards
    // it counts none of these pupils as marked.
    RemarkStore::clearClass(className);
    connection.execute(QStringLiteral("UPDATE students SET total = 0, average = 0, overall_grade = '',"
                                      " overall_position = 0 WHERE class_name = ?"),
                       {className});
    transaction.commit();
}
