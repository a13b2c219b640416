#pragma once

#include "models/school_profile.h"
#include "models/school_subject.h"
#include "models/student_mark.h"
#include "models/student_record.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

// A pupil's progress from exam to exam, read from the closed exams.
//
// The previous exam of a pupil for an exam E is the pupil's latest closed exam (by
// exam id: ids only grow) before E; for a class's current exam, the pupil's latest
// closed exam. The class it was sat in does not matter: exams are linked by the
// pupil's record id, which promotion keeps, so Standard V's last exam comes before
// Standard VI's opener. Because only exams before E count, the progress a closed
// exam shows is the progress it showed while it was current.
//
// Only exams the pupil sat count: an exam in which the pupil had no card (a stored
// total of 0: every paper missed, or no mark at all) is no previous exam, has no
// position and no point in a trend; the previous exam is then the latest before it
// that the pupil did sit, and the card names it.
//
// Subjects are matched with the previous exam's by name (SchoolNames::same: case and
// runs of spaces ignored); a subject the previous exam did not have, or in which the
// pupil had no mark row, has no previous mark. A paper missed (ABS) in either exam
// has no change. Changes are worked in tenths of a mark (Grading::tenths), as totals
// are, so 37.5 after 34.0 is exactly +3.5.
class ExamProgress {
public:
    // One exam as a pupil sat it.
    struct Sitting {
        qint64 examId = 0;  // 0: a class's current exam
        QString className;
        QString title;
        QString year;
        qint64 term = 0;  // 0 none, 1 to 3
        double total = 0;
        double average = 0;
        QString grade;
        qint64 position = 0;   // 0: not ranked
        qint64 classSize = 0;  // pupils the exam reported (total above 0)

        // True when the exam printed the pupil a card (a stored total above 0).
        bool hasCard() const { return total > 0; }

        // ExamTexts::shortTitle(title, term): the words a chart prints under the exam's point.
        QString shortTitle() const;
        // "12 of 40"; "-" for a position of 0, or one past the class size (a pupil
        // without a card ranks after every pupil who had one: "40 of 39" means none).
        QString positionText() const;
        // Title, term and year as ExamTexts::label joins them: "OPENER EXAMINATION - Term 1 - 2026".
        QString label() const;
    };

    // One subject of the exam compared with the previous exam.
    struct SubjectChange {
        // The previous mark as a card prints marks ("37.5", "40", "ABS"); '' when the
        // previous exam had no such subject or no mark row of the pupil in it.
        QString previousText;
        // This mark minus the previous, in tenths; none when either is missing or
        // either paper was missed (ABS).
        std::optional<qint64> changeTenths;
    };

    struct Progress {
        Sitting previous;
        std::map<qint64, SubjectChange> subjects;  // by this exam's subject id
        // The TOTAL row's previous figure and change, the sums of the columns above
        // them: the previous marks of this exam's subjects that the pupil sat then
        // (no value when there is none), and the changes of the subjects sat in both
        // (no value when there is none). A subject only one of the exams has, or a
        // paper missed, counts in neither, so the change compares like with like.
        std::optional<qint64> previousTotalTenths;
        std::optional<qint64> totalChangeTenths;
        // This average minus the previous; no value when either average counts a
        // missed paper (an ABS mark row of the pupil in that exam) as 0.
        std::optional<qint64> averageChangeTenths;
        // Places moved up since the previous exam (previous position minus this one);
        // none when either position is 0 (not ranked).
        std::optional<qint64> positionChange;
        // The last six exams the pupil sat up to and including this one, oldest first.
        std::vector<Sitting> trend;
    };

    // The exam whose progress is asked for.
    struct Exam {
        std::optional<qint64> closedExamId;  // none: the class's current exam
        QString className;
        QString title;  // as its lists name it (ExamTexts::effectiveTitle for a current exam)
        QString year;
        qint64 term = 0;
        qint64 classSize = 0;
    };

    static constexpr size_t kTrendLength = 6;

    // The progress of every pupil given (those with an id and a stored total above
    // 0) who sat an earlier exam, by record id; the others are absent. `subjects` and
    // `marks` are this exam's (StudentMark::subject_id naming a subject of
    // `subjects`). Reads the store in a few statements for the whole class: the
    // pupils' closed results in slices of 400, then the subjects and marks of each
    // distinct previous exam once. Holds a read transaction (or runs inside the
    // caller's). Throws DatabaseError.
    // `known` gives exams the caller has read already (ExamStore::subjects and
    // ExamStore::marks of the exam, by its id), which are then not read again.
    struct KnownExam {
        const std::vector<SchoolSubject>* subjects = nullptr;
        const std::vector<StudentMark>* marks = nullptr;
    };
    static std::map<qint64, Progress> ofPupils(const Exam& exam, const std::vector<StudentRecord>& pupils,
                                               const std::vector<SchoolSubject>& subjects,
                                               const std::vector<StudentMark>& marks,
                                               const std::map<qint64, KnownExam>& known = {});

    // Every exam of one pupil, newest first: the current exam of the pupil's class
    // when the pupil has marks in it (a stored total above 0), then the closed exams
    // by descending id, those without a card too (every paper missed: no position).
    // A former pupil has closed exams only. Throws DatabaseError.
    struct PupilHistory {
        bool found = false;  // false: no pupil and no former pupil has this id
        bool former = false;
        qint64 no = 0;
        QString name;
        QString sex;
        QString className;  // the class now, or the one a former pupil left from
        QString stream;
        QString leftAt;  // a former pupil's leaving time (local ISO-8601), else ''
        std::vector<Sitting> exams;
        std::optional<SchoolProfile> school;  // the profile now, for a transcript's heading
    };
    static PupilHistory history(qint64 studentId);

    // A change as cards print it: "+3.5", "0.0", and a real minus sign (U+2212) for
    // a fall: "−2.0".
    static QString changeText(qint64 tenths);
    // Places moved: "up 3", "down 2", "same".
    static QString placesText(qint64 places);
};
