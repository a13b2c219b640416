#include "results/remark_service.h"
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
    // A field takes no more than a card can print.
    EXPECT_EQ(again.classTeacherField(1)->maxLength(), RemarkService::kMaxLength);
}

}  // namespace
