// Totals, averages, grades and positions must not depend on floating-point noise:
// the same marks in another order give the same total and the same place, and the
// grade matches the average that the documents print.

#include "marks/class_ranking.h"
#include "marks/grading.h"
#include "marks/marks_service.h"
#include "store/marks_store.h"
#include "temp_database.h"
#include "test_school.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

namespace {

struct PupilCase {
    QStringList marks;  // one text per subject
    const char* total;  // as printed, one decimal
    const char* average;
    const char* grade;
    qint64 position;
};

struct FiguresCase {
    const char* name;
    std::vector<PupilCase> pupils;
};

class ExactFiguresTest : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(ExactFiguresTest, TotalsTiesAndGradesAsPrinted)
{
    TempDatabase db;
    TestSchool school;
    const FiguresCase& c = GetParam();
    const qint64 subjectCount = c.pupils.front().marks.size();
    const qint64 classId = school.addClass(QStringLiteral("Std 7"), {}, std::vector<double>(size_t(subjectCount), 50));
    const auto subjects = school.subjects(classId);

    std::vector<StudentRecord> pupils;
    for (size_t i = 0; i < c.pupils.size(); ++i) {
        pupils.push_back(
            school.addPupil(qint64(i) + 1, QStringLiteral("P%1").arg(i), QStringLiteral("S"), QStringLiteral("Std 7")));
        // The form's summary card shows what the save will store.
        const MarksSummary typed = MarksSummary::fromFields(c.pupils[i].marks);
        EXPECT_EQ(QString::number(typed.total, 'f', 1), QString::fromLatin1(c.pupils[i].total))
            << c.name << " pupil " << i;
        EXPECT_EQ(typed.grade, QString::fromLatin1(c.pupils[i].grade)) << c.name << " pupil " << i;
        MarksService::saveStudentMarks(pupils.back(), subjects, c.pupils[i].marks);
    }

