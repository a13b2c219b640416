#include "analysis/dashboard_figures.h"

#include "analysis/exam_analysis.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <QHash>
#include <algorithm>

void DashboardFigures::refresh()
{
    // The three figures of one moment: a pupil saved between them would be counted
    // with marks but not registered.
    ReadTransaction read(RecordsFile::connection());
    registered = PupilStore::count();
    withMarks = PupilStore::countWithMarks();
    distribution = gradeDistribution();
    missingMarks = currentMissingMarks();
}

int DashboardFigures::currentMissingMarks()
{
    ReadTransaction read(RecordsFile::connection());
    std::vector<ExamAnalysis::ClassExam> exams;
    QHash<QString, std::vector<StudentRecord>> byClass;
    for (StudentRecord& pupil : PupilStore::all())
        byClass[pupil.class_name].push_back(std::move(pupil));
    for (const SchoolClass& schoolClass : StructureStore::classes()) {
        if (!schoolClass.id)
            continue;
        ExamAnalysis::ClassExam exam;
        exam.className = schoolClass.name;
        exam.subjects = StructureStore::subjects(*schoolClass.id);
        exam.pupils = byClass.value(schoolClass.name);
        exam.marks = MarksStore::classMarks(*schoolClass.id);
        exams.push_back(std::move(exam));
    }
    return ExamAnalysis::missingMarkCount(exams);
}

QList<QPair<QString, int>> DashboardFigures::gradeDistribution()
{
    QList<QPair<QString, int>> result;
    for (const char* grade : {"A", "B", "C", "D", "E", "INC.", ""})
        result.append({QString::fromLatin1(grade), 0});
    for (const auto& row : PupilStore::countPerGrade()) {
        const QString& grade = row.first;
        const int count = row.second;
        auto it = std::find_if(result.begin(), result.end(), [&](const auto& pair) { return pair.first == grade; });
        if (it != result.end())
            it->second = count;
        else
            result.append({grade, count});
    }
    return result;
}

int DashboardFigures::countFor(const QString& grade) const
{
    for (const auto& [key, value] : distribution) {
        if (key == grade)
            return value;
    }
    return 0;
}

int DashboardFigures::percent(int count, int registered)
{
    if (registered < 1)
        return 0;
    // Whole-number arithmetic, so a share that is exactly a half (1 of 8 = 12.5)
    // always rounds up instead of depending on how a real number happens to land.
    const qint64 doubled = 200 * qint64(count) + registered;
    const qint64 divisor = 2 * qint64(registered);
    if (doubled >= 0)
        return int(doubled / divisor);
    // A negative count cannot come from the store; round it the same way (toward +inf at .5).
    return int(-((-doubled + divisor - 1) / divisor));
}
