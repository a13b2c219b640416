#pragma once

#include <QString>
#include <QtGlobal>

// Deleting a subject of a class. Its marks must leave the results with it: a class
// sheet whose TOTAL still counts a subject that is no longer listed contradicts itself.
class SubjectRemoval {
public:
    // The number of marks stored for the subject (one per pupil whose marks were
    // saved while it belonged to the class, a saved 0 included).
    static qint64 marksHeld(qint64 subjectId);

    // The question asked before the delete: 'Delete "Maths"?' and then what will
    // happen to the marks it holds.
    static QString confirmationText(const QString& subjectName, qint64 marksHeld);

    // In one transaction: removes the subject's marks and the subject; gives every
    // pupil of its class whose marks were ever saved the total, average and overall
    // grade of the remaining subjects (the average still over every subject of the
    // class, as a save forms it); and re-ranks the class. Pupils never given marks
    // stay so. An id that names no subject changes nothing. Throws DatabaseError
    // with everything rolled back.
    static void remove(qint64 subjectId);
};
