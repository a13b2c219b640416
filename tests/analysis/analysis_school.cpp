#include "analysis_school.h"

#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "pupils/student_service.h"
#include "store/marks_store.h"
#include "store/structure_store.h"

void AnalysisSchool::saveMarks(qint64 classId, const std::vector<std::pair<qint64, QStringList>>& marks)
{
    std::vector<PupilMarks> rows;
    for (const auto& pupil : marks)
        rows.push_back({pupil.first, pupil.second});
    MarksService::saveClassMarks(classId, rows);
}

std::pair<qint64, qint64> AnalysisSchool::closeBoth()
{
    const ExamService::Outcome outcome = ExamService::closeAll();
    qint64 four = 0, three = 0;
    for (const ExamService::ClosedClass& closed : outcome.closed)
        (closed.className == QLatin1String("Standard IV") ? four : three) = closed.examId;
    return {four, three};
}

void AnalysisSchool::SetUp()
{
    m_four = m_school.addClassWithExam(QStringLiteral("Standard IV"), QStringLiteral("OPENER EXAMINATION"),
                                       QStringLiteral("2026"));
    SchoolClass four = *StructureStore::classWithId(m_four);
    four.exam_term = 1;
    StructureStore::updateClass(four);
    m_school.addSubjects(m_four, {"Maths", "English", "Science"});
    m_three = m_school.addClassWithExam(QStringLiteral("Standard III"), QStringLiteral("OPENER EXAMINATION"),
                                        QStringLiteral("2026"));
    SchoolClass three = *StructureStore::classWithId(m_three);
    three.exam_term = 1;
    StructureStore::updateClass(three);
    m_school.addSubjects(m_three, {"ENGLISH", "Maths", "Science"});

    const struct {
        const char* first;
        const char* surname;
        const char* className;
        const char* stream;
    } pupils[] = {{"Asha", "Ali", "Standard IV", "Red"},         {"Baraka", "Bakari", "Standard IV", "Red"},
                  {"Chausiku", "Chande", "Standard IV", "Blue"}, {"Dotto", "Daudi", "Standard IV", "Red"},
                  {"Eliya", "Elias", "Standard IV", "Red"},      {"Gati", "Gasper", "Standard IV", "Green"},
                  {"Fumo", "Faraji", "Standard III", "Blue"},    {"Halima", "Hassan", "Standard III", "A"}};
    qint64 no = 1;
    for (const auto& pupil : pupils)
        m_pupils.push_back(*m_school
                                .addPupil(no++, QLatin1String(pupil.first), QLatin1String(pupil.surname),
                                          QLatin1String(pupil.className), QLatin1String(pupil.stream))
                                .id);

    // The previous exam.
    saveMarks(m_four, {{m_pupils[0], {"40", "30", "20"}},
                       {m_pupils[1], {"30", "30", "30"}},
                       {m_pupils[2], {"20", "20", "20"}},
                       {m_pupils[3], {"10", "ABS", "10"}},
                       {m_pupils[5], {"30", "30", "30"}}});
    saveMarks(m_three, {{m_pupils[6], {"30", "30", "30"}}, {m_pupils[7], {"20", "20", "20"}}});
    std::tie(m_fourPrevious, m_threePrevious) = closeBoth();

    // Fumo moves up a stream of Standard IV between the exams.
    StudentRecord fumo = TestSchool::pupil(m_pupils[6]);
    fumo.class_name = QStringLiteral("Standard IV");
    fumo.stream = QStringLiteral("Blue");
    StudentService::updateStudent(fumo);

    // The current exam.
    saveMarks(m_four, {{m_pupils[0], {"45", "35", "40"}},
                       {m_pupils[1], {"45", "35", "40"}},
                       {m_pupils[2], {"20", "ABS", "20"}},
                       {m_pupils[3], {"10", "10", "10"}},
                       {m_pupils[5], {"45", "35", ""}},
                       {m_pupils[6], {"30", "20", "25"}}});
    // Gati's Science paper is lost: his row in it goes, his total stays 80 over three.
    std::vector<StudentMark> gati = MarksStore::marksOf(m_pupils[5]);
    gati.pop_back();
    for (StudentMark& mark : gati)
        mark.id.reset();
    MarksStore::replace(m_pupils[5], gati);
    saveMarks(m_three, {{m_pupils[7], {"40", "40", "40"}}});
}
