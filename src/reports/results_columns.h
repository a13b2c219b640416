#pragma once

#include "models/school_subject.h"
#include "models/student_mark.h"
#include "models/student_record.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The one definition of a class's results table, which the class summary PDF, the
// report screen's preview, the spreadsheet export and the marks import all read, so
// they can never disagree on what the columns are: No, Name, Sex, Stream, then each
// subject's mark, grade and position, then Total, Average, Grade and Position, and,
// for a class in which a pupil has an earlier exam, Change: the pupil's average
// minus the previous exam's (ExamProgress), blank for a pupil without one or when
// either average counts a missed paper.
//
// Each column carries its heading in both forms in use: the spreadsheet's ("No",
// "Mathematics Grade", "Average") and the printed one of the PDF and the preview
// ("NO.", the subject's name over its three columns, "AVG", with "Mks", "Grd" and
// "Pos" below a subject in the PDF's second heading row). A pupil's cells come in two
// forms too: printed (marks with at most one decimal, totals and averages with one)
// and for a spreadsheet (numbers as short as they are exact, the average with one
// decimal; the name with runs of spaces as one). Both show an absent paper as "ABS"
// with "-" for its position, as the report card does and an import reads back.
// The Change cell of a results row: whether the table has the column, and the
// pupil's change in average in tenths (none: the cell is blank).
struct ResultsChange {
    bool column = false;
    std::optional<qint64> tenths;
};

class ResultsColumns {
public:
    enum class Field {
        Number,
        Name,
        Sex,
        Stream,
        Mark,          // a subject's mark
        MarkGrade,     // a subject's grade
        MarkPosition,  // a subject's position
        Total,
        Average,
        Grade,
        Position,
        AverageChange  // the change in average since the previous exam
    };

    struct Column {
        Field field = Field::Number;
        std::optional<size_t> subject;  // the subject's index for Mark, MarkGrade, MarkPosition
        QString sheetHeading;           // "No", "Mathematics", "Mathematics Grade", "Total"
        QString printedHeading;         // "NO.", "Mathematics" on a subject's mark column, '' on its other two
        QString printedSubheading;      // "Mks", "Grd", "Pos" under a subject; '' elsewhere
        bool numberInSheet = false;     // written as a number in a workbook
        bool isSubject() const { return subject.has_value(); }
    };

    // The columns for the class's subjects, in order; the Change column last when
    // `withChange` ("Change" in a sheet, "CHG" printed).
    static std::vector<Column> columns(const std::vector<SchoolSubject>& subjects, bool withChange = false);

    // The pupil's mark in a subject, or nullptr when it has none; asked once per subject.
    using MarkOf = std::function<const StudentMark*(const SchoolSubject& subject)>;
    using Change = ResultsChange;
    // One pupil's cells in column order, as printed / as a spreadsheet holds them. A
    // subject without a mark leaves its three cells empty. A change is printed as
    // ExamProgress::changeText gives it ("+1.0", "−2.2" with a real minus sign) and
    // held in a sheet as a number with one decimal ("-2.2").
    static QStringList printedRow(const std::vector<SchoolSubject>& subjects, const StudentRecord& pupil,
                                  const MarkOf& markOf, const Change& change = {});
    static QStringList sheetRow(const std::vector<SchoolSubject>& subjects, const StudentRecord& pupil,
                                const MarkOf& markOf, const Change& change = {});

    // The spreadsheet headings a marks import reads past in a file of the class: every
    // column of the table that neither finds the pupil (No, Name) nor holds a mark
    // (Sex, Stream, each subject's Grade and Position, Total, Average, Grade,
    // Position, Change), and "Class", which the pupil lists carry.
    static QStringList headingsWithoutMarks(const std::vector<SchoolSubject>& subjects);
};
