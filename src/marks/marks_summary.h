#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Total, average, overall grade and status of one pupil's marks as typed.
//
// Figures are exact in tenths: the total is the sum of the marks in tenths as an
// integer (a mark of 12.1 is 121), so equal marks give bit-for-bit equal totals in
// whatever order they were added, and they tie in ranking. The average is the one
// every screen and document prints: total / number of subjects to one decimal,
// halves up (40.95 is 41.0), and the grade is given to that printed figure, so a
// card never shows 41.0 beside "B".
struct MarksSummary {
    qint64 totalTenths = 0;
    double total = 0;       // totalTenths / 10
    double average = 0;     // total / number of subjects to one decimal, halves up; 0 with no subjects
    QString grade;          // Grading::gradeFor(average); "INC." while any field is "ABS"
    bool complete = false;  // the total is above 0
    // No field holds anything but spaces (fromFields only): the pupil has no marks in
    // this exam at all, as every pupil right after an exam closes. Such a pupil is
    // shown with no figures, not a total of 0.0 and grade E.
    bool blank = false;

    // Every field counts (an empty, "ABS" or unreadable one as 0), so the average
    // divides by the number of subjects, not by the number of filled fields.
    static MarksSummary fromFields(const QStringList& fieldTexts);
    // The same from a total in tenths over `subjectCount` subjects (0: average 0),
    // "INC." when the pupil missed a paper.
    static MarksSummary fromTenths(qint64 totalTenths, qint64 subjectCount, bool absent = false);
    // "Complete" or "Empty", as the summary card labels the status.
    QString statusText() const;
    // The figures as the marks grid and the marks form show them: one decimal, and
    // '' for all three when blank.
    QString totalText() const;
    QString averageText() const;
    QString gradeText() const;
};
