#pragma once

#include "models/closed_exam.h"
#include "models/printed_remarks.h"
#include "models/school_subject.h"
#include "models/student_mark.h"
#include "models/student_record.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

// Every statement on the closed exams (exams, exam_subjects, exam_results,
// exam_marks) and the closing of a class's current exam. What closing means (when it
// is refused, what the next exam is) is ExamService's; this class only copies and
// reads. Runs on the records file's connection; every failure throws DatabaseError.
// Writes of several statements run in one transaction (a savepoint inside the
// caller's), so a failure leaves nothing half done.
//
// A closed exam's rows are read back as the records the documents are made from:
// a subject as SchoolSubject (id: its exam_subjects id, class_id: the exam's
// class_id), a pupil's results as StudentRecord (id: the pupil's record id,
// class_name: the exam's class name), a mark as StudentMark (subject_id: the
// exam_subjects id).
class ExamStore {
public:
    // The closed exams of the class with this id, newest first.
    static std::vector<ClosedExam> examsOfClass(qint64 classId);
    // The id of the class's newest closed exam, 0 when it has closed none: one index
    // look-up (exams(class_id)), cheap enough for every save.
    static qint64 latestExamId(qint64 classId);
    // The other exams of this one's sitting (closed by the same close of every class),
    // by id; empty for an exam closed on its own.
    static std::vector<ClosedExam> closedWith(qint64 examId);
    // Every closed exam, oldest first.
    static std::vector<ClosedExam> all();
    static std::optional<ClosedExam> exam(qint64 examId);
    // The exam's subjects in printed order (order_index 1..n).
    static std::vector<SchoolSubject> subjects(qint64 examId);
    // The pupils the exam froze, ascending `no`.
    static std::vector<StudentRecord> results(qint64 examId);
    // The record id, total, average and overall grade of each pupil the exam froze, the
    // rest of each record left empty, read straight from the statement: what a mean over the
    // school's recent exams needs, at a fraction of the cost of whole records.
    static std::vector<StudentRecord> resultFigures(qint64 examId);
    // How many pupils the exam froze.
    static qint64 pupilCount(qint64 examId);
    // The remarks the exam's cards print, by pupil record id; pupils whose two
    // remarks are empty are left out.
    static std::map<qint64, PrintedRemarks> remarks(qint64 examId);
    // The exam's marks by pupil number, then subject order.
    static std::vector<StudentMark> marks(qint64 examId);

    // One pupil's results in one closed exam, with the exam's texts.
    struct PupilResult {
        qint64 examId = 0;
        qint64 studentId = 0;
        QString className;
        QString title;
        QString year;
        qint64 term = 0;
        qint64 classSize = 0;
        double total = 0;
        double average = 0;
        QString overallGrade;
        qint64 overallPosition = 0;
    };
    // Every closed exam result of these pupils (by record id) in an exam whose id is
    // below `beforeExamId` (every closed exam without one), ordered by pupil, then exam
    // id ascending. Reads through the exam_results(student_id) index, in slices of a
    // few hundred ids, so a class of any size costs a few statements.
    static std::vector<PupilResult> resultsOfPupils(const std::vector<qint64>& studentIds,
                                                    std::optional<qint64> beforeExamId);

    // The pupils carrying the class name, and how many of them have at least one mark
    // row in a subject of the class with this id.
    struct MarkedPupils {
        qint64 pupils = 0;
        qint64 withMarks = 0;
    };
    static MarkedPupils markedPupils(qint64 classId, const QString& className);

    // What the pupils carrying the class name hold in their current exam: how many
    // have a mark row in a subject of the class (id `classId`) or results (a total or
    // an overall grade), and how many have a typed remark.
    struct CurrentUse {
        qint64 marked = 0;
        qint64 remarked = 0;
    };
    static CurrentUse currentUse(qint64 classId, const QString& className);

    // Where each pupil a closed exam kept is now, ascending `no`: in the pupils (with
    // the class name carried now), among the former pupils (left at a promotion), or
    // neither (deleted).
    struct KeptPupil {
        qint64 studentId = 0;
        qint64 no = 0;
        QString name;                     // the name the exam kept, as "first middle surname"
        std::optional<QString> classNow;  // no value when not among the pupils
        bool former = false;
    };
    static std::vector<KeptPupil> keptPupils(qint64 examId);

    // Puts the closed exam's frozen rows back as the current exam of its pupils and
    // removes the exam: each kept pupil's marks (into the live subject each frozen
    // subject maps to in `subjectOf`: exam_subjects id -> subjects id), results
    // columns (total, average, overall grade and position) and typed remarks (a
    // remark that was the grade's default gets none, so it follows the grade again),
    // every value as frozen. The exam leaves its sitting (a sitting it named is named
    // by the first exam left in it). The caller has made sure the pupils have no marks,
    // results or remarks of their own and that every frozen subject maps. The class
    // row is not touched. One savepoint: all of it or nothing.
    static void reopen(qint64 examId, const std::map<qint64, qint64>& subjectOf);

    // Copies the current exam of the class (id `classId`, pupils carrying
    // `className`) into a new closed exam with the header's texts, dates, closing
    // time (now when '') and sitting (0: a sitting of its own, the new exam's id); its
    // id and class_size are set here, and these remarks of its pupils (by
    // record id, as their cards print them): the class's subjects in order, every
    // pupil of the class with a mark row in one of them or a stored total above 0, and
    // those pupils' marks in the class's subjects, every value as stored, and which of
    // their remarks were typed (a student_remarks value). The header's class exam
    // title and year and `reopenable` are written as given. Returns the new exam's id.
    // Changes no live row.
    static qint64 freeze(qint64 classId, const QString& className, const ClosedExam& header,
                         const std::map<qint64, PrintedRemarks>& remarks);
    // Removes every mark row and typed remark of the pupils carrying the class name
    // and resets their results to "marks never saved" (total 0, average 0, overall
    // grade '', position 0).
    static void clearCurrentExam(const QString& className);
};
