#pragma once

#include "models/default_remark.h"
#include "models/student_record.h"
#include "models/student_remark.h"
#include "sheets/class_sheet.h"

#include <vector>

// A class's remarks as a class sheet: the class teacher's and the head teacher's
// remark as the two columns to type in, then the pupil's stored overall grade
// (computed: the grade a default follows). A cell shows the remark typed for the
// pupil, or, while none is typed, the default of the pupil's grade. Setting a text
// applies RemarkService's rules: simplified; cleared, or exactly the default, it
// follows the default again; longer than RemarkService::kMaxLength it is kept in the
// cell with RemarkService::tooLong's sentence as its message.
class RemarksColumns {
public:
    static constexpr int kRemarkColumns = 2;  // class teacher's, head teacher's
    static constexpr int kGradeColumn = kRemarkColumns;

    static std::vector<SheetColumn> of(const std::vector<DefaultRemark>& defaults);
    // The column's heading: "Class Teacher's Remark", "Head Teacher's Remark".
    static QString columnName(int column);

    // `typed` may hold rows of other pupils (ignored).
    static ClassSheet sheet(qint64 classId, std::vector<StudentRecord> pupils, const std::vector<StudentRemark>& typed,
                            const std::vector<DefaultRemark>& defaults);
    // Reads the class's pupils (every stream, by class name), their typed remarks and
    // the defaults in one read transaction, and notes the exam they are of
    // (openedOn). Throws DatabaseError; an unknown class id gives an empty sheet.
    static ClassSheet read(qint64 classId);

    // The changed pupils, both remarks each, as RemarkService::saveTyped takes them.
    static std::vector<StudentRemark> changedRows(const ClassSheet& sheet);
};
