#pragma once

#include "exams/exam_progress.h"
#include "models/school_subject.h"
#include "models/student_mark.h"
#include "models/student_record.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

// The figures a staff meeting reads after an exam, for one class (with each of its
// streams) or for the whole school (with each class), for a current exam or a closed
// one: both come in as the same ClassExam records, so both are worked out by this one
// code and every screen, document and workbook prints the same numbers.
//
// Who counts, stated once (footnotes() prints it on every document):
// - A pupil with marks is one with a mark row in a subject of the class's exam (a 0
//   that was typed is a mark, and so is ABS) or a stored total above 0. This is wider
//   than the documents' rule (a total above 0): a pupil who scored 0 in every paper,
//   or was ABS in every paper, is in the analysis though the class summary leaves the
//   pupil out. A pupil with no marks at all is in no mean and no grade count, only in
//   the "No mark" and missing-marks figures.
// - A subject's mean is over the marks in that subject of pupils with marks; a
//   paper marked ABS is left out of it (and counted under ABS).
// - The mean average is over the stored averages of pupils with marks, leaving out
//   pupils graded INC. (a missed paper counts 0 in their average); a pupil who scored
//   0 in every paper counts with 0.
// - A mark that is missing is a pupil of a class without a mark row in a subject in
//   which some other pupil of that class has one; ABS is a mark, not a missing one.
// - Change is against the class's previous closed exam (the same class); a pupil's
//   change is ExamProgress's change in average, the one the report card prints, for
//   pupils who sat both exams (marks and no INC. in each), whatever class the earlier
//   exam was sat in.
//
// Means are kept in tenths of a mark, rounded half away from zero, and their grade
// is Grading::gradeFor of the rounded mean, so a printed 40.95 → "41.0" is an "A"
// everywhere. Changes are differences of the rounded means, so they add up as printed.
// Ranks are standard competition ranks (1, 2, 2, 4) on values compared exactly.
class ExamAnalysis {
public:
    // One class's exam as it was read (ReportState's records): its subjects in order,
    // every pupil of it (a closed exam: the pupils it froze), their marks, and the
    // progress of each pupil who has an earlier exam.
    struct ClassExam {
        QString className;
        std::vector<SchoolSubject> subjects;
        std::vector<StudentRecord> pupils;
        std::vector<StudentMark> marks;
        std::map<qint64, ExamProgress::Progress> progress;
    };
    // A class's exam and the class's previous closed exam, when it has one.
    struct Sitting {
        ClassExam now;
        std::optional<ClassExam> previous;
        QString previousLabel;  // "OPENER EXAMINATION - Term 1 - 2026"; '' without
    };

    enum class Scope { Class, School };

    static constexpr int kGradeCount = 5;  // "A" to "E"
    static constexpr int kTopCount = 10;

    struct Pupil {
        qint64 id = 0;
        qint64 no = 0;
        QString name;  // full name, runs of spaces as one
        QString className;
        QString stream;
        double average = 0;
        QString grade;
        int rank = 0;             // within its list (competition ranking)
        qint64 changeTenths = 0;  // improved and dropped lists only
        QString previousAverage;  // improved and dropped lists only, one decimal
    };

    struct Subject {
        QString name;
        int sat = 0;                       // marks in the mean
        std::optional<qint64> meanTenths;  // none when no mark counts
        std::array<int, kGradeCount> grades{};
        int absent = 0;
        int noMark = 0;
        std::optional<double> best;
        QStringList bestBy;                  // every pupil with the best mark, in pupil-number order
        int rank = 0;                        // by mean among the subjects, 1 best; 0 without a mean
        std::optional<qint64> changeTenths;  // this mean minus the previous exam's

        QString meanText() const;   // "37.5"; "-" without a mean
        QString meanGrade() const;  // gradeFor of the rounded mean; "-" without one
        QString bestText() const;   // the best mark as cards print marks; "-" without
    };

    struct Overall {
        int pupils = 0;     // in the group
        int withMarks = 0;  // stored total above 0
        int inMean = 0;     // with marks and not INC.
        std::optional<qint64> meanTenths;
        std::array<int, kGradeCount + 1> grades{};  // "A" to "E", then "INC."
        std::optional<qint64> changeTenths;

        QString meanText() const;
        QString meanGrade() const;
        int noMarks() const { return pupils - withMarks; }
    };

    // A class, a stream, or the school: its overall figures and one entry per subject
    // of the analysis (a subject the group's classes do not have stays empty).
    struct Group {
        QString name;
        Overall overall;
        std::vector<Subject> subjects;
    };

    struct Missing {
        QString subject;
        std::vector<Pupil> pupils;  // by class, then pupil number
    };

    // The mean of a recent exam, for the trend chart.
    struct TrendPoint {
        QString shortTitle;  // "Opener T1"
        QString label;       // "OPENER EXAMINATION - Term 1 - 2026"
        qint64 meanTenths = 0;
    };

    Scope scope = Scope::Class;
    QString title;  // the class's name, or "Whole School"
    // The heading documents print, filled by whoever read the exam: the school's name,
    // address and telephone (a closed exam's as frozen with it) and the exam's heading.
    QString schoolName;
    QString schoolAddress;
    QString schoolPhone;
    QString examHeading;
    Group whole;
    // A class's streams (by name, "No stream" for pupils without one, in name order),
    // or the school's classes (in the order given).
    std::vector<Group> groups;
    // The three ranked lists keep every pupil ranked kTopCount or better, so a list
    // is longer than ten when pupils tie for tenth place: three tied after nine others
    // read "1 … 9, 10, 10, 10" (twelve pupils), and a tie across the tenth place keeps
    // the tied rank ("… 8, 9, 9, 9": eleven pupils, and no one ranked 12). Tied pupils
    // stand in pupil-number order.
    std::vector<Pupil> topTen;  // by average, the best first
    bool hasPrevious = false;
    QString previousLabel;
    std::vector<Pupil> improved;    // change above 0, the biggest rise first
    std::vector<Pupil> dropped;     // change below 0, biggest fall first
    std::vector<Missing> missing;   // in subject order
    std::vector<TrendPoint> trend;  // oldest first, up to and including this exam

    // The subjects ranked by mean: indexes into whole.subjects, best first, ties in
    // subject order, subjects without a mean last.
    std::vector<size_t> subjectsByMean() const;
    int missingCount() const;

    // The figures of a class (Scope::Class, one sitting; the groups are its streams)
    // or of the school (Scope::School, every class's sitting; the groups are the
    // classes). Subjects are matched across classes and with the previous exam by
    // name (SchoolNames::same), in the order first met.
    static ExamAnalysis of(Scope scope, const QString& title, const std::vector<Sitting>& sittings);

    // How many marks are missing (as `missing` lists them) in these class exams,
    // without working out the rest: what the dashboard shows.
    static int missingMarkCount(const std::vector<ClassExam>& exams);

    // The mean average of these pupils as defined above, their mark rows unread: a
    // pupil has marks when its total is above 0 or it has an overall grade (a save
    // gives one; a closed exam keeps only pupils with marks). None when no pupil counts.
    static std::optional<qint64> meanAverageTenths(const std::vector<StudentRecord>& pupils);

    static const QStringList& gradeLetters();  // "A" to "E"
    // A mean in tenths as printed: "37.5".
    static QString tenthsText(qint64 tenths);
    // The definitions above as short footnotes, each one sentence.
    static QStringList footnotes();
    static inline const QString kWholeSchool = QStringLiteral("Whole School");
    static inline const QString kNoStream = QStringLiteral("No stream");
};
