#pragma once

#include "calendar/exam_texts.h"
#include "models/closed_exam.h"
#include "models/school_calendar.h"
#include "models/school_class.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the next exam is to be; a value left unset is the one the school's calendar
// plans next (CalendarService::nextAfter of the class's exam).
struct ExamCloseChoice {
    std::optional<QString> title;
    std::optional<QString> year;
    std::optional<qint64> term;  // 0 none, 1 to 3
    // This exam's closing date and next term's opening date as typed (ExamDates::read:
    // "03/04/2026", '' for none); unset: the class's own. Every class closed gets them.
    std::optional<QString> closingDate{};
    std::optional<QString> openingDate{};
    // The next exam's dates as typed; unset: none yet.
    std::optional<QString> nextClosingDate{};
    std::optional<QString> nextOpeningDate{};
};

// A class's exams: the current one (the live marks, with the class's exam title, year,
// term and dates) and the closed ones, kept as they stood. Closing freezes the class's
// results exactly as stored (see ExamStore::freeze), its pupils' remarks as their
// cards print them (RemarkService) and its closing and opening dates; it empties the
// class's marks and typed remarks, resets its pupils' results to "marks never saved"
// and makes the next exam the class's current one; pupils, streams and subjects stay.
// Every function throws DatabaseError with nothing changed.
class ExamService {
public:
    // What the next exam is to be, and this exam's dates (ExamCloseChoice).
    using NextChoice = ExamCloseChoice;

    // The next exam offered for the class: CalendarService::nextAfter in the school's
    // calendar of its title and year as its documents name them (the school's when the
    // class has none) and its term; a class whose exam has no term is placed in the
    // school's year by its closed exams (CalendarService::termInYear), so the end of
    // the year's last term offers the next year's first exam, term 1. A title the
    // calendar does not plan is offered as ExamTexts::nextAfter offers it.
    static ExamTexts::Next suggestedNext(const SchoolClass& schoolClass);

    // The class's pupils and how many of them have no mark at all yet.
    struct Readiness {
        qint64 pupils = 0;
        qint64 withoutMarks = 0;
    };
    static Readiness readiness(qint64 classId);

    // Closes the class's current exam in ONE write transaction (everything read
    // inside it), as a sitting of its own. Throws ExamRefusal, writing nothing, when the class is gone or no
    // pupil of it has a mark row ("Standard VII has no marks to close: ..."). A term
    // outside 0..3, a date that cannot be read, or an opening date before the
    // closing date of the same exam (ExamDates) throws ExamRefusal too. Returns the
    // closed exam's id.
    static qint64 closeExam(qint64 classId, const NextChoice& next = {});

    struct ClosedClass {
        QString className;
        qint64 examId = 0;
        qint64 pupils = 0;  // pupils the exam kept
    };
    struct Outcome {
        std::vector<ClosedClass> closed;  // in class order
        QStringList skipped;              // classes with no marks, in class order
    };
    // Closes the current exam of every class that has marks, each as closeExam does,
    // all in ONE write transaction; classes without marks are left as they are and
    // named in `skipped`. With no class to close, nothing is written. The exams closed
    // are one sitting of the school (ClosedExam::sitting: the first one's id) with one
    // closing time, whatever their titles.
    static Outcome closeAll(const NextChoice& next = {});

    // ---- Reopening ----------------------------------------------------------------
    // A class's newest closed exam can be made its current exam again while the exam
    // that followed it has nothing in it: the frozen marks, results columns and
    // positions, and the remarks (typed ones typed, defaults following the grade)
    // become the pupils' current ones, the class takes back the exam's title, year,
    // term and dates (its own title and year as it held them, '' where it followed the
    // school's), and the closed exam is removed. Refused, with the reason, when:
    //  - the class is gone, or the exam is not the class's newest closed exam;
    //  - the exam was closed before KALVO kept what a reopening puts back;
    //  - a pupil of the class has a mark, results or a typed remark in the current exam;
    //  - the class's subjects are no longer those the exam kept (names and maxima, in
    //    order): the marks would land in other subjects;
    //  - a pupil the exam kept is no longer in the class (promoted or moved, left
    //    school, deleted): his marks cannot be put back where they were.
    // A pupil who joined the class after the close is no reason to refuse: he keeps
    // no marks in the reopened exam, as he had none in it. Positions are those the
    // exam froze; the class is ranked again, which gives the same positions and places
    // a pupil who joined after the pupils with marks.