    for (size_t i = 0; i < c.pupils.size(); ++i) {
        const PupilCase& expected = c.pupils[i];
        const StudentRecord stored = TestSchool::pupil(*pupils[i].id);
        const QString averageText = QString::number(stored.average, 'f', 1);
        EXPECT_EQ(QString::number(stored.total, 'f', 1), QString::fromLatin1(expected.total))
            << c.name << " pupil " << i;
        EXPECT_EQ(averageText, QString::fromLatin1(expected.average)) << c.name << " pupil " << i;
        EXPECT_EQ(stored.overall_grade, QString::fromLatin1(expected.grade)) << c.name << " pupil " << i;
        EXPECT_EQ(stored.overall_position, expected.position) << c.name << " pupil " << i;
        // The stored figures are exact: the total is its printed text read back, and
        // the grade belongs to the printed average.
        EXPECT_EQ(stored.total, QString::fromLatin1(expected.total).toDouble()) << c.name;
        EXPECT_EQ(Grading::gradeFor(averageText.toDouble()), stored.overall_grade) << c.name << " pupil " << i;
    }
    // Pupils printed with equal totals share one stored value and one place.
    for (size_t i = 0; i < c.pupils.size(); ++i) {
        for (size_t j = i + 1; j < c.pupils.size(); ++j) {
            if (qstrcmp(c.pupils[i].total, c.pupils[j].total) == 0) {
                EXPECT_EQ(TestSchool::pupil(*pupils[i].id).total, TestSchool::pupil(*pupils[j].id).total) << c.name;
                EXPECT_EQ(TestSchool::pupil(*pupils[i].id).overall_position,
                          TestSchool::pupil(*pupils[j].id).overall_position)
                    << c.name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactFiguresTest,
    ::testing::Values(
        // Added as doubles in these orders the sums are 52.599999999999994, 52.6 and
        // 52.599999999999994: printed alike, they must rank alike.
        FiguresCase{"same marks in another order",
                    {{typedMarks({"12.1", "10.2", "30.3"}), "52.6", "17.5", "D", 1},
                     {typedMarks({"10.2", "30.3", "12.1"}), "52.6", "17.5", "D", 1},
                     {typedMarks({"30.3", "12.1", "10.2"}), "52.6", "17.5", "D", 1},
                     {typedMarks({"30.3", "10.2", "12"}), "52.5", "17.5", "D", 4}}},
        // Summed as doubles: 286.99999999999994, average 40.99999999999999, "B".
        FiguresCase{"287 over seven subjects is an A",
                    {{typedMarks({"45.5", "49.5", "49.6", "30", "47.8", "41.4", "23.2"}), "287.0", "41.0", "A", 1},
                     {typedMarks({"41", "41", "41", "41", "41", "41", "41"}), "287.0", "41.0", "A", 1},
                     {typedMarks({"41", "41", "41", "41", "41", "41", "40.9"}), "286.9", "41.0", "A", 3},
                     {typedMarks({"40", "41", "41", "41", "41", "41", "40.9"}), "285.9", "40.8", "B", 4}}},
        // 61.9 / 2 is 30.95: the average is printed 31.0 (halves up) and graded so.
        FiguresCase{"an average of 30.95 prints and grades as 31.0",
                    {{typedMarks({"30.9", "31"}), "61.9", "31.0", "B", 2},
                     {typedMarks({"31", "30.9"}), "61.9", "31.0", "B", 2},
                     {typedMarks({"31", "31"}), "62.0", "31.0", "B", 1},
                     {typedMarks({"30.9", "30.9"}), "61.8", "30.9", "C", 4}}},
        FiguresCase{"tenths that do not add up in binary",
                    {{typedMarks({"0.1", "0.2", "0.3"}), "0.6", "0.2", "E", 1},
                     {typedMarks({"0.3", "0.2", "0.1"}), "0.6", "0.2", "E", 1},
                     {typedMarks({"", "", ""}), "0.0", "0.0", "E", 3}}}),
    [](const ::testing::TestParamInfo<FiguresCase>& info) { return "Case" + std::to_string(info.index); });

TEST(ExactFiguresTest, EqualMarksShareASubjectPlaceAndAreStoredExactly)
{
    TempDatabase db;
    TestSchool school;
    const qint64 classId = school.addClass(QStringLiteral("Std 7"), {}, {50});
    const auto subjects = school.subjects(classId);
    const char* typed[] = {"30.3", "3.03e1", "30.30", "30.2"};
    std::vector<StudentRecord> pupils;
    for (int i = 0; i < 4; ++i) {
        pupils.push_back(
            school.addPupil(i + 1, QStringLiteral("P%1").arg(i), QStringLiteral("S"), QStringLiteral("Std 7")));
        MarksService::saveStudentMarks(pupils.back(), subjects, typedMarks({typed[i]}));
    }
    const qint64 expected[] = {1, 1, 1, 4};
    for (int i = 0; i < 4; ++i) {
        const auto row = TestSchool::markRows(*pupils[size_t(i)].id).front();
        EXPECT_EQ(std::get<1>(row), i < 3 ? 30.3 : 30.2) << typed[i];
        EXPECT_EQ(std::get<3>(row), expected[i]) << typed[i];
    }
}

// Files written before totals were exact hold sums with noise; they rank by the
// figure they print until the pupils are saved again.
TEST(ExactFiguresTest, NoisyTotalsOfAnOlderFileTieWithTheirPrintedFigure)
{
    TempDatabase db;
    TestSchool school;
    const qint64 classId = school.addClass(QStringLiteral("Std 7"), {}, {50});
    std::vector<StudentRecord> pupils;
    for (double total : {286.99999999999994, 287.0, 52.599999999999994, 52.6}) {
        pupils.push_back(school.addPupil(qint64(pupils.size()) + 1, QStringLiteral("P"), QStringLiteral("S"),
                                         QStringLiteral("Std 7")));
        MarksStore::saveTotals(*pupils.back().id, QStringLiteral("B"), total, total / 7);
    }
    ClassRanking::rerankClassWithId(classId);
    const qint64 expected[] = {1, 1, 3, 3};
    for (size_t i = 0; i < pupils.size(); ++i)
        EXPECT_EQ(TestSchool::pupil(*pupils[i].id).overall_position, expected[i]) << i;
}

}  // namespace
