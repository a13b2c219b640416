/*
 * Builds a ClosedExam from one database row, column by column, through the RowRead readers. Apart
 * from the id, a missing or NULL column falls back to '' or 0, while a value of the wrong kind
 * stops the read with DatabaseError.
 */
#include "models/closed_exam.h"

ClosedExam ClosedExam::fromMap(const Row& row)
{
    ClosedExam exam;
    // No default here: a row without an id fails instead of passing as exam 0.
    exam.id = RowRead::requiredInteger(row, "id");
    exam.class_id = RowRead::integer(row, "class_id", 0);
    exam.class_name = RowRead::text(row, "class_name");
    exam.title = RowRead::text(row, "title");
    exam.year = RowRead::text(row, "year");
    exam.term = RowRead::integer(row, "term", 0);
    exam.heading = RowRead::text(row, "heading");
    exam.school_name = RowRead::text(row, "school_name");
    exam.school_address = RowRead::text(row, "school_address");
    exam.school_phone = RowRead::text(row, "school_phone");
    exam.class_size = RowRead::integer(row, "class_size", 0);
    exam.closed_at = RowRead::text(row, "closed_at");
    exam.closing_date = RowRead::text(row, "closing_date");
    exam.opening_date = RowRead::text(row, "opening_date");
    exam.sitting = RowRead::integer(row, "sitting", 0);
    exam.class_exam_title = RowRead::text(row, "class_exam_title");
    exam.class_exam_year = RowRead::text(row, "class_exam_year");
    // Any nonzero integer counts as true; NULL reads as 0, hence false.
    exam.reopenable = RowRead::integer(row, "reopenable", 0) != 0;
    return exam;
}
