#pragma once

#include "models/row.h"

#include <QString>

// A row of exams: one class's exam as it stood when it was closed. Everything its
// documents printed is held as text and numbers, never as a reference to a live row,
// so nothing done to the class, its subjects or its pupils later reaches it.
// `class_id` is the id the class had at closing (to list a class's exams) and may
// name no class, or another, later. Ids only grow, so a larger id is a later exam.
struct ClosedExam {
    qint64 id = 0;
    qint64 class_id = 0;
    QString class_name;
    QString title;    // as the exam's file names and lists carry it (the school's when the class had none)
    QString year;     // likewise
    qint64 term = 0;  // 0 none, 1 to 3
    QString heading;  // the examination heading its documents printed ('' in a row written without it)
    QString school_name;
    QString school_address;
    QString school_phone;
    qint64 class_size = 0;  // pupils reported (stored total above 0)
    QString closed_at;      // local ISO-8601 time
    // The exam's closing date and the next term's opening date as set when it closed:
    // "YYYY-MM-DD", '' for none.
    QString closing_date{};
    QString opening_date{};
    // The sitting of the school the exam was closed in: the id of the first exam of
    // the close that closed it (every class's exams closed at once share it; a class
    // closed on its own has its own id). 0 in a header not yet written.
    qint64 sitting = 0;
    // The class's own exam title and year when it closed, as the class row held them
    // ('' where the class followed the school's); what a reopening puts back.
    QString class_exam_title{};
    QString class_exam_year{};
    // True when the close kept what reopening needs (the two texts above and which
    // remarks were typed); false for an exam closed before KALVO kept them.
    bool reopenable = false;

    // Fails with DatabaseError when a value has the wrong kind.
    static ClosedExam fromMap(const Row& row);
};
