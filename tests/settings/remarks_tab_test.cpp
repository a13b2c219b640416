#include "qstring_printer.h"
#include "remarks/remark_service.h"
#include "screen_helpers.h"
#include "screens/setup/remarks_tab.h"
#include "temp_database.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class RemarksTabTest : public ::testing::Test {
protected:
    TempDatabase m_temp;
};

// The tab shows the stored defaults, saves what is typed for every grade at once and
// shows it again when opened afresh.
TEST_F(RemarksTabTest, ShowsSavesAndReadsBackTheDefaultsOfEveryGrade)
{
    const std::vector<DefaultRemark> before = RemarkService::defaults();
    ASSERT_EQ(before.size(), size_t(RemarkService::grades().size()));
    RemarksTab tab;
    tab.resize(1366 - 220, 768 - 150);
    tab.show();
    for (int row = 0; row < int(before.size()); ++row) {
        EXPECT_EQ(tab.classTeacherField(row)->text(), before[size_t(row)].class_teacher) << row;
        EXPECT_EQ(tab.headTeacherField(row)->text(), before[size_t(row)].head_teacher) << row;
    }
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty()) {
        QApplication::processEvents();
        tab.grab().save(folder + QStringLiteral("/remarks-tab.png"));
    }

    tab.classTeacherField(0)->setText(QStringLiteral("Outstanding work, keep it up."));
    tab.headTeacherField(5)->setText(QString());  // INC.: the head teacher says nothing
    press(&tab, QStringLiteral("Save Remarks"));
    EXPECT_EQ(tab.message(), QString());
    const std::vector<DefaultRemark> after = RemarkService::defaults();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].grade, QStringLiteral("A"));
    EXPECT_EQ(after[0].class_teacher, QStringLiteral("Outstanding work, keep it up."));
    EXPECT_EQ(after[0].head_teacher, before[0].head_teacher);
    EXPECT_EQ(after[5].head_teacher, QString());
    for (size_t row = 1; row < 5; ++row)
        EXPECT_EQ(after[row].class_teacher, before[row].class_teacher) << row;

    RemarksTab again;
    EXPECT_EQ(again.classTeacherField(0)->text(), QStringLiteral("Outstanding work, keep it up."));
    EXPECT_EQ(again.headTeacherField(5)->text(), QString());
}

// The limit counts characters as a person does: 100 emoji (200 UTF-16 units) are
// typed, saved and shown whole; one character over the limit is refused by the save,
// with the reason, and nothing is cut.
TEST_F(RemarksTabTest, TakesEmojiAsOneCharacterEachAndRefusesALongerRemarkSayingWhy)
{
    const QString thumb = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");  // 👍🏽, one character
    const QString hundred = thumb.repeated(100);
    RemarksTab tab;
    QLineEdit* field = tab.classTeacherField(1);
    field->selectAll();
    field->insert(hundred);  // as typed or pasted: a field's cap would cut it here
    EXPECT_EQ(field->text(), hundred);
    press(&tab, QStringLiteral("Save Remarks"));
    EXPECT_EQ(tab.message(), QString());
    EXPECT_EQ(RemarkService::defaults()[1].class_teacher, hundred);
    EXPECT_EQ(RemarksTab().classTeacherField(1)->text(), hundred);

    const QString tooLong = thumb.repeated(RemarkService::kMaxLength + 1);
    tab.headTeacherField(2)->setText(tooLong);
    press(&tab, QStringLiteral("Save Remarks"));
    EXPECT_EQ(tab.message(), "Grade C: A remark can be at most 160 characters; this one has 161.");
    EXPECT_EQ(tab.headTeacherField(2)->text(), tooLong);
    EXPECT_NE(RemarkService::defaults()[2].head_teacher, tooLong);
}

}  // namespace
