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
// subject's mark, grade and position, then Total, Average, Grade and Position.
//
// Each column carries its heading in both forms in use: the spreadsheet's ("No",
// "Mathematics Grade", "Average") and the printed one of the PDF and the preview
// ("NO.", the subject's name over its three columns, "AVG", with "Mks", "Grd" and
// "Pos" below a subject in the PDF's second heading row). A pupil's cells come in two
// forms too: printed (marks with at most one decimal, totals and averages with one)
// and for a spreadsheet (numbers as short as they are exact, the average with one
// decimal; the name with runs of spaces as one). Both show an absent paper as "ABS"
// with "-" for its position, as the report card does and an import reads back.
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
        Position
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

    // The columns for the class's subjects, in order.
    static std::vector<Column> columns(const std::vector<SchoolSubject>& subjects);

    // The pupil's mark in a subject, or nullptr when it has none; asked once per subject.
    using MarkOf = std::function<const StudentMark*(const SchoolSubject& subject)>;
    // One pupil's cells in column order, as printed / as a spreadsheet holds them. A
    // subject without a mark leaves its three cells empty.
    static QStringList printedRow(const std::vector<SchoolSubject>& subjects, const StudentRecord& pupil,
                                  const MarkOf& markOf);
    static QStringList sheetRow(const std::vector<SchoolSubject>& subjects, const StudentRecord& pupil,
                                const MarkOf& markOf);

    // The spreadsheet headings a marks import reads past in a file of the class: every
    // column of the table that neither finds the pupil (No, Name) nor holds a mark
    // (Sex, Stream, each subject's Grade and Position, Total, Average, Grade,
    // Position), and "Class", which the pupil lists carry.
    static QStringList headingsWithoutMarks(const std::vector<SchoolSubject>& subjects);
};
