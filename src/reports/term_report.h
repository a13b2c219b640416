#pragma once

#include "reports/report_state.h"
#include "terms/term_exams_reader.h"

#include <QString>
#include <QtGlobal>
#include <map>
#include <optional>
#include <vector>

// A class's term result or year result read into a report state, so the cards, the
// class summary, the spreadsheet and the analysis take it as they take an exam: the
// subjects, marks, totals, averages, grades and positions are the result's
// (TermResults), made afresh from the exams each time and never stored.
//
// Each reads in one read transaction (one moment of the records): the class, the
// school's profile now, the school's calendar (the weights), the exams of the term
// (TermExamsReader) or of every term of the year, and the pupils, remarks and dates of
// the last of those exams (the class's pupils now when that is the current exam, else
// the pupils it froze). Those pupils are the ones given results; a pupil who sat none
// of the exams has none, and no card. The state's `combined` holds each exam's own
// figures beside the result and each pupil's averages across the year.
//
// None when the class is gone or has no exam in that term (year). Throws DatabaseError,
// and WeightsRefusal when the weights cannot make a result.
class TermReport {
public:
    // The term from its exams, each weighted as the calendar plans it.
    static std::optional<ReportState> ofTerm(qint64 classId, const QString& year, qint64 term);
    // The year as the calendar makes it: from the one exam it names as the year's
    // result (the class's last sitting of it that year; none until the class has sat
    // it), or else from the terms in order, each weighted by the calendar's term
    // weight. The state's `combined->basis` says which.
    static std::optional<ReportState> ofYear(qint64 classId, const QString& year);

    // Every class's result of the term (or, without a term, of the year), in class
    // order, or only the class named `onlyClass` (its stored name), all in one read
    // transaction. A class without an exam in it has a state without pupils, which
    // the documents leave out as a class without marks.
    static std::vector<ReportState> ofSchool(const QString& year, std::optional<qint64> term,
                                             const std::optional<QString>& onlyClass = std::nullopt);

    // The heading of a term's result, "TERM 2 RESULT - 2026", and of a year's, "YEAR RESULT - 2026".
    static QString termHeading(qint64 term, const QString& year);
    static QString yearHeading(const QString& year);
};
