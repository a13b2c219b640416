#pragma once

#include "analysis/exam_analysis.h"

#include <QString>
#include <QStringList>
#include <vector>

// The tables of an exam analysis, defined once for the Analysis section, the PDF and
// the workbook (one sheet per table), so the three show the same rows and columns:
// Subjects (ranked by mean), Overall, Streams (Classes for the whole school), Subject
// means by stream (by class), Top ten, Most improved, Dropped most, Missing marks.
// Every cell is text as printed ("37.5", "−2.0", "-" for none); `numeric` says which
// columns a workbook writes as numbers (a "-" or '' cell stays text or empty).
class AnalysisTables {
public:
    struct Table {
        QString title;
        QStringList header;
        std::vector<QStringList> rows;
        std::vector<bool> numeric;
        std::vector<double> weights;  // column widths in proportion, for the PDF
        QString empty;                // what the table says with no rows ("No marks are missing.")
    };

    static std::vector<Table> of(const ExamAnalysis& analysis);

    // "Streams" for a class, "Classes" for the whole school.
    static QString groupsWord(const ExamAnalysis& analysis);
    // A title, heading or empty-table text as the window shows it: in the window's
    // language when it is one of these tables' own words (the documents print them
    // in English); a subject's or a grade's name as it is.
    static QString shown(const QString& text);
};
