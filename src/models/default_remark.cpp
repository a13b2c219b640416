/*
 * Builds a DefaultRemark from its database row; a missing id stays absent and missing texts become
 * ''.
 */
#include "models/default_remark.h"

DefaultRemark DefaultRemark::fromMap(const Row& row)
{
    DefaultRemark remark;
    remark.id = RowRead::id(row);
    remark.grade = RowRead::text(row, "grade");
    remark.class_teacher = RowRead::text(row, "class_teacher");
    remark.head_teacher = RowRead::text(row, "head_teacher");
    return remark;
}
