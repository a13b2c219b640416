#pragma once

#include "models/school_subject.h"
#include "models/student_mark.h"

#include <QString>
#include <optional>
#include <vector>

// One exam of a class as it counts toward a term's result (or, alone, a year's): the
// records' own rows, so reading it is a copy of what the exam holds.
//
// A pupil sat the exam when the exam printed the pupil a card: the marks of the
// pupil in the exam's subjects add up to more than 0. In an exam the pupil sat, a
// subject counts when the pupil has a mark row for it that is not "ABS"; a mark of 0
// counts as 0, as in the exam's own total. A mark row naming a subject the list does
// not have is left out; of two rows for one pupil and subject, the later counts, as
// on the exam's documents.
struct CountedExam {
    QString title;                        // as headings and the missed-paper notes name the exam
    std::optional<qint64> closedExamId;   // none: the class's current exam
    QString shortTitle;                   // the card's column heading: the calendar's, or made from the title
    std::optional<double> weight;         // none: not set, or an exam the calendar does not plan
    bool yearResult = false;              // the calendar names it as the year's result
    std::vector<SchoolSubject> subjects;  // in the exam's order; id, name and max_marks are read
    std::vector<StudentMark> marks;       // student_id, subject_id, marks and grade are read
};
