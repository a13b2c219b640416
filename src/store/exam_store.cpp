#include "store/exam_store.h"

#include "models/database_error.h"
#include "platform/time_text.h"
#include "store/marks_store.h"
#include "store/records_file.h"
#include "store/remark_store.h"
#include "store/row_records.h"
#include "store/statement.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <unordered_map>

std::vector<ClosedExam> ExamStore::examsOfClass(qint64 classId)
{
    return RowRecords::all<ClosedExam>(RecordsFile::connection().query(
        QStringLiteral("SELECT * FROM exams WHERE class_id = ? ORDER BY id DESC"), {classId}));
}

qint64 ExamStore::latestExamId(qint64 classId)
{
    return RecordsFile::connection()
        .scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM exams WHERE class_id = ?"), {classId})
        .toLongLong();
}

std::vector<ClosedExam> ExamStore::closedWith(qint64 examId)
{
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
    return RowRecords::all<SchoolSubject>(RecordsFile::connection().query(
        QStringLiteral("SELECT es.id AS id, e.class_id AS class_id, es.name AS name, es.max_marks AS max_marks,"
                       " es.order_index AS order_index FROM exam_subjects es JOIN exams e ON e.id = es.exam_id"
                       " WHERE es.exam_id = ? ORDER BY es.order_index ASC, es.id ASC"),
        {examId}));
}

std::vector<StudentRecord> ExamStore::results(qint64 examId)
{
    // Read straight from the statement by the record rules, with no map per row: the
    // analysis of a whole school reads every class's previous exam.
    Statement select(RecordsFile::connection().handle(),
                     QStringLiteral("SELECT er.student_id, er.no, er.name, er.middle_name, er.surname, er.sex,"
                                    " e.class_name, er.stream, er.total, er.average, er.overall_grade,"
                                    " er.overall_position FROM exam_results er JOIN exams e ON e.id = er.exam_id"
                                    " WHERE er.exam_id = ? ORDER BY er.no ASC, er.id ASC"));
    select.bind(1, examId);
    std::vector<StudentRecord> pupils;
    while (select.step()) {
        StudentRecord s;
        s.id = RowRead::id(select.value(0), "id");
        if (select.value(1).isNull())
            throw DatabaseError("column 'no' is missing");
        s.no = RowRead::integer(select.value(1), "no", 0);
        s.name = RowRead::text(select.value(2), "name");
        s.middle_name = RowRead::text(select.value(3), "middle_name");
        s.surname = RowRead::text(select.value(4), "surname");
        s.sex = RowRead::text(select.value(5), "sex");
        s.class_name = RowRead::text(select.value(6), "class_name");
        s.stream = RowRead::text(select.value(7), "stream");
        s.total = RowRead::real(select.value(8), "total", 0);
        s.average = RowRead::real(select.value(9), "average", 0);
        s.overall_grade = RowRead::text(select.value(10), "overall_grade");
        s.overall_position = RowRead::integer(select.value(11), "overall_position", 0);
        pupils.push_back(std::move(s));
    }
    return pupils;
}

std::vector<StudentRecord> ExamStore::resultFigures(qint64 examId)
{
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
    std::stable_sort(marks.begin(), marks.end(), [&noOf, &orderOf](const StudentMark& a, const StudentMark& b) {
        const qint64 noA = noOf.at(a.student_id);
        const qint64 noB = noOf.at(b.student_id);
        if (noA != noB)
            return noA < noB;
        return orderOf.at(a.subject_id) < orderOf.at(b.subject_id);
    });
    return marks;
}

namespace {

// The columns of a PupilResult, of exam_results `er` and exams `e`, in readPupilResults' order.
const QString kPupilResultColumns =
    QStringLiteral("er.exam_id, er.student_id, e.class_name, e.title, e.year, e.term, e.class_size,"
                   " er.total, er.average, er.overall_grade, er.overall_position");

void readPupilResultRows(Statement& select, std::vector<ExamStore::PupilResult>& results)
{
    // Every pupil's row of an exam carries the same class name, title and year, and
    // the grades are a few letters: each text is kept once and shared by the rows
    // (and by the sittings copied from them), instead of once per row. A whole
    // school's progress holds several of these rows per pupil.
    QSet<QString> texts;
    auto shared = [&texts](QString text) { return *texts.insert(std::move(text)); };
    while (select.step()) {
        ExamStore::PupilResult row;
        row.examId = RowRead::integer(select.value(0), "exam_id", 0);
        row.studentId = RowRead::integer(select.value(1), "student_id", 0);
        row.className = shared(RowRead::text(select.value(2), "class_name"));
        row.title = shared(RowRead::text(select.value(3), "title"));
        row.year = shared(RowRead::text(select.value(4), "year"));
        row.term = RowRead::integer(select.value(5), "term", 0);
        row.classSize = RowRead::integer(select.value(6), "class_size", 0);
        row.total = RowRead::real(select.value(7), "total", 0);
        row.average = RowRead::real(select.value(8), "average", 0);
        row.overallGrade = shared(RowRead::text(select.value(9), "overall_grade"));
        row.overallPosition = RowRead::integer(select.value(10), "overall_position", 0);
        results.push_back(std::move(row));
    }
}

// Slices keep every statement well under SQLite's limit on bound values.
constexpr size_t kPupilSlice = 400;

// "?,?,?" for count values; with `first`, numbered from it in brackets: "(?3),(?4)".
QString pupilPlaceholders(size_t count, std::optional<int> first = std::nullopt)
{
    QStringList marks;
    for (size_t i = 0; i < count; ++i)
        marks << (first ? QStringLiteral("(?%1)").arg(*first + int(i)) : QStringLiteral("?"));
    return marks.join(QLatin1Char(','));
}

}  // namespace

