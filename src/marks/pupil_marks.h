#pragma once

#include <QStringList>
#include <QtGlobal>
#include <vector>

// One pupil's row of a class-wide marks save (the marks grid, a CSV import): the
// pupil's id and one mark text per subject of the class, in subject order, read as
// the marks form reads its fields (an empty text counts 0).
//
// `keepStored`, when not empty, holds one flag per subject: where it is set, the
// text is not read and the pupil's stored mark in that subject stays exactly as it
// is, read inside the save's transaction (a pupil with no mark there keeps having
// none). An import sets it for the subjects its file leaves out and for empty cells.
struct PupilMarks {
    qint64 studentId = 0;
    QStringList fieldTexts;
    std::vector<bool> keepStored = {};

    bool keeps(qsizetype subject) const
    {
        return subject >= 0 && size_t(subject) < keepStored.size() && keepStored[size_t(subject)];
    }
};
