#pragma once

#include <QString>
#include <QStringList>

// Total, average, overall grade and status of one pupil's marks as typed.
struct MarksSummary {
    double total = 0;
    double average = 0;  // total / number of subjects; 0 when there are none
    QString grade;       // Grading::gradeFor(average); "INC." while any field is "ABS"
    bool complete = false;  // the total is above 0

    // Every field counts (an empty, "ABS" or unreadable one as 0), so the average divides
    // by the number of subjects, not by the number of filled fields. Nothing is rounded.
    static MarksSummary fromFields(const QStringList& fieldTexts);
    // "Complete" or "Empty", as the summary card labels the status.
    QString statusText() const;
};