std::vector<ExamStore::PupilResult> ExamStore::resultsOfPupils(const std::vector<qint64>& studentIds,
                                                               std::optional<qint64> beforeExamId)
{
    std::vector<PupilResult> results;
    for (size_t start = 0; start < studentIds.size(); start += kPupilSlice) {
        const size_t end = std::min(studentIds.size(), start + kPupilSlice);
        Statement select(RecordsFile::connection().handle(),
                         QStringLiteral("SELECT %1 FROM exam_results er JOIN exams e ON e.id = er.exam_id"
                                        " WHERE er.student_id IN (%2) AND er.exam_id < ?"
                                        " ORDER BY er.student_id ASC, er.exam_id ASC, er.id ASC")
                             .arg(kPupilResultColumns, pupilPlaceholders(end - start)));
        int index = 1;
        for (size_t i = start; i < end; ++i)
            select.bind(index++, studentIds[i]);
        select.bind(index, beforeExamId.value_or(std::numeric_limits<qint64>::max()));
        readPupilResultRows(select, results);
    }
    return results;
}

std::vector<ExamStore::PupilResult> ExamStore::latestResultsOfPupils(const std::vector<qint64>& studentIds,
                                                                     std::optional<qint64> beforeExamId, int perPupil)
{
    std::vector<PupilResult> results;
    if (perPupil <= 0)
        return results;
    // The exam's texts are the same on each of its rows: read once per exam, by id.
    std::unordered_map<qint64, PupilResult> examTexts;
    Statement exam(RecordsFile::connection().handle(),
                   QStringLiteral("SELECT class_name, title, year, term, class_size FROM exams WHERE id = ?"));
    for (size_t start = 0; start < studentIds.size(); start += kPupilSlice) {
        const size_t end = std::min(studentIds.size(), start + kPupilSlice);
        // For each pupil, the ids of its newest rows with a card: the index walked
        // backwards from the exam given, stopping at the limit.
        Statement select(RecordsFile::connection().handle(),
                         QStringLiteral("WITH pupils(student_id) AS (VALUES %1)"
                                        " SELECT er.exam_id, er.student_id, er.total, er.average, er.overall_grade,"
                                        " er.overall_position FROM pupils p JOIN exam_results er ON er.id IN"
                                        " (SELECT x.id FROM exam_results x WHERE x.student_id = p.student_id"
                                        " AND x.exam_id < ?1 AND x.total > 0 ORDER BY x.exam_id DESC, x.id DESC"
                                        " LIMIT ?2) ORDER BY er.student_id ASC, er.exam_id ASC, er.id ASC")
                             .arg(pupilPlaceholders(end - start, 3)));
        select.bind(1, beforeExamId.value_or(std::numeric_limits<qint64>::max()));
        select.bind(2, qint64(perPupil));
        int index = 3;
        for (size_t i = start; i < end; ++i)
            select.bind(index++, studentIds[i]);
        while (select.step()) {
            const qint64 examId = RowRead::integer(select.value(0), "exam_id", 0);
            auto texts = examTexts.find(examId);
            if (texts == examTexts.end()) {
                PupilResult read;
                exam.reset();
                exam.bind(1, examId);
                if (!exam.step())
                    continue;  // a result of no exam: the join of every result leaves it out too
                read.className = RowRead::text(exam.value(0), "class_name");
                read.title = RowRead::text(exam.value(1), "title");
                read.year = RowRead::text(exam.value(2), "year");
                read.term = RowRead::integer(exam.value(3), "term", 0);
                read.classSize = RowRead::integer(exam.value(4), "class_size", 0);
                texts = examTexts.emplace(examId, std::move(read)).first;
            }
            PupilResult row = texts->second;
            row.examId = examId;
            row.studentId = RowRead::integer(select.value(1), "student_id", 0);
            row.total = RowRead::real(select.value(2), "total", 0);
            row.average = RowRead::real(select.value(3), "average", 0);
            row.overallGrade = RowRead::text(select.value(4), "overall_grade");
            row.overallPosition = RowRead::integer(select.value(5), "overall_position", 0);
            results.push_back(std::move(row));
        }
    }
    return results;
}

