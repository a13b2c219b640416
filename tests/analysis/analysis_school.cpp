/*
 * Builds a two-class school whose figures the analysis tests know in advance. SetUp works in the
 * order the history needs: build the classes, save a first set of marks, close both exams, move
 * one pupil, then save a second set that stays open. closeBoth gives the ids of the exams just
 * closed, and missingLines turns an analysis's missing marks into text that a test can compare
 * whole.
 */
#include "analysis_school.h"

#include "exams/exam_service.h"
#include "pupils/student_service.h"
#include "store/marks_store.h"
#include "store/structure_store.h"

QStringList missingLines(const ExamAnalysis& analysis)
{
    // Pupils who miss the same subject share its line, as in "Science: Eliya Elias (Standard IV),
    // Gati Gasper (Standard IV)".
    QStringList lines;
    for (const ExamAnalysis::Missing& missing : analysis.missing) {
        QStringList names;
        for (const ExamAnalysis::Pupil& p : missing.pupils)
            names << p.name + QStringLiteral(" (") + p.className + QLatin1Char(')');
        lines << missing.subject + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    return lines;
}

std::pair<qint64, qint64> AnalysisSchool::closeBoth()
{
    const ExamService::Outcome outcome = ExamService::closeAll();
    // An id stays 0 when its class is not among those closed. A class not named Standard IV lands
    // in the second slot, so this fits a school of just these two classes.
    qint64 four = 0, three = 0;
    for (const ExamService::ClosedClass& closed : outcome.closed)
        (closed.className == QLatin1String("Standard IV") ? four : three) = closed.examId;
    return {four, three};
}

void AnalysisSchool::SetUp()
{
    const BuiltClass four =
        m_school.build(TestClass(QStringLiteral("Standard IV"))
                           .withExam(QStringLiteral("OPENER EXAMINATION"), QStringLiteral("2026"), 1)
                           .withSubjects({"Maths", "English", "Science"})
                           .withPupils({{"Asha", "Ali", "Red"},
                                        {"Baraka", "Bakari", "Red"},
                                        {"Chausiku", "Chande", "Blue"},
                                        {"Dotto", "Daudi", "Red"},
                                        {"Eliya", "Elias", "Red"},
                                        {"Gati", "Gasper", "Green"}}));
    const BuiltClass three =
        m_school.build(TestClass(QStringLiteral("Standard III"))
                           .withExam(QStringLiteral("OPENER EXAMINATION"), QStringLiteral("2026"), 1)
                           .withSubjects({"ENGLISH", "Maths", "Science"})
                           .withPupils({{"Fumo", "Faraji", "Blue"}, {"Halima", "Hassan", "A"}}, 7));
    m_four = four.id;
    m_three = three.id;
    // Standard IV fills indexes 0 to 5 and Standard III 6 and 7, so m_pupils[6] is Fumo and
    // m_pupils[4] is Eliya, who gets no marks below.
    m_pupils = four.pupils;
    m_pupils.insert(m_pupils.end(), three.pupils.begin(), three.pupils.end());

    // The previous exam.
    TestSchool::saveMarks(m_four, {{m_pupils[0], {"40", "30", "20"}},
                                   {m_pupils[1], {"30", "30", "30"}},
                                   {m_pupils[2], {"20", "20", "20"}},
                                   {m_pupils[3], {"10", "ABS", "10"}},
                                   {m_pupils[5], {"30", "30", "30"}}});
    TestSchool::saveMarks(m_three, {{m_pupils[6], {"30", "30", "30"}}, {m_pupils[7], {"20", "20", "20"}}});
    // Closing comes before the move below, so Fumo's 30 30 30 belongs to Standard III's exam.
    std::tie(m_fourPrevious, m_threePrevious) = closeBoth();

    // Fumo moves up a stream of Standard IV between the exams.
    StudentRecord fumo = TestSchool::pupil(m_pupils[6]);
    fumo.class_name = QStringLiteral("Standard IV");
    fumo.stream = QStringLiteral("Blue");
    StudentService::updateStudent(fumo);

    // The current exam.
    TestSchool::saveMarks(m_four, {{m_pupils[0], {"45", "35", "40"}},
                                   {m_pupils[1], {"45", "35", "40"}},
                                   {m_pupils[2], {"20", "ABS", "20"}},
                                   {m_pupils[3], {"10", "10", "10"}},
                                   {m_pupils[5], {"45", "35", ""}},
                                   {m_pupils[6], {"30", "20", "25"}}});
    // Gati's Science paper is lost: his row in it goes, his total stays 80 over three.
    std::vector<StudentMark> gati = MarksStore::marksOf(m_pupils[5]);
    // Science is the third subject, so its mark is taken to be the last one. 45 + 35 = 80 over
    // three subjects gives 26.7.
    gati.pop_back();
    for (StudentMark& mark : gati)
        mark.id.reset();
    MarksStore::replace(m_pupils[5], gati);
    TestSchool::saveMarks(m_three, {{m_pupils[7], {"40", "40", "40"}}});
}
