#pragma once

#include <QStringList>
#include <QtGlobal>

// One pupil's row of a class-wide marks save (the marks grid, a CSV import): the
// pupil's id and one mark text per subject of the class, in subject order, read as
// the marks form reads its fields (an empty text counts 0).
struct PupilMarks {
    qint64 studentId = 0;
    QStringList fieldTexts;
};
