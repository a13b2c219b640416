#pragma once

#include "terms/counted_exam.h"
#include "terms/weighted_result.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// An exam as a teacher reads it off the class's mark sheet, turned into the records'
// rows a term's result is made from.
struct MarkSheet {
    struct Subject {
        QString name;
        double maxMarks = 50;
    };
    QString title;
    std::optional<double> weight;
    std::vector<Subject> subjects;
    // By pupil id, one text per subject: a mark ("45.5"), "ABS" (a row with the grade
    // ABS) or "-" (no mark row at all). A pupil not listed has no rows in the exam.
    std::map<qint64, QStringList> marks;

    // The exam's rows; subject ids start at `firstSubjectId`, so two exams never share
    // one and subjects can only be matched by name.
    CountedExam counted(qint64 firstSubjectId) const;
};

// A result's figures as a card prints them, for exact comparisons.
QString subjectLine(const WeightedResult::SubjectResult& subject);  // "41.4 A 1", "ABS ABS -"
QString pupilLine(const WeightedResult::Pupil& pupil);              // "121.2 40.4 B 2": total, average, grade, place
