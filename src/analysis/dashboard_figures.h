#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The school-wide figures of the dashboard: registered pupils, pupils with marks
// (stored total above 0) and the pupils per overall grade.
class DashboardFigures {
public:
    int registered = 0;
    int withMarks = 0;
    // Pupils per overall grade as the store reports them; '' counts pupils whose
    // marks were never saved. Empty until the first successful read.
    QList<QPair<QString, int>> distribution;
    // Marks still missing in the classes' current exams (ExamAnalysis's definition:
    // a pupil without a mark in a subject others of the class have).
    int missingMarks = 0;

    // Reads every figure in one read transaction by three counting statements (the
    // pupils, the pupils per grade with and without marks, the missing marks), in
    // that order, storing each value as it arrives, so the cost
    // follows the rows SQLite counts and not the pupils the program holds. Runs on
    // whichever thread has a connection (RecordsFile::Reader off the window's
    // thread). A failing read throws DatabaseError and stops there: the values read
    // before it keep their new values, the later ones their previous values.
    void refresh();

    // Pupils per overall grade, always holding "A", "B", "C", "D", "E", "INC." and ''
    // (in that order, 0 when absent), then any other grade text found. Throws DatabaseError.
    static QList<QPair<QString, int>> gradeDistribution();

    // Marks missing in every class's current exam (MarksStore::missingInCurrentExams).
    // Throws DatabaseError.
    static int currentMissingMarks();

    // The distribution's count for the grade, 0 when the grade is absent.
    int countFor(const QString& grade) const;

    // count out of registered as a whole percentage, halves rounded up (3 of 8 is
    // 38, 1 of 8 is 13). 0 when registered is below 1. The base is every registered
    // pupil, so the five grade shares add up to 100 only when every pupil has one.
    static int percent(int count, int registered);
};
