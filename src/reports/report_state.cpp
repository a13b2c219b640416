/*
 * Fills one picture of a class and its exam in memory and derives headings, counts and file names
 * from it. load reads the current exam from the live stores, while loadExam puts a closed exam's
 * frozen rows into the same fields, so most readers need not know which it is. Pupils, subjects
 * and marks must be in place before readProgress and readRemarks run, and closedExam tells those
 * two which source to use. The selected class is found by looking up selectedClassId in classes,
 * so the two must be changed together. Lookups that return pointers point into the members, and
 * the next load makes them invalid.
 */
#include "reports/report_state.h"

#include "calendar/exam_texts.h"
#include "remarks/remark_service.h"
#include "store/exam_store.h"
#include "store/marks_store.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <cmath>

namespace {
QList<QPair<QString, int>> emptyCounts()
{
    QList<QPair<QString, int>> counts;
    // Every category starts at zero, so a grade nobody got still has its entry and the position of
    // a grade in the list is fixed: "A" is at index 0, "ABS" at index 6.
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
    // Built on the first call and kept until the program ends, so the reference may be held.
    static const QStringList categories{"A", "B", "C", "D", "E", "INC.", "ABS"};
    return categories;
}

void ReportState::load(std::optional<qint64> classId)
{
    // Without a classId the selection stays, also one made by loadExam: load then goes from the
    // closed exam to the current exam of the same class.
    if (classId)
        selectedClassId = classId;
    // closedExam must be empty before readProgress and readRemarks run below, or they would take
    // the closed exam's figures for the current one. Clearing the rest first keeps old remarks and
    // dates from standing beside new pupils if a read throws.
    closedExam.reset();
    combined.reset();
    progress.clear();
    remarks.clear();
    closingDate.clear();
    openingDate.clear();
    // Every step reads the same moment of the records, so the pupils' totals and
    // their marks come from the same saves.
    ReadTransaction read(RecordsFile::connection());
    profile = ProfileStore::first();
    classes = StructureStore::classes();
    pupils = PupilStore::all();
    // Counted before the list is cut down to the selected class below.
    schoolPupilCount = int(pupils.size());
    // A class chosen before may be gone since (deleted in Setup): the first class then.
    if (!selectedClass())
        selectedClassId = classes.empty() ? std::nullopt : classes.front().id;
    if (!selectedClassId)
        return;
    subjects = StructureStore::subjects(*selectedClassId);
    // Pupils are tied to their class by its name, not by an id, so the name is what the filter
    // compares.
    const QString name = className();
    std::vector<StudentRecord> ofClass;
    for (const StudentRecord& pupil : pupils) {
        if (pupil.class_name == name)
            ofClass.push_back(pupil);
    }
    pupils = std::move(ofClass);
    marks = MarksStore::classMarks(*selectedClassId);
    // Both calls work from the pupils just filtered, and progress from the subjects and marks too.
    // They stay inside this function so that they run under the same read transaction.
    readProgress();
    readRemarks();
}

void ReportState::readRemarks()
{
    remarks.clear();
    closingDate.clear();
    openingDate.clear();
    // A closed exam brings its own remarks and dates, so later changes to the class or its remarks
    // do not reach its cards.
    if (closedExam) {
        remarks = ExamStore::remarks(closedExam->id);
        closingDate = closedExam->closing_date;
        openingDate = closedExam->opening_date;
        return;
    }
    const SchoolClass* schoolClass = selectedClass();
    if (!schoolClass)
        return;
    remarks = RemarkService::printedOf(schoolClass->name, pupils);
    closingDate = schoolClass->closing_date;
    openingDate = schoolClass->opening_date;
}

const PrintedRemarks* ReportState::remarksOf(const StudentRecord& pupil) const
{
    // The map is keyed by record id, so a record without one can have no entry.
    if (!pupil.id)
        return nullptr;
    const auto found = remarks.find(*pupil.id);
    return found == remarks.end() ? nullptr : &found->second;
}

void ReportState::readProgress()
{
    progress.clear();
    const SchoolClass* schoolClass = selectedClass();
    if (!schoolClass)
        return;
    ExamProgress::Exam exam;
    exam.className = schoolClass->name;
    if (closedExam) {
        exam.closedExamId = closedExam->id;
        exam.title = closedExam->title;
        exam.year = closedExam->year;
        exam.term = closedExam->term;
        // The class size of a closed exam is the stored one; it is not counted again from the
        // pupils.
        exam.classSize = closedExam->class_size;
    } else {
        exam.title = ExamTexts::effectiveTitle(*schoolClass, profile);
        exam.year = ExamTexts::effectiveYear(*schoolClass, profile);
        exam.term = schoolClass->exam_term;
        // Counts pupils by the same test as reportedPupils: totals of 250, 0 and 310 add 2.
        for (const StudentRecord& pupil : pupils)
            exam.classSize += pupil.total > 0 ? 1 : 0;
    }
    progress = ExamProgress::ofPupils(exam, pupils, subjects, marks);
}

const ExamProgress::Progress* ReportState::progressOf(const StudentRecord& pupil) const
{
    if (!pupil.id)
        return nullptr;
    const auto found = progress.find(*pupil.id);
    return found == progress.end() ? nullptr : &found->second;
}

const SchoolClass* ReportState::selectedClass() const
{
    // Both sides of the comparison below are optional, and two empty ones are equal. This return
    // keeps a class without an id from passing as the selected one.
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
    // A combined result comes first because a class can be selected beside it, and that class's
    // year would otherwise be used.
    if (combined)
        return combined->year;
    if (const SchoolClass* schoolClass = selectedClass())
        return ExamTexts::effectiveYear(*schoolClass, profile);
    return ExamTexts::profileYear(profile);
}

QString ReportState::examHeader() const
{
    if (combined)
        return combined->heading;
    if (closedExam)
        return ExamTexts::heading(*closedExam);
    return ExamTexts::heading(selectedClass(), profile);
}

bool ReportState::loadSitting(const ExamProgress::Sitting& sitting)
{
    if (sitting.examId != 0)
        return loadExam(sitting.examId);
    // The classes are read afresh from the store, since after loadExam the member holds only the
    // closed exam's one class.
    for (const SchoolClass& schoolClass : StructureStore::classes()) {
        if (schoolClass.name == sitting.className && schoolClass.id) {
            load(*schoolClass.id);
            // load falls back to the first class when the wanted one has gone in the meantime, so
            // the selection is compared to tell whether the right class was read.
            return selectedClassId == schoolClass.id;
        }
    }
    return false;
}

bool ReportState::loadExam(qint64 examId, bool withProgress)
{
    ReadTransaction read(RecordsFile::connection());
    const std::optional<ClosedExam> exam = ExamStore::exam(examId);
    if (!exam)
        return false;
    // The exam's rows are read into locals first and the members are set only afterwards, so a
    // read that throws here leaves the state as it was.
    SchoolProfile frozen;
    frozen.school_name = exam->school_name;
    frozen.address = exam->school_address;
    frozen.phone = exam->school_phone;
    frozen.exam_title = exam->title;
    // Title and year go into both the profile and the class, so a text that falls back from the
    // class to the profile still finds the exam's own.
    frozen.exam_year = exam->year;
    SchoolClass schoolClass;
    schoolClass.id = exam->class_id;
    schoolClass.name = exam->class_name;
    schoolClass.exam_title = exam->title;
    schoolClass.exam_year = exam->year;
    schoolClass.exam_term = exam->term;
    std::vector<StudentRecord> results = ExamStore::results(examId);
    std::vector<SchoolSubject> examSubjects = ExamStore::subjects(examId);
    std::vector<StudentMark> examMarks = ExamStore::marks(examId);
    profile = frozen;
    classes = {schoolClass};
    selectedClassId = exam->class_id;
    pupils = std::move(results);
    schoolPupilCount = int(pupils.size());
    subjects = std::move(examSubjects);
    marks = std::move(examMarks);
    closedExam = exam;
    combined.reset();
    progress.clear();
    // readRemarks below runs in either case. Both calls need closedExam set, which is why they
    // come after the members.
    if (withProgress)
        readProgress();
    readRemarks();
    return true;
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
    // The same test as in reportedPupils, without copying the records; the two must stay alike, as
    // callers ask this one before they print the other's pupils.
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
        // Written as a negation so that a NaN total is skipped too; "total <= 0" is false for NaN
        // and would let it through.
        if (!(pupil.total > 0) || !pupil.id)
            continue;
        // Each matching row is counted, so two rows for one pupil and subject add two, whereas
        // markFor settles on one of them.
        for (const StudentMark& mark : marks) {
            if (mark.student_id == *pupil.id && mark.subject_id == subjectId)
                countGrade(counts, mark.grade);
        }
    }
    return counts;
}

