#include "screen_helpers.h"
#include "temp_database.h"
#include "test_school.h"

#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "pupils/student_service.h"
#include "school/promotion_service.h"
#include "screens/pupils/registration_screen.h"
#include "screens/pupils/student_form.h"
#include "spreadsheets/csv_file.h"
#include "spreadsheets/pupil_import.h"
#include "store/pupil_store.h"
#include "store/records_file.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

// A pupil number belongs to one pupil in the whole of the school's history: a pupil
// who left school, or whose number is kept in a closed exam, keeps it, and a new pupil
// gets a number after all of them, through the registration form and an import alike.
namespace {

// Std 5 (stream A) with pupils 1 and 2, Std 6 (stream A, one subject) with pupils 3 and 4.
class PupilNumbers : public ::testing::Test {
protected:
    TempDatabase m_db;
    TestSchool m_school;
    qint64 m_std6 = 0;

    void SetUp() override
    {
        m_school.addClass(QStringLiteral("Std 5"), {QStringLiteral("A")}, {50});
        m_std6 = m_school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50});
        m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"));
        m_school.addPupil(2, QStringLiteral("Baraka"), QStringLiteral("Ali"), QStringLiteral("Std 5"));
        m_school.addPupil(3, QStringLiteral("Chiku"), QStringLiteral("Said"), QStringLiteral("Std 6"));
        m_school.addPupil(4, QStringLiteral("Daudi"), QStringLiteral("Mosi"), QStringLiteral("Std 6"));
    }
};

// How the highest numbers came to be out of the pupil list.
struct History {
    const char* what;
    std::function<void(qint64 std6)> make;
};

// How a new pupil is registered: returns its number.
struct Path {
    const char* what;
    std::function<qint64()> registerOne;
};

qint64 throughTheForm()
{
    RegistrationScreen screen;
    screen.resize(900, 640);
    screen.show();
    EXPECT_TRUE(spinUntil([&screen] { return !screen.isLoading(); }));
    press(&screen, QStringLiteral("Register Pupil"));
    StudentForm* form = screen.form();
    EXPECT_NE(form, nullptr);
    if (!form)
        return 0;
    shownControl<QLineEdit>(form, QStringLiteral("First Name *"))->setText(QStringLiteral("Neema"));
    shownControl<QLineEdit>(form, QStringLiteral("Surname *"))->setText(QStringLiteral("Laizer"));
    shownControl<QPushButton>(form, QStringLiteral("Register Pupil"))->click();
    // The page stays open for the next pupil; the list behind it has read the new one.
    EXPECT_TRUE(spinUntil([&screen] { return !screen.isLoading(); }));
    return PupilStore::all().back().no;
}

qint64 throughAnImport()
{
    const PupilImport import(
        CsvFile::parse("First Name,Surname,Sex,Class,Stream\nNeema,Laizer,F,Std 5,A\nOmari,Kweka,M,Std 5,A\n"));
    EXPECT_TRUE(import.check().clean()) << import.check().problemTexts().join('\n').toStdString();
    const std::vector<StudentRecord> stored = import.apply();
    EXPECT_EQ(stored.size(), 2u);
    return stored.empty() ? 0 : stored.front().no;
}

class NumbersAfter : public PupilNumbers, public ::testing::WithParamInterface<std::tuple<History, Path>> {};

TEST_P(NumbersAfter, AreNeverOnesTheSchoolHasGivenBefore)
{
    const auto& [history, path] = GetParam();
    history.make(m_std6);
    ASSERT_EQ(PupilStore::all().back().no, 2) << "pupils 3 and 4 are no longer listed";
    EXPECT_EQ(StudentService::nextNumber(), 5);
    EXPECT_EQ(path.registerOne(), 5);
    EXPECT_EQ(RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM students WHERE no <= 4")).toInt(),
              2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumbersAfter,
    ::testing::Combine(
        ::testing::Values(History{"pupils 3 and 4 left school at a promotion",
                                  [](qint64) { PromotionService::promote(PromotionService::buildPlan()); }},
                          // Removed from the list by mistake after their exam was closed:
                          // their numbers are printed in that exam's documents.
                          History{"pupils 3 and 4 removed after a closed exam kept their numbers",
                                  [](qint64 std6) {
                                      for (qint64 no : {3, 4}) {
                                          const StudentRecord pupil = [no] {
                                              for (const StudentRecord& p : PupilStore::all())
                                                  if (p.no == no)
                                                      return p;
                                              return StudentRecord();
                                          }();
                                          MarksService::saveClassMarks(std6, {{*pupil.id, {QStringLiteral("30")}}});
                                      }
                                      ExamService::closeExam(std6);
                                      for (const StudentRecord& p : PupilStore::all())
                                          if (p.no >= 3)
                                              StudentService::deleteStudent(*p.id);
                                  }}),
        ::testing::Values(Path{"the registration form", throughTheForm}, Path{"a pupil import", throughAnImport})),
    [](const ::testing::TestParamInfo<std::tuple<History, Path>>& info) {
        return "case" + std::to_string(info.index);
    });

// A number only a pupil deleted before any exam kept it had is free again, as before.
TEST_F(PupilNumbers, ANumberNoRecordKeepsIsHandedOutAgain)
{
    for (const StudentRecord& p : PupilStore::all())
        if (p.no == 4)
            StudentService::deleteStudent(*p.id);
    EXPECT_EQ(StudentService::nextNumber(), 4);
}

}  // namespace
