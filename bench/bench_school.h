#pragma once

// The school the benchmarks measure against, written through raw statements in one
// transaction, since setting up is not what they measure: `classes` classes
// "Standard 1", "Standard 2", ... with streams A and B, `subjects` subjects in each,
// and `pupilsPerClass` pupils per class, every one with a mark in every subject
// (half marks among them) and the totals, averages, grades and positions a save
// leaves. Names mix accents and apostrophes, as a real register does. The same seed
// gives the same school.
#include "results/class_ranking.h"
#include "results/grading.h"
#include "models/row.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/statement.h"
#include "store/transaction.h"

#include <QRandomGenerator>
#include <QStringList>
#include <vector>

namespace BenchSchool {

struct Shape {
    int classes = 50;
    int pupilsPerClass = 200;
    int subjects = 10;
    QStringList subjectNames;  // names of the first subjects; "Subject N" for the rest
};

// Replaces the school's classes, subjects and pupils; returns the class ids in order.
inline std::vector<qint64> build(const Shape& shape, quint32 seed = 20261215)
{
    static const QStringList first{"Amina",  "Baraka", "Joanna", "Neema",  "Saidi", "Zoë",     "Élodie", "Ömer",
                                   "Upendo", "Hassan", "Rehema", "Juma",   "Grace", "Salim",   "Mwajuma", "Kelvin"};
    static const QStringList middle{"Amani", "", "Tumaini", "", "Faraja", ""};
    static const QStringList surname{"Mushi", "Mollel", "Laizer", "O'Brien", "Shirima", "Kimaro",
                                     "Athumani", "D'Souza", "Mrema", "Swai", "Massawe", "Mwakalinga"};
    SqliteConnection& db = RecordsFile::connection();
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM student_marks; DELETE FROM students; DELETE FROM subjects; "
                           "DELETE FROM streams; DELETE FROM classes;"));
    QRandomGenerator random(seed);
    Statement insertPupil(db.handle(), QStringLiteral("INSERT INTO students (no, name, middle_name, surname, sex, class_name,"
                                                      " stream, total, average, overall_grade) VALUES (?,?,?,?,?,?,?,?,?,?)"));
    Statement insertMark(db.handle(), QStringLiteral("INSERT INTO student_marks (student_id, subject_id, marks, grade,"
                                                     " position) VALUES (?,?,?,?,0)"));
    std::vector<qint64> classIds;
    qint64 no = 0;
    for (int c = 0; c < shape.classes; ++c) {
        const QString className = QStringLiteral("Standard %1").arg(c + 1);
        db.execute(QStringLiteral("INSERT INTO classes (name, order_index) VALUES (?, ?)"), {className, qint64(c)});
        const qint64 classId = db.lastInsertId();
        classIds.push_back(classId);
        for (const char* stream : {"A", "B"})
            db.execute(QStringLiteral("INSERT INTO streams (class_id, name) VALUES (?, ?)"), {classId, QString::fromLatin1(stream)});
        std::vector<qint64> subjectIds;
        for (int s = 0; s < shape.subjects; ++s) {
            const QString name = s < shape.subjectNames.size() ? shape.subjectNames[s] : QStringLiteral("Subject %1").arg(s + 1);
            db.execute(QStringLiteral("INSERT INTO subjects (class_id, name, max_marks, order_index) VALUES (?, ?, 50, ?)"),
                       {classId, name, qint64(s)});
            subjectIds.push_back(db.lastInsertId());
        }
        for (int p = 0; p < shape.pupilsPerClass; ++p) {
            std::vector<double> marks;
            double total = 0;
            for (int s = 0; s < shape.subjects; ++s) {
                marks.push_back(double(random.bounded(101)) / 2.0);
                total += marks.back();
            }
            const double average = shape.subjects > 0 ? total / shape.subjects : 0;
            insertPupil.reset();
            insertPupil.bindAll({++no, first[random.bounded(first.size())], middle[random.bounded(middle.size())],
                                 surname[random.bounded(surname.size())], p % 2 ? QStringLiteral("M") : QStringLiteral("F"),
                                 className, p % 2 ? QStringLiteral("B") : QStringLiteral("A"), total, average,
                                 Grading::gradeFor(average)});
            insertPupil.step();
            const qint64 pupilId = db.lastInsertId();
            for (int s = 0; s < shape.subjects; ++s) {
                insertMark.reset();
                insertMark.bindAll({pupilId, subjectIds[size_t(s)], marks[size_t(s)], Grading::gradeFor(marks[size_t(s)])});
                insertMark.step();
            }
        }
        ClassRanking::rerankClassWithId(classId);
    }
    transaction.commit();
    return classIds;
}

