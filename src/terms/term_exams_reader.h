#pragma once

#include "models/printed_remarks.h"
#include "models/student_record.h"
#include "terms/counted_exam.h"

#include <QString>
#include <QtGlobal>
#include <map>
#include <optional>
#include <vector>

// The one place a term's exams are read from the records: a class's closed exams of
// that year and term, oldest first, then its current exam when it is of that term and
// some pupil has a mark in it (an exam just opened counts nothing yet). Every document
// of a term or a year result reads through here, so only this class knows how exams
// are stored.
//
// An exam's term is the one it was closed with (or the class's, for the current exam);
// an exam set with no term is placed in the year as the class ran it, by the school's
// calendar (CalendarService::termInYear). The year is compared as the exam's lists
// carry it.
//
// How much each exam counts is the school's calendar's: an exam matched with the
// exam its term plans (by title, as the calendar matches titles: CalendarService::
// placeOf) takes that planned exam's weight and short title; an exam the calendar does
// not plan has no weight, and ResultWeights counts it like the term's others. The
// calendar is read with the marks, so one call sees one moment of the records.
// Runs inside the caller's read transaction when there is one; throws DatabaseError.
class TermExamsReader {
public:
    // How the school's calendar makes the year's result: from one exam alone (the
    // counted exam marked `yearResult`, whose title is `examTitle`), or from the terms,
    // each term by its weight here (none: not set; a term the calendar does not
    // have is not in the map).
    struct YearRule {
        std::optional<QString> examTitle;
        std::map<qint64, std::optional<double>> termWeights;

        std::optional<double> weightOf(qint64 term) const
        {
            const auto found = termWeights.find(term);
            return found == termWeights.end() ? std::nullopt : found->second;
        }
    };
    static YearRule yearRule();

    // The years in which the class has an exam of a term (1 to 3), newest first (by
    // the order the exams were sat), each with those terms, ascending, and whether the
    // year has a result yet: always when it is made from the terms, once the class has
    // sat the exam the calendar names when it is made from that exam alone.
    struct YearTerms {
        QString year;
        std::vector<qint64> terms;
        bool hasYearResult = true;
    };
    static std::vector<YearTerms> yearsAndTerms(qint64 classId);

    // The terms (1 to 3) of the year in which the class has an exam, ascending.
    static std::vector<qint64> terms(qint64 classId, const QString& year);

    // Who an exam of the class reported and what its cards printed beside the marks:
    // its pupils (the class's pupils now for the current exam, else those it froze,
    // ascending `no`, carrying the class's name now), their remarks as the cards
    // print them, and the exam's closing and next opening dates ("YYYY-MM-DD", '').
    struct ExamPupils {
        std::vector<StudentRecord> pupils;
        std::map<qint64, PrintedRemarks> remarks;
        QString closingDate;
        QString openingDate;
    };
    // Those of one of the exams `exams` gave for the class (a term's last, whose pupils
    // get the term's results). Nothing when the class is gone.
    static ExamPupils pupilsOf(qint64 classId, const CountedExam& exam);

    // One exam of the year as a pupil's trend shows it: its title and term, and the
    // average it gave each pupil who sat it (a total above 0), by record id, as the
    // exam stored and printed it.
    struct SatAverages {
        QString title;
        qint64 term = 0;
        std::map<qint64, double> averages;
    };
    // The class's exams of the year in terms 1 to `lastTerm`, in the order sat, with
    // the averages of these pupils; their marks are not read.
    static std::vector<SatAverages> averages(qint64 classId, const QString& year, qint64 lastTerm,
                                             const std::vector<qint64>& pupils);

    // The class's exams of the year and term, in the order they were sat, each with
    // its subjects and marks as the exam holds them and its weight and short title as
    // the calendar plans them. Empty when the class is gone or sat none.
    static std::vector<CountedExam> exams(qint64 classId, const QString& year, qint64 term);
};
