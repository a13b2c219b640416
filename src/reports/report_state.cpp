#include "reports/report_state.h"

#include "store/marks_store.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <cmath>

namespace {
const QString kYearWithoutProfile = QStringLiteral("2026");
const QString kTitleWithoutProfile = QStringLiteral("EXAMINATION RESULTS");

QList<QPair<QString, int>> emptyCounts()
{
    QList<QPair<QString, int>> counts;
    for (const QString& grade : ReportState::gradeCategories())
        counts.append({grade, 0});
    return counts;
}

void countGrade(QList<QPair<QString, int>>& counts, const QString& grade)
{
    for (auto& entry : counts) {
        if (entry.first == grade) {
            ++entry.second;
            return;
        }
    }
}
}  // namespace

const QStringList& ReportState::gradeCategories()
{
    static const QStringList categories{"A", "B", "C", "D", "E", "INC.", "ABS"};
    return categories;
}

void ReportState::load(std::optional<qint64> classId)
{
    if (classId)
        selectedClassId = classId;
    // Every step reads the same moment of the records, so the pupils' totals and
    // their marks come from the same saves.
    ReadTransaction read(RecordsFile::connection());
    profile = ProfileStore::first();
    classes = StructureStore::classes();
    pupils = PupilStore::all();
    schoolPupilCount = int(pupils.size());
    if (!selectedClassId && !classes.empty())
        selectedClassId = classes.front().id;
    if (!selectedClassId)
        return;
    subjects = StructureStore::subjects(*selectedClassId);
    const QString name = className();
    std::vector<StudentRecord> ofClass;
    for (const StudentRecord& pupil : pupils) {
        if (pupil.class_name == name)
            ofClass.push_back(pupil);
    }
    pupils = std::move(ofClass);
    marks = MarksStore::classMarks(*selectedClassId);
}

const SchoolClass* ReportState::selectedClass() const
{
    if (!selectedClassId)
        return nullptr;
    for (const SchoolClass& schoolClass : classes) {
        if (schoolClass.id == selectedClassId)
            return &schoolClass;
    }
    return nullptr;
}

QString ReportState::className() const
{
    const SchoolClass* schoolClass = selectedClass();
    return schoolClass ? schoolClass->name : QString();
}

QString ReportState::classYear() const
{
    const SchoolClass* schoolClass = selectedClass();
    if (schoolClass && !schoolClass->exam_year.isEmpty())
        return schoolClass->exam_year;
    return profile ? profile->exam_year : kYearWithoutProfile;
}

QString ReportState::examHeader() const
{
    if (const SchoolClass* schoolClass = selectedClass()) {
        const QString& title = schoolClass->exam_title;
        const QString& year = schoolClass->exam_year;
        if (!title.isEmpty() && !year.isEmpty())
            return title + QStringLiteral(" - ") + year;
        if (!title.isEmpty())
            return title;
        if (!year.isEmpty())
            return year;
    }
    if (!profile)
        return kTitleWithoutProfile + QStringLiteral(" - ") + kYearWithoutProfile;
    return profile->exam_title + QStringLiteral(" - ") + profile->exam_year;
}

std::vector<StudentRecord> ReportState::reportedPupils() const
{
    std::vector<StudentRecord> reported;
    for (const StudentRecord& pupil : pupils) {
        if (pupil.total > 0)  // false for NaN
            reported.push_back(pupil);
    }
    return reported;
}

bool ReportState::hasReportedPupils() const
{
    for (const StudentRecord& pupil : pupils) {
        if (pupil.total > 0)
            return true;
    }
    return false;
}

QList<QPair<QString, int>> ReportState::overallGradeCounts() const
{
    QList<QPair<QString, int>> counts = emptyCounts();
    for (const StudentRecord& pupil : pupils) {
        if (pupil.total > 0)
            countGrade(counts, pupil.overall_grade);
    }
    return counts;
}

QList<QPair<QString, int>> ReportState::subjectGradeCounts(qint64 subjectId) const
{
    QList<QPair<QString, int>> counts = emptyCounts();
    for (const StudentRecord& pupil : pupils) {
        if (!(pupil.total > 0) || !pupil.id)
            continue;
        for (const StudentMark& mark : marks) {
            if (mark.student_id == *pupil.id && mark.subject_id == subjectId)
                countGrade(counts, mark.grade);
        }
    }
    return counts;
}

const StudentMark* ReportState::markFor(qint64 studentId, qint64 subjectId) const
{
    const StudentMark* found = nullptr;
    for (const StudentMark& mark : marks) {
        if (mark.student_id == studentId && mark.subject_id == subjectId)
            found = &mark;
    }
    return found;
}

namespace {

// Spaces become "_" as the school sees in its file names. Path separators become "_"
// too: a class called "Std 4/B" or a year "2025/26" must name one file in the folder
// the user chose, never a file in some other folder.
QString fileNamePart(QString text)
{
    for (QChar separator : {QLatin1Char(' '), QLatin1Char('/'), QLatin1Char('\\')})
        text.replace(separator, QLatin1Char('_'));
    return text;
}

}  // namespace

QString ReportState::summaryFileName() const
{
    return fileNamePart(className() + QStringLiteral("_Results_") + classYear()) + QStringLiteral(".pdf");
}

QString ReportState::cardsFileName() const
{
    return fileNamePart(className() + QStringLiteral("_Report_Cards_") + classYear()) + QStringLiteral(".pdf");
}
