#pragma once

#include "reports/trend_chart.h"

#include <QString>
#include <QtGlobal>
#include <cmath>
#include <map>
#include <vector>

// A term's or a year's result as the documents print it beside what it is made of:
// the exams of the term (or the terms of the year) side by side, each with its share
// of the result, and for each pupil that exam's own figures, what was missed and the
// averages across the year. The result itself (marks, grades, totals, positions) is
// held by the report state as an exam's are, so every document prints it the same.
struct CombinedResult {
    enum class Kind { Term, Year };
    // One exam of the term, or one term of the year, as it counts.
    struct Column {
        QString title;       // "MID-TERM EXAMINATION", "Term 1"
        QString shortTitle;  // the card's column heading: "Mid-term", "Term 1"
        double weight = 1;   // ResultWeights::effective
    };
    // One pupil's figures in each column, in column order: the marks by subject in
    // the report state's subject order ("37.5", "ABS", "-" where the column has no
    // such subject or the pupil has no mark), the total and average ("-": not sat).
    struct PupilColumns {
        std::vector<std::vector<QString>> marks;  // [subject][column]
        std::vector<QString> totals;
        std::vector<QString> averages;
        // "Science in Mid-term; Mathematics and English in Opener and End", subjects
        // missed in the same exams together; '' when nothing was missed.
        QString missed;
        // The pupil's average in each exam of the year sat up to this result, oldest first.
        std::vector<TrendChart::Point> trend;
    };

    Kind kind = Kind::Term;
    qint64 term = 0;  // a term's result: its term (1 to 3)
    QString year;
    QString heading;  // "TERM 1 RESULT - 2026", "YEAR RESULT - 2026"
    // How a year's result is made, as its card says it: "The year's result is the
    // ANNUAL EXAMINATION's (Term 2)." or "The year's result weighs its terms: Term 1
    // 40%, Term 2 60%."; '' for a term's result, whose heading shows its weights.
    QString basis;
    std::vector<Column> columns;
    std::map<qint64, PupilColumns> pupils;  // by record id, the pupils with a result

    // The heading of the result's own column: "TERM" or "YEAR".
    QString resultTitle() const { return kind == Kind::Term ? QStringLiteral("TERM") : QStringLiteral("YEAR"); }
    // A column's share of the result as a percentage with at most one decimal: "40%", "33.3%".
    QString shareText(size_t column) const
    {
        double sum = 0;
        for (const Column& each : columns)
            sum += each.weight;
        if (column >= columns.size() || !(sum > 0))
            return {};
        const double share = std::round(columns[column].weight / sum * 1000.0) / 10.0;
        return QString::number(share, 'f', share == std::round(share) ? 0 : 1) + QLatin1Char('%');
    }
    // "Term_1" or "Year", the part a document's file name carries.
    QString fileNamePart() const
    {
        return kind == Kind::Term ? QStringLiteral("Term_") + QString::number(term) : QStringLiteral("Year");
    }
    // The pupil's figures, or nullptr without a result.
    const PupilColumns* of(qint64 studentId) const
    {
        const auto found = pupils.find(studentId);
        return found == pupils.end() ? nullptr : &found->second;
    }
};
