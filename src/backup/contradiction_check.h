#pragma once

#include <QString>

class SqliteConnection;

// Rows of a chosen backup that each hold values KALVO writes but that contradict one
// another: a closed exam's documents, a pupil's history and the undo of a promotion
// read them together, and would print a wrong figure or put back the wrong pupils.
// Refused, naming the table and the row's id:
// - a second current mark of one pupil in one subject;
// - a closed exam's subject, result or mark that belongs to no exam; two subjects in
//   one place of an exam; a second result of one pupil in one exam; a mark in a
//   subject of another exam (or of none), of a pupil without a result in the exam,
//   or a second one of a pupil in a subject; an exam whose class size is not the
//   number of its results with a total above 0;
// - a promotion's move or former pupil that belongs to no promotion, a second move of
//   one pupil in one promotion, a former pupil who is also a pupil at school.
// Nothing here is refused that the program's own saves, closes, promotions and
// upgrades can write: a close copies each pupil once, each of the class's subjects
// once in its place, and the marks of those pupils in those subjects, and counts the
// class size from the same pupils.
//
// Each rule is one statement over whole tables (anti-joins through primary keys and
// one sort for the grouping ones), never a statement per row, but for the results
// and marks of the closed exams, which are read in one pass each: the frozen rows of
// years of exams are read a few times, whatever indexes the file has or lacks.
class ContradictionCheck {
public:
    // The first contradiction among the rows of the database attached as `schema`,
    // a file of records version `version` (its tables already checked to be there,
    // with their columns), as the end of a sentence: 'the "exam_marks" row with id 7
    // is a second mark of ...'; '' when there is none. Throws DatabaseError.
    static QString firstIn(SqliteConnection& db, const QString& schema, int version);

    // The same in two halves that can run side by side on connections of their own:
    // the first contradiction of the whole is the first half's, or else the second's.
    enum class Half { First, Second };
    static QString firstIn(SqliteConnection& db, const QString& schema, int version, Half half);
};