// Gives every class `exams` closed exams before its current one, oldest first, as
// closing them would have left them (ExamStore::freeze's tables): the exam with the
// titles of three terms a year (OPENER, MID-TERM, END OF TERM EXAMINATION, terms 1 to
// 3, years counting up to 2026), its subjects, every pupil's results and every mark.
// Each exam's figures are the current ones lowered by a step that shrinks towards the
// present (kept within 0 to 50), so the pupils improve over the years; grades and
// positions are copied as they are, since no benchmark reads them for sense. Written
// with INSERT … SELECT in one transaction: 15 exams of 50 classes of 200 pupils (1.5
// million marks) take seconds.
inline void addHistory(int exams)
{
    static const QStringList titles{"OPENER EXAMINATION", "MID-TERM EXAMINATION", "END OF TERM EXAMINATION"};
    SqliteConnection& db = RecordsFile::connection();
    Transaction transaction(db);
    const std::vector<Row> classes = db.query(QStringLiteral("SELECT id, name FROM classes ORDER BY order_index"));
    const int firstYear = 2026 - (exams - 1) / 9;
    for (int e = 0; e < exams; ++e) {
        const double step = double(exams - e);  // marks lower the further back
        const QString title = titles[e % 3];
        const qint64 term = (e / 3) % 3 + 1;
        const QString year = QString::number(firstYear + e / 9);
        for (const Row& schoolClass : classes) {
            const qint64 classId = schoolClass.value(QStringLiteral("id")).toLongLong();
            const QString className = schoolClass.value(QStringLiteral("name")).toString();
            db.execute(QStringLiteral("INSERT INTO exams (class_id, class_name, title, year, term, heading, school_name,"
                                      " school_address, school_phone, class_size, closed_at) VALUES (?, ?, ?, ?, ?, ?,"
                                      " 'BENCH SCHOOL', '', '', (SELECT COUNT(*) FROM students WHERE class_name = ?),"
                                      " '2026-01-01T08:00:00')"),
                       {classId, className, title, year, term, title + QStringLiteral(" - Term ") +
                                                                  QString::number(term) + QStringLiteral(" - ") + year,
                        className});
            const qint64 examId = db.lastInsertId();
            db.execute(QStringLiteral("INSERT INTO exam_subjects (exam_id, name, max_marks, order_index)"
                                      " SELECT ?, name, max_marks, order_index + 1 FROM subjects WHERE class_id = ?"
                                      " ORDER BY order_index"),
                       {examId, classId});
            db.execute(QStringLiteral("INSERT INTO exam_results (exam_id, student_id, no, name, middle_name, surname,"
                                      " sex, stream, total, average, overall_grade, overall_position)"
                                      " SELECT ?1, id, no, name, middle_name, surname, sex, stream,"
                                      " MAX(0, total - ?2 * (SELECT COUNT(*) FROM subjects WHERE class_id = ?3)),"
                                      " MAX(0, ROUND(average - ?2, 1)), overall_grade, overall_position"
                                      " FROM students WHERE class_name = ?4 ORDER BY no"),
                       {examId, step, classId, className});
            db.execute(QStringLiteral("INSERT INTO exam_marks (exam_id, student_id, exam_subject_id, marks, grade, position)"
                                      " SELECT ?1, sm.student_id, es.id, MAX(0, sm.marks - ?2), sm.grade, sm.position"
                                      " FROM student_marks sm JOIN subjects s ON s.id = sm.subject_id"
                                      " JOIN exam_subjects es ON es.exam_id = ?1 AND es.order_index = s.order_index + 1"
                                      " WHERE s.class_id = ?3"),
                       {examId, step, classId});
        }
    }
    transaction.commit();
}

}  // namespace BenchSchool
