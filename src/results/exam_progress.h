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
// Subjects are matched with the previous exam's by name (SchoolNames::same: case and
// runs of spaces ignored); a subject the previous exam did not have, or in which the
// pupil had no mark row, has no previous mark. Changes are worked in tenths of a mark
// (Grading::tenths), as totals are, so 37.5 after 34.0 is exactly +3.5.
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

        // ExamTexts::shortTitle(title, term): the words a chart prints under the exam's point.
        QString shortTitle() const;
        // "12 of 40"; "-" for a position of 0.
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
        qint64 averageChangeTenths = 0;            // this average minus the previous
        // Places moved up since the previous exam (previous position minus this one);
        // none when either position is 0 (not ranked).
        std::optional<qint64> positionChange;
        // The averages of the last six exams up to and including this one, oldest first.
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
    // 0) who has an earlier exam, by record id; the others are absent. `subjects` and
    // `marks` are this exam's (StudentMark::subject_id naming a subject of
    // `subjects`). Reads the store in a few statements for the whole class: the
    // pupils' closed results in slices of 400, then the subjects and marks of each
    // distinct previous exam once. Holds a read transaction (or runs inside the
    // caller's). Throws DatabaseError.
    static std::map<qint64, Progress> ofPupils(const Exam& exam, const std::vector<StudentRecord>& pupils,
                                               const std::vector<SchoolSubject>& subjects,
                                               const std::vector<StudentMark>& marks);

    // Every exam of one pupil, newest first: the current exam of the pupil's class
    // when the pupil has marks in it (a stored total above 0), then the closed exams
    // by descending id. A former pupil has closed exams only. Throws DatabaseError.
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