    // What reopening an exam would do, or why it cannot.
    struct Reopening {
        ClosedExam exam;
        QString className;       // the class's name now ('' when it is gone)
        QString currentHeading;  // the heading of the class's current exam, set aside
        // Pupils of the class now whom the exam did not keep (they had no marks in it,
        // or joined the class after the close): they have no marks in it once reopened.
        qint64 withoutMarks = 0;
        QString refusal;  // '' when it can be reopened
    };
    // For the class's newest closed exam; no value when the class has closed none.
    static std::optional<Reopening> reopeningOfClass(qint64 classId);
    // For this closed exam; no value when there is no exam with this id.
    static std::optional<Reopening> reopeningOf(qint64 examId);
    // The other classes' exams closed together with this one (its sitting: every
    // class's at once), by id; empty for an exam closed on its own.
    static std::vector<ClosedExam> closedTogetherWith(qint64 examId);
    // The school's newest closed exam (the largest id); no value when none is closed.
    static std::optional<qint64> latestClosedExam();

    // Reopens this exam in ONE write transaction, everything checked inside it; with
    // `withOthers`, the exams closed together with it too, all of them or none. Throws
    // ExamRefusal with every reason (one sentence per class refused), writing nothing.
    // Returns what was reopened, in class order.
    struct ReopenedClass {
        QString className;
        qint64 examId = 0;
        qint64 pupils = 0;        // pupils whose results came back
        qint64 withoutMarks = 0;  // pupils of the class without marks in it (Reopening)
    };
    static std::vector<ReopenedClass> reopenExam(qint64 examId, bool withOthers = false);

    // The class's closed exams, newest first.
    static std::vector<ClosedExam> closedExams(qint64 classId);
    // Every closed exam of the school, oldest first.
    static std::vector<ClosedExam> allClosedExams();
    static std::optional<ClosedExam> closedExam(qint64 examId);

    // Every exam of the whole school, closed and open, oldest first (SchoolExam): each
    // close of every class at once closes the school's open exam as that sitting and
    // opens the next one (the calendar's next exam, or the one chosen), and reopening
    // every class of a sitting opens it again and sets the next one aside.
    static std::vector<SchoolExam> schoolExams();

    // The sentence a refusal to close a class without marks shows.
    static QString noMarksText(const QString& className);

private:
    // Closes one class inside the caller's transaction, into this sitting (0: one of
    // its own) at this closing time; no value when it has no marks.
    static std::optional<ClosedClass> closeInTransaction(const SchoolClass& schoolClass, const NextChoice& next,
                                                         qint64 sitting, const QString& closedAt);
    // The next exam offered after this title, year and term of the class.
    static ExamTexts::Next offeredAfter(qint64 classId, const QString& title, const QString& year, qint64 term);
    // Inside closeAll's transaction: the school's open exam closes as this sitting
    // (with the texts of its first exam) and the next opens as the first class closed
    // now has it.
    static void closeSchoolExam(qint64 sitting, qint64 firstClassId, const QString& closedAt);
    // Inside reopenExam's transaction, after `exam` was reopened: the school exam of its
    // sitting follows (`others`: the exams of the sitting still closed).
    static void reopenSchoolExam(const ClosedExam& exam, const std::vector<ClosedExam>& others);
    // What reopening the exam would do, read inside the caller's transaction.
    static Reopening reopeningIn(const ClosedExam& exam);
};
