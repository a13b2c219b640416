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
    // Every closed exam, oldest first.
    static std::vector<ClosedExam> all();
    static std::optional<ClosedExam> exam(qint64 examId);
    // The exam's subjects in printed order (order_index 1..n).
    static std::vector<SchoolSubject> subjects(qint64 examId);
    // The pupils the exam froze, ascending `no`.
    static std::vector<StudentRecord> results(qint64 examId);
    // The total, average and overall grade of each pupil the exam froze, the rest of
    // each record left empty, read straight from the statement: what a mean over the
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

    // Copies the current exam of the class (id `classId`, pupils carrying
    // `className`) into a new closed exam with the header's texts, dates, closing
    // time (now when '') and sitting (0: a sitting of its own, the new exam's id); its
    // id and class_size are set here, and these remarks of its pupils (by
    // record id, as their cards print them): the class's subjects in order, every
    // pupil of the class with a mark row in one of them or a stored total above 0, and
    // those pupils' marks in the class's subjects, every value as stored. Returns the
    // new exam's id. Changes no live row.
    static qint64 freeze(qint64 classId, const QString& className, const ClosedExam& header,
                         const std::map<qint64, PrintedRemarks>& remarks);
    // Removes every mark row and typed remark of the pupils carrying the class name
    // and resets their results to "marks never saved" (total 0, average 0, overall
    // grade '', position 0).
    static void clearCurrentExam(const QString& className);
};
