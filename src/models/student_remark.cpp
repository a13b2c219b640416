/*
 * Reads the typed remarks of one pupil, keeping a remark that is absent apart from one that is
 * empty.
 */
#include "models/student_remark.h"

namespace {

std::optional<QString> typed(const Row& row, const char* key)
{
    const QVariant value = row.value(QLatin1String(key));
    // Tested before the text is read, since afterwards NULL could no longer be told from an empty
    // remark.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return RowRead::text(value, key);
}

}  // namespace

StudentRemark StudentRemark::fromMap(const Row& row)
{
    StudentRemark remark;
    remark.student_id = RowRead::integer(row, "student_id", 0);
    remark.class_teacher = typed(row, "class_teacher");
    remark.head_teacher = typed(row, "head_teacher");
    return remark;
}
