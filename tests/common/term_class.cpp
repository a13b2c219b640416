#include "term_class.h"

#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "store/structure_store.h"

namespace {

void save(const TermClass& termClass, const std::map<QString, QStringList>& marks)
{
    std::vector<PupilMarks> rows;
    for (const auto& [name, texts] : marks)
        rows.push_back({termClass.pupils.at(name), texts});
    MarksService::saveClassMarks(termClass.classId, rows);
}

}  // namespace

TermClass addTermClass(TestSchool& school)
{
    TermClass termClass;
    termClass.classId = school.addClassWithExam(QStringLiteral("Standard IV"), QStringLiteral("MID-TERM EXAMINATION"),
                                                QStringLiteral("2026"));
    SchoolClass four = *StructureStore::classWithId(termClass.classId);
    four.exam_term = 1;
    StructureStore::updateClass(four);
    school.addSubjects(termClass.classId, {QStringLiteral("Mathematics"), QStringLiteral("English")});
    const char* names[] = {"Asha", "Baraka", "Neema", "Juma", "Rehema"};
    for (int i = 0; i < 5; ++i) {
        const StudentRecord pupil = school.addPupil(i + 1, QLatin1String(names[i]), QStringLiteral("Mollel"),
                                                    QStringLiteral("Standard IV"), "A", i % 2 ? "M" : "F");
        termClass.pupils[QLatin1String(names[i])] = *pupil.id;
    }
    save(termClass, {{"Asha", {"30", "40"}}, {"Baraka", {"20", "ABS"}}, {"Rehema", {"40", "45"}}});
    ExamService::closeExam(termClass.classId);
    save(termClass,
         {{"Asha", {"40", "45"}}, {"Baraka", {"30", "35"}}, {"Neema", {"45", "40"}}, {"Rehema", {"35", "40"}}});
    four = *StructureStore::classWithId(termClass.classId);
    four.closing_date = QStringLiteral("2026-04-03");
    four.opening_date = QStringLiteral("2026-04-27");
    StructureStore::updateClass(four);
    return termClass;
}

void closeTermOne(const TermClass& termClass)
{
    ExamService::closeExam(termClass.classId);
    save(termClass, {{"Asha", {"40", "45"}},
                     {"Baraka", {"30", "40"}},
                     {"Neema", {"35", "38"}},
                     {"Juma", {"20", "20"}},
                     {"Rehema", {"39", "46"}}});
}
