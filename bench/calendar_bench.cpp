// The school's year by its calendar on a 10,000-pupil school (50 classes of 200, 10
// subjects) with five years of history (15 closed exams per class):
// - closing every class's exam at once (the school's exam closed as that sitting and
//   the calendar's next one opened), against the same freezing done in one bare
//   SQLite transaction of plain statements in the same run (target: at most 2 times);
// - one pupil's marks save (target: within 10% of the save before the calendar was
//   kept: run the same program built from the earlier commit beside it).
// Prints medians. KALVO_BENCH_RUNS sets the runs of each timing (default 5).
#include "bench_school.h"

#include "calendar/calendar_service.h"
#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/structure_store.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int kSubjects = 10;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double saveOnePupilMs(int saves)
{
    const StudentRecord pupil = PupilStore::all().front();
    const std::vector<SchoolSubject> subjects =
        StructureStore::subjects(*StructureStore::firstClassNamed(pupil.class_name));
    QRandomGenerator random(7);
    std::vector<double> ms;
    for (int i = 0; i < saves; ++i) {
        QStringList texts;
        for (int s = 0; s < kSubjects; ++s)
            texts << QString::number(double(random.bounded(101)) / 2.0);
        QElapsedTimer timer;
        timer.start();
        MarksService::saveStudentMarks(pupil, subjects, texts);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(ms);
}

void run(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "failed";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

QString literal(const QString& text) { return QLatin1Char('\'') + QString(text).replace('\'', "''") + '\''; }

// What a close of every class writes, as plain SQL in one transaction: each class's
// exam row, its subjects, its pupils' results with the remarks their cards print
// (typed, or the default of the grade), their marks, and the class's current exam
// emptied; the school's exam closed and the next opened.
void bareClose(const std::vector<qint64>& classIds)
{
    sqlite3* db = RecordsFile::connection().handle();
    run(db, QStringLiteral("BEGIN IMMEDIATE"));
    qint64 sitting = 0;
    for (const qint64 classId : classIds) {
        const QString name = literal(*StructureStore::className(classId));
        const QString id = QString::number(classId);
        run(db, QStringLiteral("INSERT INTO exams (class_id, class_name, title, year, term, heading, school_name,"
                               " school_address, school_phone, class_size, closed_at, sitting, reopenable)"
                               " SELECT %1, %2, c.exam_title, c.exam_year, c.exam_term, c.exam_title, p.school_name,"
                               " p.address, p.phone, (SELECT COUNT(*) FROM students WHERE class_name = %2 AND"
                               " total > 0), strftime('%Y-%m-%dT%H:%M:%f', 'now'), %3, 1 FROM classes c,"
                               " school_profile p WHERE c.id = %1")
                    .arg(id, name, QString::number(sitting)));
        const QString exam = QString::number(sqlite3_last_insert_rowid(db));
        if (sitting == 0) {
            sitting = sqlite3_last_insert_rowid(db);
            run(db, QStringLiteral("UPDATE exams SET sitting = id WHERE id = %1").arg(exam));
        }
        run(db, QStringLiteral("INSERT INTO exam_subjects (exam_id, name, max_marks, order_index) SELECT %1, name,"
                               " max_marks, ROW_NUMBER() OVER (ORDER BY order_index, id) FROM subjects"
                               " WHERE class_id = %2")
                    .arg(exam, id));
        run(db, QStringLiteral(
                    "INSERT INTO exam_results (exam_id, student_id, no, name, middle_name, surname, sex, stream,"
                    " total, average, overall_grade, overall_position, class_teacher_remark, head_teacher_remark,"
                    " class_teacher_typed, head_teacher_typed)"
                    " SELECT %1, st.id, st.no, st.name, st.middle_name, st.surname, st.sex, st.stream, st.total,"
                    " st.average, st.overall_grade, st.overall_position, COALESCE(r.class_teacher, d.class_teacher,"
                    " ''), COALESCE(r.head_teacher, d.head_teacher, ''), r.class_teacher IS NOT NULL,"
                    " r.head_teacher IS NOT NULL FROM students st LEFT JOIN student_remarks r ON r.student_id = st.id"
                    " LEFT JOIN default_remarks d ON d.grade = st.overall_grade WHERE st.class_name = %2 AND"
                    " (st.total > 0 OR EXISTS (SELECT 1 FROM student_marks sm JOIN subjects s ON s.id = sm.subject_id"
                    " WHERE sm.student_id = st.id AND s.class_id = %3)) ORDER BY st.no")
                    .arg(exam, name, id));
        run(db, QStringLiteral("INSERT INTO exam_marks (exam_id, student_id, exam_subject_id, marks, grade, position)"
                               " SELECT %1, sm.student_id, es.id, sm.marks, sm.grade, sm.position FROM student_marks sm"
                               " JOIN subjects s ON s.id = sm.subject_id JOIN exam_subjects es ON es.exam_id = %1 AND"
                               " es.name = s.name JOIN students st ON st.id = sm.student_id WHERE st.class_name = %2"
                               " AND s.class_id = %3 ORDER BY st.no, es.order_index")
                    .arg(exam, name, id));
        run(db, QStringLiteral("DELETE FROM student_marks WHERE student_id IN (SELECT id FROM students WHERE"
                               " class_name = %1); DELETE FROM student_remarks WHERE student_id IN (SELECT id FROM"
                               " students WHERE class_name = %1); UPDATE students SET total = 0, average = 0,"
                               " overall_grade = '', overall_position = 0 WHERE class_name = %1")
                    .arg(name));
    }
    run(db, QStringLiteral("UPDATE school_exams SET sitting = %1, closed_at = 'now' WHERE sitting = 0;"
                           " INSERT INTO school_exams (title, year, term, opened_at) VALUES ('NEXT', '2026', 1, 'now');"
                           " COMMIT")
                .arg(sitting));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = std::max(
        1, qEnvironmentVariableIntValue("KALVO_BENCH_RUNS") ? qEnvironmentVariableIntValue("KALVO_BENCH_RUNS") : 5);
    QTemporaryDir database;
    RecordsFile::setDatabasesDirectory(database.path());
    const std::vector<qint64> classIds = BenchSchool::build({50, 200, kSubjects, {}});
    BenchSchool::addHistory(classIds, kSubjects, 15);
    CalendarService::save(SchoolCalendar::kenyanYear());

    const double save = saveOnePupilMs(101);
    std::printf("one pupil's save, 15 closed exams per class: %.2f ms median of 101\n", save);

    // Turn about, so that both see the machine alike; each run starts from freshly
    // marked classes.
    std::vector<double> kalvo, bare;
    for (int i = 0; i < runs; ++i) {
        for (const bool program : {true, false}) {
            BenchSchool::remark(classIds, kSubjects);
            QElapsedTimer timer;
            timer.start();
            if (program)
                ExamService::closeAll();
            else
                bareClose(classIds);
            (program ? kalvo : bare).push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    std::printf("closing every class's exam (10,000 pupils, 100,000 marks): %.0f ms median of %d; the same freezing "
                "in one bare SQLite transaction: %.0f ms (%.2f times)\n",
                median(kalvo), runs, median(bare), median(kalvo) / median(bare));
    RecordsFile::close();
    return 0;
}
