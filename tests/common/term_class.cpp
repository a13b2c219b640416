/*
 * Drives one class through its exams with the same services the app uses, so stored results can be
 * compared with the figures worked out in the header. Marks go into whichever exam is current, so
 * each step closes an exam first and then saves the marks of the next. The steps build on each
 * other: addTermClass, then closeTermOne, then closeToAnnual. The weighing functions change only
 * the school's calendar.
 */
#include "term_class.h"

#include "calendar/calendar_service.h"
#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "store/structure_store.h"

namespace {

void save(const TermClass& termClass, const std::map<QString, QStringList>& marks)
{
    std::vector<PupilMarks> rows;
    // Pupils left out of `marks` get no row at all; a name not in the class makes at() throw.
    for (const auto& [name, texts] : marks)
        rows.push_back({termClass.pupils.at(name), texts});
    MarksService::saveClassMarks(termClass.classId, rows);
}

}  // namespace

TermClass addTermClass(TestSchool& school, const QString& firstTitle)
{
    TermClass termClass;
    termClass.classId = school.addClassWithExam(QStringLiteral("Standard IV"), firstTitle, QStringLiteral("2026"));
    // The class was added with term 0, so the term is set before the first close.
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
    // Freezes the marks just saved and opens the next exam, which the second save fills.
    ExamService::closeExam(termClass.classId);
    save(termClass,
         {{"Asha", {"40", "45"}}, {"Baraka", {"30", "35"}}, {"Neema", {"45", "40"}}, {"Rehema", {"35", "40"}}});
    // Read again because closing moved the stored class to its next exam; writing back the older
    // copy would carry the first exam's title.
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

void weighExams(qint64 term, const std::map<QString, std::optional<double>>& weights)
{
    SchoolCalendar calendar = CalendarService::calendar();
    for (CalendarTerm& each : calendar.terms) {
        if (each.term != term)
            continue;
        for (PlannedExam& exam : each.exams) {
            // A title mapped to std::nullopt clears that exam's weight, while a title missing from
            // the map leaves it alone.
            const auto weight = weights.find(exam.title);
            if (weight != weights.end())
                exam.weight = weight->second;
        }
    }
    CalendarService::save(calendar);
}

void weighTerms(const std::vector<std::optional<double>>& weights)
{
    SchoolCalendar calendar = CalendarService::calendar();
    // The shorter list decides: {1, 3} sets the first two terms and a third keeps its weight.
    for (size_t i = 0; i < calendar.terms.size() && i < weights.size(); ++i)
        calendar.terms[i].weight = weights[i];
    CalendarService::save(calendar);
}

void weighTermOne()
{
    weighExams(1, {{QStringLiteral("MID-TERM EXAMINATION"), 40}, {QStringLiteral("END OF TERM EXAMINATION"), 60}});
}

void closeToAnnual(const TermClass& termClass)
{
    ExamService::closeExam(termClass.classId);
    // Juma is left out, so he has no marks in this exam.
    save(termClass,
         {{"Asha", {"44", "48"}}, {"Baraka", {"30", "ABS"}}, {"Neema", {"41", "39"}}, {"Rehema", {"38", "42"}}});
}