const StudentMark* ReportState::markFor(qint64 studentId, qint64 subjectId) const
{
    // The loop does not stop at a match, so a later row takes the place of an earlier one.
    const StudentMark* found = nullptr;
    for (const StudentMark& mark : marks) {
        if (mark.student_id == studentId && mark.subject_id == subjectId)
            found = &mark;
    }
    return found;
}

ResultsColumns::Change ReportState::changeOf(const StudentRecord& pupil) const
{
    ResultsColumns::Change change;
    // Set from the whole class, not from this pupil: a pupil without an earlier exam still needs a
    // blank cell to keep the row in line with the headings.
    change.column = hasChangeColumn();
    if (const ExamProgress::Progress* found = progressOf(pupil))
        change.tenths = found->averageChangeTenths;
    return change;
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

QString ReportState::resultName() const
{
    // The fileNamePart called here is the combined result's own method, not the function above.
    return combined ? className() + QLatin1Char('_') + combined->fileNamePart() : className();
}

QString ReportState::summaryFileName() const
{
    // The parts are joined before they are cleaned, so class "Std 4/B" with year "2025/26" gives
    // "Std_4_B_Results_2025_26.pdf".
    return fileNamePart(resultName() + QStringLiteral("_Results_") + classYear()) + QStringLiteral(".pdf");
}

QString ReportState::cardsFileName() const
{
    return fileNamePart(resultName() + QStringLiteral("_Report_Cards_") + classYear()) + QStringLiteral(".pdf");
}
