#pragma once

// The school the benchmarks measure against, written through raw statements in one
// transaction, since setting up is not what they measure: `classes` classes
// "Standard 1", "Standard 2", ... with streams A and B, `subjects` subjects in each,
// and `pupilsPerClass` pupils per class, every one with a mark in every subject
// (half marks among them) and the totals, averages, grades and positions a save
// leaves. Names mix accents and apostrophes, as a real register does. The same seed
// gives the same school. remark and addHistory give it the marks of a new exam and
// years of closed exams.
#include "exams/exam_service.h"
#include "marks/class_ranking.h"
#include "marks/grading.h"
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
    static const QStringList first{"Amina",  "Baraka", "Joanna", "Neema", "Saidi", "Zoë",   "Élodie",  "Ömer",
                                   "Upendo", "Hassan", "Rehema", "Juma",  "Grace", "Salim", "Mwajuma", "Kelvin"};
    static const QStringList middle{"Amani", "", "Tumaini", "", "Faraja", ""};
    static const QStringList surname{"Mushi",    "Mollel",  "Laizer", "O'Brien", "Shirima", "Kimaro",
                                     "Athumani", "D'Souza", "Mrema",  "Swai",    "Massawe", "Mwakalinga"};
    SqliteConnection& db = RecordsFile::connection();
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM student_marks; DELETE FROM students; DELETE FROM subjects; "
                           "DELETE FROM streams; DELETE FROM classes;"));
    QRandomGenerator random(seed);
    Statement insertPupil(db.handle(),
                          QStringLiteral("INSERT INTO students (no, name, middle_name, surname, sex, class_name,"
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
            db.execute(QStringLiteral("INSERT INTO streams (class_id, name) VALUES (?, ?)"),
                       {classId, QString::fromLatin1(stream)});
        std::vector<qint64> subjectIds;
        for (int s = 0; s < shape.subjects; ++s) {
            const QString name =
                s < shape.subjectNames.size() ? shape.subjectNames[s] : QStringLiteral("Subject %1").arg(s + 1);
            db.execute(
                QStringLiteral("INSERT INTO subjects (class_id, name, max_marks, order_index) VALUES (?, ?, 50, ?)"),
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
            insertPupil.bindAll(
                {++no, first[random.bounded(first.size())], middle[random.bounded(middle.size())],
                 surname[random.bounded(surname.size())], p % 2 ? QStringLiteral("M") : QStringLiteral("F"), className,
                 p % 2 ? QStringLiteral("B") : QStringLiteral("A"), total, average, Grading::gradeFor(average)});
            insertPupil.step();
            const qint64 pupilId = db.lastInsertId();
            for (int s = 0; s < shape.subjects; ++s) {
                insertMark.reset();
                insertMark.bindAll(
                    {pupilId, subjectIds[size_t(s)], marks[size_t(s)], Grading::gradeFor(marks[size_t(s)])});
                insertMark.step();
            }
        }
        ClassRanking::rerankClassWithId(classId);
    }
    transaction.commit();
    return classIds;
}

// Gives every pupil of the school a fresh mark in every subject of its class, with
// totals, averages, grades and positions, as a school that has entered a whole exam:
// through raw statements in one transaction, like build.
inline void remark(const std::vector<qint64>& classIds, int subjects)
{
    SqliteConnection& db = RecordsFile::connection();
    Transaction transaction(db);
    db.exec(QStringLiteral(
        "DELETE FROM student_marks;"
        "INSERT INTO student_marks (student_id, subject_id, marks, grade, position)"
        " SELECT st.id, s.id, (ABS(RANDOM()) % 101) / 2.0, 'C', 0 FROM students st"
        " JOIN classes c ON c.name = st.class_name JOIN subjects s ON s.class_id = c.id;"
        "UPDATE students SET total = (SELECT TOTAL(marks) FROM student_marks WHERE student_id = students.id),"
        " overall_grade = 'C';"));
    db.execute(QStringLiteral("UPDATE students SET average = ROUND(total / ?, 1)"),
               {qint64(subjects > 0 ? subjects : 1)});
    for (const qint64 classId : classIds)
        ClassRanking::rerankClassWithId(classId);
    transaction.commit();
}

// The school's history: `exams` times, every class's exam closed at once (as
// "Close Exam…" for every class does) and the next one marked again. Five years of
// three terms give 15 closed exams per class. The school must have marks (build and
// remark give them): a class without marks is not closed.
inline void addHistory(const std::vector<qint64>& classIds, int subjects, int exams = 15)
{
    for (int exam = 0; exam < exams; ++exam) {
        ExamService::closeAll();
        remark(classIds, subjects);
    }
}

}  // namespace BenchSchool
