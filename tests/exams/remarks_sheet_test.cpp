/*
 * Each test builds one small class sheet in memory, types into its cells by row and column, and
 * reads back the text, the default flag, the message and the change state. Rows count from 0,
 * while the pupils' ids start at 10 and their numbers at 1, so the three expected values differ
 * for the same pupil. Columns 0 and 1 are the class teacher's and the head teacher's remark. The
 * expectations rest on the literal remarks of the helper functions, so a change to those texts
 * must be made in the tests too.
 */
#include "qstring_printer.h"
#include "remarks/remark_service.h"
#include "remarks/remarks_columns.h"

#include <gtest/gtest.h>

// The remarks as a class sheet, without a window: what a cell shows (typed or its
// grade's default), the rules a typed remark follows, what a save is handed, and what
// is carried over when the class is read again under typed remarks.
namespace {

// Grade and total are both given by hand and nothing here derives one from the other, so a caller
// must pass a pair that agrees, such as "A" with 90 or "" with 0.
StudentRecord pupil(qint64 id, qint64 no, const char* first, const char* grade, double total)
{
    StudentRecord record;
    record.id = id;
    record.no = no;
    record.name = QString::fromLatin1(first);
    record.surname = QStringLiteral("Juma");
    record.overall_grade = QString::fromLatin1(grade);
    record.total = total;
    return record;
}

// Only A and E have an entry. A pupil given another grade would have no default to show.
std::vector<DefaultRemark> defaults()
{
    return {{std::nullopt, QStringLiteral("A"), QStringLiteral("Excellent."), QStringLiteral("Well done.")},
            {std::nullopt, QStringLiteral("E"), QStringLiteral("Work harder."), QStringLiteral("See me.")}};
}

// Asha (grade A) with a class teacher's remark typed, Baraka (grade E) with none,
// Chausiku without marks (no default).
ClassSheet smallSheet(const char* barakaGrade = "E")
{
    // The remark for id 99 belongs to none of the three pupils. The row count of 3 in the first
    // test shows that it adds no row.
    return RemarksColumns::sheet(
        7, {pupil(10, 1, "Asha", "A", 90), pupil(11, 2, "Baraka", barakaGrade, 20), pupil(12, 3, "Chausiku", "", 0)},
        {{10, QStringLiteral("Came back strong."), std::nullopt}, {99, QStringLiteral("Not in the class."), {}}},
        defaults());
}

// One character over the limit, with no spaces, so simplifying the text cannot bring it back
// within the limit.
QString tooLongText() { return QString(RemarkService::kMaxLength + 1, QLatin1Char('x')); }

TEST(RemarksSheet, CellsShowTheTypedRemarkOrTheDefaultOfTheGrade)
{
    const ClassSheet sheet = smallSheet();
    ASSERT_EQ(sheet.rowCount(), 3);
    ASSERT_EQ(sheet.columnCount(), 3);
    EXPECT_EQ(sheet.editableCount(), 2);
    EXPECT_EQ(sheet.column(0).heading, QStringLiteral("Class Teacher's Remark"));
    // The two halves of a row are settled apart: Asha's class teacher cell has a typed text, her
    // head teacher cell has no value and so shows A's default.
    EXPECT_EQ(sheet.texts(0), (QStringList{QStringLiteral("Came back strong."), QStringLiteral("Well done.")}));
    EXPECT_FALSE(sheet.isDefault(0, 0));
    EXPECT_TRUE(sheet.isDefault(0, 1));
    EXPECT_EQ(sheet.texts(1), (QStringList{QStringLiteral("Work harder."), QStringLiteral("See me.")}));
    // QStringList(2) is a list of two empty strings, one for each remark column, not a list
    // holding the number 2.
    EXPECT_EQ(sheet.texts(2), QStringList(2)) << "no marks, no default";
    EXPECT_EQ(sheet.text(1, RemarksColumns::kGradeColumn), QStringLiteral("E"));
    EXPECT_FALSE(sheet.isEditable(RemarksColumns::kGradeColumn));
    // A typed remark that was there when the sheet was built counts as read, not as a change.
    EXPECT_FALSE(sheet.hasChanges());
}

TEST(RemarksSheet, ATypedRemarkFollowsTheRemarkRules)
{
    struct Case {
        const char* name;
        QString typed;
        bool changes;                 // setText's answer
        std::optional<QString> kept;  // the value handed to the save
        QString shown;
        bool isDefault;
    };
    const Case cases[] = {
        {"simplified", QStringLiteral("  Works\n hard. "), true, QStringLiteral("Works hard."),
         QStringLiteral("Works hard."), false},
        {"cleared follows the default", QString(), false, std::nullopt, QStringLiteral("Work harder."), true},
        {"the default typed follows it", QStringLiteral("Work  harder."), false, std::nullopt,
         QStringLiteral("Work harder."), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sheet for each case, because setText answers against what the cell holds: on
        // Baraka's untyped cell, clearing changes nothing and gives false.
        ClassSheet sheet = smallSheet();
        EXPECT_EQ(sheet.setText(1, 0, c.typed), c.changes);
        EXPECT_EQ(sheet.value(1, 0), c.kept);
        EXPECT_EQ(sheet.text(1, 0), c.shown);
        EXPECT_EQ(sheet.isDefault(1, 0), c.isDefault);
        EXPECT_EQ(sheet.message(1, 0), QString());
    }

    // Clearing a typed remark is a change: the pupil follows the default again.
    ClassSheet sheet = smallSheet();
    EXPECT_TRUE(sheet.setText(0, 0, QString()));
    EXPECT_EQ(sheet.text(0, 0), QStringLiteral("Excellent."));
    // A changed row is handed over whole, with the head teacher's remark that nobody touched as
    // well as the cleared one.
    const std::vector<StudentRemark> changed = RemarksColumns::changedRows(sheet);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], (StudentRemark{10, std::nullopt, std::nullopt}));
}

