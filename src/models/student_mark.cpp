/*
 * Carries one mark between a row and memory under the same column names both ways, and formats its
 * figure for display.
 */
#include "models/student_mark.h"

#include <cmath>

StudentMark StudentMark::fromMap(const Row& row)
{
    StudentMark m;
    m.id = RowRead::id(row);
    m.student_id = RowRead::integer(row, "student_id", 0);
    m.subject_id = RowRead::integer(row, "subject_id", 0);
    m.marks = RowRead::real(row, "marks", 0);
    m.grade = RowRead::text(row, "grade");
    m.position = RowRead::integer(row, "position", 0);
    return m;
}

RowValues StudentMark::toMap() const
{
    RowValues row;
    // A mark without an id gives a row with no id column at all, not one holding a null.
    if (id)
        row.append({QStringLiteral("id"), *id});
    row.append({QStringLiteral("student_id"), student_id});
    row.append({QStringLiteral("subject_id"), subject_id});
    row.append({QStringLiteral("marks"), marks});
    row.append({QStringLiteral("grade"), grade});
    row.append({QStringLiteral("position"), position});
    return row;
}

QString StudentMark::marksText() const
{
    // Infinity equals its own truncation and cannot be cast to qint64, so isfinite() has to be
    // tested first.
    if (std::isfinite(marks) && marks == std::trunc(marks))
        return QString::number(qint64(marks));
    return QString::number(marks, 'f', 1);
}
