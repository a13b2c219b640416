/*
 * Fits remarks into the general ClassSheet: two editable columns that take their rules from
 * RemarkService, and a read-only grade column. read() loads a class and sheet() builds the grid
 * from it with the columns of of(). changedRows() turns edited rows back into the records
 * RemarkService::saveTyped() takes. The remark columns must stay at positions 0 and 1, since the
 * stored cells and changedRows() address them by position.
 */
#include "remarks/remarks_columns.h"

#include "remarks/remark_service.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/remark_store.h"
#include "store/structure_store.h"

#include <QCoreApplication>
#include <map>
#include <memory>

std::vector<SheetColumn> RemarksColumns::of(const std::vector<DefaultRemark>& defaults)
{
    // The columns' functions live on after this call, so they share one copy of the defaults
    // instead of referring to the argument.
    const auto shared = std::make_shared<const std::vector<DefaultRemark>>(defaults);
    std::vector<SheetColumn> columns;
    for (int which = 0; which < kRemarkColumns; ++which) {
        SheetColumn column;
        column.name = column.heading = column.toolTip = columnName(which);
        column.check = [](const QString& text) { return RemarkService::tooLong(text); };
        column.tidy = [](const QString& text) { return text.simplified(); };
        // The sheet passes in the cell's fallback, so typing the default's exact words gives no
        // value and the cell follows the default again.
        column.parse = [](const QString& text, const QString& fallback) {
            return RemarkService::typedValue(text, fallback);
        };
        // The default the pupil's card would print: the printed text with nothing typed.
        column.fallback = [shared, which](const StudentRecord& pupil) {
            const PrintedRemarks printed = RemarkService::printed(pupil, nullptr, *shared);
            return which == 0 ? printed.class_teacher : printed.head_teacher;
        };
        column.fallbackNote = [](const StudentRecord& pupil) {
            return QCoreApplication::translate("RemarksColumns", "default of grade %1").arg(pupil.overall_grade);
        };
        column.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        column.stretch = true;
        columns.push_back(std::move(column));
    }
    // Added last so that the remark columns keep positions 0 and 1.
    SheetColumn grade;
    grade.name = grade.heading = grade.toolTip = QCoreApplication::translate("RemarksColumns", "Grade");
    grade.readOnly = true;
    grade.format = [](const ClassSheet& sheet, int row) { return sheet.pupil(row).overall_grade; };
    grade.width = 64;
    columns.push_back(std::move(grade));
    return columns;
}

QString RemarksColumns::columnName(int column)
{
    // The columns' words are the window's: they go through Qt's translation as the
    // screens' do.
    return column == 0 ? QCoreApplication::translate("RemarksColumns", "Class Teacher's Remark")
                       : QCoreApplication::translate("RemarksColumns", "Head Teacher's Remark");
}

ClassSheet RemarksColumns::sheet(qint64 classId, std::vector<StudentRecord> pupils,
                                 const std::vector<StudentRemark>& typed, const std::vector<DefaultRemark>& defaults)
{
    std::map<qint64, const StudentRemark*> byPupil;
    for (const StudentRemark& remark : typed)
        byPupil[remark.student_id] = &remark;
    // One entry per pupil, in row order. With three pupils and remarks only for the second, the
    // first and third entries stay empty.
    ClassSheet::StoredCells stored(pupils.size());
    for (size_t row = 0; row < pupils.size(); ++row) {
        const auto found = pupils[row].id ? byPupil.find(*pupils[row].id) : byPupil.end();
        if (found != byPupil.end())
            stored[row] = {found->second->class_teacher, found->second->head_teacher};
    }
    // `pupils` is moved away here, so the matching above has to be finished first.
    return ClassSheet(classId, of(defaults), std::move(pupils), stored);
}

ClassSheet RemarksColumns::read(qint64 classId)
{
    // Keeps the pupils, remarks, defaults and exam of one moment together.
    ReadTransaction read(RecordsFile::connection());
    const std::optional<QString> name = StructureStore::className(classId);
    if (!name)
        return sheet(classId, {}, {}, {});
    ClassSheet result =
        sheet(classId, PupilStore::inClass(*name), RemarkStore::ofClass(*name), RemarkStore::defaults());
    // RemarkService::saveSheet() hands this exam on to be confirmed before writing.
    result.setOpenedOn(OpenedExam::of(classId));
    return result;
}

std::vector<StudentRemark> RemarksColumns::changedRows(const ClassSheet& sheet)
{
    std::vector<StudentRemark> rows;
    for (const int row : sheet.changedRows()) {
        // Both remarks are sent even if one changed, because saving stores the pair as given and a
        // missing one would be lost.
        if (sheet.pupil(row).id)
            rows.push_back({*sheet.pupil(row).id, sheet.value(row, 0), sheet.value(row, 1)});
    }
    return rows;
}
