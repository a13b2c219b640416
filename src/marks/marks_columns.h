#pragma once

#include "marks/marks_summary.h"
#include "marks/pupil_marks.h"
#include "models/school_subject.h"
#include "models/student_mark.h"
#include "models/student_record.h"
#include "sheets/class_sheet.h"

#include <vector>

// A class's marks as a class sheet: one column per subject (subject order) holding the
// mark as typed, checked with the marks form's own messages (Grading::validate), then
// the computed "Total", "Average" and "Grade" worked out from the texts exactly as a
// save works them out (MarksSummary::fromFields: tenths, average halves up, "INC."
// while any subject is "ABS"), "-" while a mark of the row cannot be saved. An empty
// cell has no value. A subject's heading is its name on at most two lines over
// "/ maximum".
class MarksColumns {
public:
    enum Figure { TotalFigure, AverageFigure, GradeFigure, FigureCount };

    static std::vector<SheetColumn> of(const std::vector<SchoolSubject>& subjects);

    // `marks` may hold rows of other pupils or subjects (ignored); a pupil with no row
    // for a subject shows the empty text there, as the form does.
    static ClassSheet sheet(qint64 classId, const std::vector<SchoolSubject>& subjects,
                            std::vector<StudentRecord> pupils, const std::vector<StudentMark>& marks);
    // Reads the class's subjects, its pupils (those whose class name is the class's
    // name now, every stream) and their stored marks, in one read transaction so the
    // three agree, and notes the exam they are of (openedOn). Throws DatabaseError; an
    // unknown class id gives an empty sheet.
    static ClassSheet read(qint64 classId);

    // The row's figures as a save would work them out from its texts now.
    static MarksSummary summary(const ClassSheet& sheet, int row);
    // The changed rows as MarksService::saveClassMarks takes them, in row order.
    static std::vector<PupilMarks> changedRows(const ClassSheet& sheet);
};