TEST(RemarksSheet, ARemarkTooLongStaysInItsCellAndIsTheFirstFault)
{
    ClassSheet sheet = smallSheet();
    EXPECT_TRUE(sheet.setText(2, 1, QStringLiteral("  ") + tooLongText()));
    // The first call stored the text without its two leading spaces, so this one meets an equal
    // value and reports no change.
    EXPECT_FALSE(sheet.setText(2, 1, tooLongText())) << "the same text, tidied, again";
    EXPECT_EQ(sheet.text(2, 1), tooLongText()) << "kept simplified, nothing cut";
    EXPECT_EQ(sheet.message(2, 1), RemarkService::tooLong(tooLongText()));
    EXPECT_TRUE(sheet.isRowChanged(2));
    EXPECT_FALSE(sheet.isDefault(2, 1));
    ASSERT_TRUE(sheet.firstInvalid().has_value());
    EXPECT_EQ(*sheet.firstInvalid(), (ClassSheet::Cell{2, 1}));
    EXPECT_EQ(sheet.describe({2, 1}),
              QStringLiteral("No. 3 Chausiku Juma, Head Teacher's Remark: ") + RemarkService::tooLong(tooLongText()));

    EXPECT_TRUE(sheet.setText(2, 1, QString())) << "typed over, the fault goes";
    EXPECT_FALSE(sheet.firstInvalid().has_value());
    EXPECT_FALSE(sheet.hasChanges()) << "back to what was read";
}

TEST(RemarksSheet, ReadingAgainKeepsWhatWasTypedAndTheNewDefaultsElsewhere)
{
    ClassSheet earlier = smallSheet();
    earlier.setText(0, 1, QStringLiteral("Proud of you."));
    earlier.setText(1, 1, tooLongText());
    // Baraka's marks were saved meanwhile: grade A now, so A's defaults.
    ClassSheet now = smallSheet("A");
    // Only edits made in the earlier sheet are laid over the new one. Grades and defaults stay
    // those of the new reading.
    now.keepTypedOf(earlier);
    EXPECT_EQ(now.texts(0), (QStringList{QStringLiteral("Came back strong."), QStringLiteral("Proud of you.")}));
    EXPECT_EQ(now.text(1, 0), QStringLiteral("Excellent.")) << "not typed: the new grade's default";
    EXPECT_TRUE(now.isDefault(1, 0));
    EXPECT_EQ(now.text(1, 1), tooLongText());
    EXPECT_EQ(now.message(1, 1), RemarkService::tooLong(tooLongText()));
    // Asha's row counts for "Proud of you." and Baraka's for the text that is too long. A fault
    // does not keep a row from counting as changed.
    EXPECT_EQ(now.changedRowCount(), 2);
    EXPECT_EQ(now.text(1, RemarksColumns::kGradeColumn), QStringLiteral("A"));
}

}  // namespace