ExamStore::CurrentUse ExamStore::currentUse(qint64 classId, const QString& className)
{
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
        for (const char* key : {"name", "middle_name", "surname"}) {
            if (const QString part = RowRead::text(row, key).trimmed(); !part.isEmpty())
                parts << part;
        }
        pupil.name = parts.join(QLatin1Char(' '));
        if (!row.value(QStringLiteral("present")).isNull())
            pupil.classNow = RowRead::text(row, "class_now");
        pupil.former = !row.value(QStringLiteral("former")).isNull();
        pupils.push_back(std::move(pupil));
    }
    return pupils;
}

void ExamStore::reopen(qint64 examId, const std::map<qint64, qint64>& subjectOf)
{
    SqliteConnection& connection = RecordsFile::connection();
    Transaction transaction(connection);
    QStringList pairs;
    QVariantList mapping{examId};
    for (const auto& [examSubjectId, subjectId] : subjectOf) {
        pairs << QStringLiteral("(?%1, ?%2)").arg(mapping.size() + 1).arg(mapping.size() + 2);
        mapping << examSubjectId << subjectId;
    }
    if (!pairs.isEmpty()) {
        connection.execute(QStringLiteral("WITH map(exam_subject_id, subject_id) AS (VALUES %1)"
                                          " INSERT INTO student_marks (student_id, subject_id, marks, grade, position)"
                                          " SELECT em.student_id, map.subject_id, em.marks, em.grade, em.position"
                                          " FROM exam_marks em JOIN map ON map.exam_subject_id = em.exam_subject_id"
                                          " WHERE em.exam_id = ?1 ORDER BY em.id")
                               .arg(pairs.join(QStringLiteral(", "))),
                           mapping);
    }
    connection.execute(QStringLiteral("UPDATE students SET total = er.total, average = er.average,"
                                      " overall_grade = er.overall_grade, overall_position = er.overall_position"
                                      " FROM exam_results er WHERE er.exam_id = ? AND students.id = er.student_id"),
                       {examId});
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
    for (const char* table : {"exam_marks", "exam_results", "exam_subjects"})
        connection.execute(QStringLiteral("DELETE FROM %1 WHERE exam_id = ?").arg(QLatin1String(table)), {examId});
    connection.execute(QStringLiteral("DELETE FROM exams WHERE id = ?"), {examId});
    transaction.commit();
}

ExamStore::MarkedPupils ExamStore::markedPupils(qint64 classId, const QString& className)
{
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

qint64 ExamStore::freeze(qint64 classId, const QString& className, const ClosedExam& header,
                         const std::map<qint64, PrintedRemarks>& remarks)
{
    SqliteConnection& connection = RecordsFile::connection();
    Transaction transaction(connection);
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
    const qint64 examId = connection.lastInsertId();
    // A sitting of its own is named by the exam's own id, known only now.
    if (header.sitting == 0)
        connection.execute(QStringLiteral("UPDATE exams SET sitting = id WHERE id = ?"), {examId});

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
    // Only the frozen pupils' rows exist to be given their remarks. Each row is found
    // by its own id, read once for the whole class: looked up by exam and pupil, every
    // update walked one of the two indexes (the class's rows of the exam, or the pupil's
    // rows of every year), so a class of 1,000 cost a million steps.
    if (!remarks.empty()) {
        std::map<qint64, qint64> rowOf;  // pupil record id -> exam_results id
        Statement rows(connection.handle(),
                       QStringLiteral("SELECT student_id, id FROM exam_results WHERE exam_id = ?"));
        rows.bind(1, examId);
        while (rows.step())
            rowOf[rows.value(0).toLongLong()] = rows.value(1).toLongLong();
        Statement update(connection.handle(), QStringLiteral("UPDATE exam_results SET class_teacher_remark = ?,"
                                                             " head_teacher_remark = ? WHERE id = ?"));
        for (const auto& [studentId, texts] : remarks) {
            const auto row = rowOf.find(studentId);
            if (row == rowOf.end())
                continue;
            update.reset();
            update.bindAll({texts.class_teacher, texts.head_teacher, row->second});
            update.step();
        }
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
    connection.execute(
        QStringLiteral("DELETE FROM student_marks WHERE student_id IN (SELECT id FROM students WHERE class_name = ?)"),
        {className});
    RemarkStore::clearClass(className);
    connection.execute(QStringLiteral("UPDATE students SET total = 0, average = 0, overall_grade = '',"
                                      " overall_position = 0 WHERE class_name = ?"),
                       {className});
    transaction.commit();
}
