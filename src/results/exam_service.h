#pragma once

#include "models/closed_exam.h"
#include "models/school_class.h"
#include "results/exam_texts.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the next exam is to be; a value left unset is the one offered in sequence
// (ExamTexts::nextAfter of the class's exam).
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

    // The next exam offered for the class: ExamTexts::nextAfter of its title and year
    // as its documents name them (the school's when the class has none) and its term.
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
        QStringList skipped;  // classes with no marks, in class order
    };
    // Closes the current exam of every class that has marks, each as closeExam does,
    // all in ONE write transaction; classes without marks are left as they are and
    // named in `skipped`. With no class to close, nothing is written. The exams closed
    // are one sitting of the school (ClosedExam::sitting: the first one's id) with one
    // closing time, whatever their titles.
    static Outcome closeAll(const NextChoice& next = {});

    // The class's closed exams, newest first.
    static std::vector<ClosedExam> closedExams(qint64 classId);
    // Every closed exam of the school, oldest first.
    static std::vector<ClosedExam> allClosedExams();
    static std::optional<ClosedExam> closedExam(qint64 examId);

    // The sentence a refusal to close a class without marks shows.
    static QString noMarksText(const QString& className);

private:
    // Closes one class inside the caller's transaction, into this sitting (0: one of
    // its own) at this closing time; no value when it has no marks.
    static std::optional<ClosedClass> closeInTransaction(const SchoolClass& schoolClass, const NextChoice& next,
                                                         qint64 sitting, const QString& closedAt);
};
