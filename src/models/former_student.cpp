/*
 * Builds a FormerStudent by letting StudentRecord read the pupil's columns from the same row, then
 * adding the two leaving columns.
 */
#include "models/former_student.h"

FormerStudent FormerStudent::fromMap(const Row& row)
{
    FormerStudent former;
    former.student = StudentRecord::fromMap(row);
    former.left_at = RowRead::text(row, "left_at");
    former.promotion_id = RowRead::integer(row, "promotion_id", 0);
    return former;
}
