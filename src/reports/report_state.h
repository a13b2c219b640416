#pragma once

#include "exams/exam_progress.h"
#include "models/closed_exam.h"
#include "models/printed_remarks.h"
#include "models/school_class.h"
#include "models/school_profile.h"
#include "models/school_subject.h"
#include "models/student_mark.h"
#include "models/student_record.h"
#include "reports/combined_result.h"
#include "reports/results_columns.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

// What the report screen, the two documents and the export tool work from: the
// profile, the classes, the chosen class's pupils, subjects and marks, and the texts
// derived from them. It only reads the record store; every grade, total and position
// is shown as stored.
class ReportState {
public:
    // The grade texts the summaries count, in print order. Compared exactly: any
    // other grade (the empty text included) is counted in no category.
    static const QStringList& gradeCategories();

    // Reads the state afresh. Steps, each after the one before: profile, classes,
    // every pupil; with no `classId` the class selected before is kept, and with none
    // selected, or one no class has the id of (deleted since), the first class
    // (lowest order_index) is chosen; then that class's subjects, its pupils (class_name equal to the class's name,
    // case-sensitive, in ascending `no` order) and its marks. All steps read in one
    // read transaction, so totals and marks come from the same saves. With no
    // classes at all, pupils stay every pupil of the school and subjects and marks
    // stay empty.
    // Throws DatabaseError at the failing step; what was read before it is kept.
    void load(std::optional<qint64> classId = std::nullopt);
    // Reads the closed exam with this id instead, in one read transaction: the
    // profile holds the school's name, address and phone frozen with it and its title
    // and year; `classes` holds one class (id: the exam's class_id, with the frozen
    // name, title, year and term), which is selected; pupils, subjects and marks are
    // the frozen rows (see ExamStore), so every document prints what it printed
    // before the exam closed. schoolPupilCount is the exam's pupil count. Returns
    // false, leaving the state as it was, when there is no exam with this id.
    // Without `withProgress`, `progress` stays empty (an exam read only as the one
    // another is compared with). Throws DatabaseError.
    bool loadExam(qint64 examId, bool withProgress = true);
    // Reads the exam a pupil sat (ExamProgress::Sitting): the closed exam by its id, or
    // for a current exam (id 0) the class of that name as load does. False, leaving
    // the state as it was, when that exam or class is gone. Throws DatabaseError.
    bool loadSitting(const ExamProgress::Sitting& sitting);
    // The closed exam the state was read from by loadExam; none after load.
    std::optional<ClosedExam> closedExam;
    // A state holding a term's or a year's result (TermReport) in place of an exam's:
    // its subjects, marks and pupils' figures are the result's, and this holds what
    // the cards print beside them. None for an exam.
    std::optional<CombinedResult> combined;

    std::optional<SchoolProfile> profile;
    std::vector<SchoolClass> classes;  // ascending order_index
    std::optional<qint64> selectedClassId;
    std::vector<StudentRecord> pupils;  // after a load with a class: that class's pupils
    std::vector<SchoolSubject> subjects;
    std::vector<StudentMark> marks;  // as MarksStore::classMarks returns them
    int schoolPupilCount = 0;        // pupils of every class, as read by the last load
    // Each reported pupil's progress since the pupil's previous exam (ExamProgress),
    // by record id; pupils without an earlier exam are absent. Read by load and
    // loadExam in their read transaction; a closed exam's counts only exams before it,
    // so it shows what it showed while it was current.
    std::map<qint64, ExamProgress::Progress> progress;

    // The remarks each pupil's card prints, by record id; pupils with neither remark
    // are absent. The current exam's are RemarkService's (typed, else the default of
    // the pupil's grade); a closed exam's as it froze them.
    std::map<qint64, PrintedRemarks> remarks;
    // The exam's closing date and the next term's opening date: "YYYY-MM-DD", '' when
    // not set (the class's for the current exam, the exam's for a closed one).
    QString closingDate;
    QString openingDate;
    // The pupil's remarks, or nullptr when the card prints none.
    const PrintedRemarks* remarksOf(const StudentRecord& pupil) const;
    // Reads `remarks`, `closingDate` and `openingDate` for the state's class and exam
    // as it stands (pupils read). Throws DatabaseError. load and loadExam call it; a
    // state filled by hand (SchoolExport) calls it inside its own read transaction.
    void readRemarks();

    // The pupil's progress, or nullptr without an earlier exam.
    const ExamProgress::Progress* progressOf(const StudentRecord& pupil) const;
    // Whether the results table has the Change column: some pupil has an earlier exam.
    bool hasChangeColumn() const { return !progress.empty(); }
    // The pupil's Change cell for ResultsColumns' rows.
    ResultsColumns::Change changeOf(const StudentRecord& pupil) const;
    // Reads `progress` for the state's class and exam as it stands (pupils, subjects
    // and marks read). Throws DatabaseError. load and loadExam call it; a state
    // filled by hand (SchoolExport) calls it inside its own read transaction.
    void readProgress();

    // The selected class's name; '' when none is selected or no class has that id.
    QString className() const;
    // The class's own exam_year when not empty, else the profile's (even when
    // empty), else "2026" without a profile; a term's or year's result's own year.
    QString classYear() const;
    // The examination heading: a closed exam's as it printed it; otherwise
    // ExamTexts::heading of the selected class ("MID-TERM EXAMINATION - Term 2 -
    // 2026"; the profile's title and year when the class has neither); a term's or
    // year's result's heading ("TERM 1 RESULT - 2026").
    QString examHeader() const;

    // The pupils whose stored total is above 0 (NaN is not), in pupil-list order.
    std::vector<StudentRecord> reportedPupils() const;
    bool hasReportedPupils() const;

    // Reported pupils per overall grade, one entry per category in category order.
    QList<QPair<QString, int>> overallGradeCounts() const;
    // Mark rows of reported pupils for the subject, counted per category.
    QList<QPair<QString, int>> subjectGradeCounts(qint64 subjectId) const;

    // The pupil's mark for the subject; when several rows match, the last one in
    // mark-list order. nullptr when the pupil has no row for the subject.
    const StudentMark* markFor(qint64 studentId, qint64 subjectId) const;

    // className, "_Results_", classYear and ".pdf", with every space and every path
    // separator ("/", "\\") in the class name and year replaced by "_"; a term's or
    // year's result has "_Term_1" or "_Year" after the class name.
    QString summaryFileName() const;
    // The same with "_Report_Cards_" in place of "_Results_".
    QString cardsFileName() const;

private:
    const SchoolClass* selectedClass() const;
    // The class's name, with the term or year of a combined result.
    QString resultName() const;
};
