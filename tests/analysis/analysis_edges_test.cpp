#include "analysis_school.h"
#include "qstring_printer.h"
#include "temp_database.h"
#include "test_school.h"

#include "analysis/dashboard_figures.h"
#include "analysis/exam_analysis.h"
#include "exams/exam_service.h"
#include "reports/exam_analysis_reader.h"
#include "reports/report_state.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"

#include <gtest/gtest.h>

namespace {

// A subject's figures: name|mean grade|A,B,C,D,E|ABS|no mark|best.
QString countsLine(const ExamAnalysis::Subject& s)
{
    QStringList grades;
    for (int count : s.grades)
        grades << QString::number(count);
    return QStringList{s.name,
                       s.meanText() + QLatin1Char(' ') + s.meanGrade(),
                       grades.join(QLatin1Char(',')),
                       QStringLiteral("abs %1").arg(s.absent),
                       QStringLiteral("none %1").arg(s.noMark),
                       s.bestText()}
        .join(QLatin1Char('|'));
}

// A group's overall figures: name|pupils/with marks/in mean|mean grade|A,B,C,D,E,INC.|no marks.
QString overallCountsLine(const ExamAnalysis::Group& g)
{
    QStringList grades;
    for (int count : g.overall.grades)
        grades << QString::number(count);
    return QStringList{g.name,
                       QStringLiteral("%1/%2/%3").arg(g.overall.pupils).arg(g.overall.withMarks).arg(g.overall.inMean),
                       g.overall.meanText() + QLatin1Char(' ') + g.overall.meanGrade(), grades.join(QLatin1Char(',')),
                       QStringLiteral("no marks %1").arg(g.overall.noMarks())}
        .join(QLatin1Char('|'));
}

QStringList countsLines(const ExamAnalysis::Group& group)
{
    QStringList lines;
    for (const ExamAnalysis::Subject& s : group.subjects)
        lines << countsLine(s);
    return lines;
}

// "rank:no" of each pupil of a ranked list.
QStringList places(const std::vector<ExamAnalysis::Pupil>& pupils)
{
    QStringList lines;
    for (const ExamAnalysis::Pupil& p : pupils)
        lines << QStringLiteral("%1:%2").arg(p.rank).arg(p.no);
    return lines;
}

// Two classes at the edges of who has marks, saved as the marks grid saves them:
// Standard I's four pupils were ABS in every paper; in Standard II, Neema scored 20
// and 30, Omari sat both papers and scored 0 in each, Pendo has no marks at all.
class AnalysisEdges : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_one = m_school
                    .build(TestClass(QStringLiteral("Standard I"))
                               .withExam(QStringLiteral("OPENER EXAMINATION"), QString())
                               .withSubjects({"Maths", "English"})
                               .withPupils({{"Pupil", "1"}, {"Pupil", "2"}, {"Pupil", "3"}, {"Pupil", "4"}}))
                    .id;
        TestSchool::saveMarksInOrder(m_one, {{"ABS", "abs"}, {"ABS", "abs"}, {"ABS", "abs"}, {"ABS", "abs"}});
        m_two = m_school
                    .build(TestClass(QStringLiteral("Standard II"))
                               .withExam(QStringLiteral("OPENER EXAMINATION"), QString())
                               .withSubjects({"Maths", "English"})
                               .withPupils({{"Neema", "Temba"}, {"Omari", "Juma"}, {"Pendo", "Mushi"}}, 5))
                    .id;
        TestSchool::saveMarksInOrder(m_two, {{"20", "30"}, {"0", "0"}, {}});
    }

    TempDatabase m_database;
    TestSchool m_school;
    qint64 m_one = 0;
    qint64 m_two = 0;
};

// Every paper ABS: four pupils with marks, all INC., every paper counted under ABS;
// nobody is without marks and no mean can be formed.
TEST_F(AnalysisEdges, AClassAbsentFromEveryPaper)
{
    const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::currentOfClass(m_one);
    ASSERT_TRUE(analysis);
    EXPECT_EQ(countsLines(analysis->whole),
              (QStringList{"Maths|- -|0,0,0,0,0|abs 4|none 0|-", "English|- -|0,0,0,0,0|abs 4|none 0|-"}));
    EXPECT_EQ(overallCountsLine(analysis->whole), "Standard I|4/4/0|- -|0,0,0,0,0,4|no marks 0");
    EXPECT_TRUE(analysis->topTen.empty());
    EXPECT_TRUE(analysis->missing.empty());
}

// A typed 0 is a mark: Omari's zeros are in the means (Maths 10.0, not Neema's 20
// alone), his grade E is counted and his average is in the mean average; Pendo alone
// has no marks. The class summary still reports only Neema (total above 0).
TEST_F(AnalysisEdges, TypedZerosAreMarks)
{
    const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::currentOfClass(m_two);
    ASSERT_TRUE(analysis);
    EXPECT_EQ(countsLines(analysis->whole),
              (QStringList{"Maths|10.0 E|0,0,0,1,1|abs 0|none 1|20", "English|15.0 D|0,0,1,0,1|abs 0|none 1|30"}));
    EXPECT_EQ(overallCountsLine(analysis->whole), "Standard II|3/2/2|12.5 D|0,0,1,0,1,0|no marks 1");
    EXPECT_EQ(places(analysis->topTen), (QStringList{"1:5", "2:6"}));
    EXPECT_EQ(missingLines(*analysis),
              (QStringList{"Maths: Pendo Mushi (Standard II)", "English: Pendo Mushi (Standard II)"}));

    ReportState state;
    state.load(m_two);
    ASSERT_EQ(state.reportedPupils().size(), 1u);
    EXPECT_EQ(state.reportedPupils().front().name, "Neema");

    // Closed, both classes' exams keep every pupil with a mark and count the same.
    const ExamService::Outcome closed = ExamService::closeAll();
    ASSERT_EQ(closed.closed.size(), 2u);
    const std::optional<ExamAnalysis> school = ExamAnalysisReader::closedOfSchool(closed.closed.front().examId);
    ASSERT_TRUE(school);
    EXPECT_EQ(overallCountsLine(school->whole), "Whole School|6/6/2|12.5 D|0,0,1,0,1,4|no marks 0");
    EXPECT_EQ(countsLines(school->whole),
              (QStringList{"Maths|10.0 E|0,0,0,1,1|abs 4|none 0|20", "English|15.0 D|0,0,1,0,1|abs 4|none 0|30"}));
    // The school's trend point of that sitting has the same mean average.
    ASSERT_EQ(school->trend.size(), 1u);
    EXPECT_EQ(school->trend.front().meanTenths, 125);
}

// One subject, each pupil's previous and current mark; what the three ranked lists
// read, as "rank:pupil number".
struct RankedCase {
    const char* name;
    std::vector<int> previous;
    std::vector<int> current;
    QStringList top;
    QStringList improved;
    QStringList dropped;
};

void PrintTo(const RankedCase& c, std::ostream* out) { *out << c.name; }

class RankedLists : public ::testing::TestWithParam<RankedCase> {
protected:
    TempDatabase m_database;
    TestSchool m_school;
};

// A school big enough to tie for tenth place: every pupil tied at the tenth place is
// listed with rank 10, a tie across it keeps the shared rank and stops there, and the
// next rank is left out.
TEST_P(RankedLists, KeepEveryPupilRankedTenOrBetter)
{
    const RankedCase& c = GetParam();
    const qint64 classId =
        m_school.addClassWithExam(QStringLiteral("Standard V"), QStringLiteral("OPENER EXAMINATION"));
    m_school.addSubjects(classId, {"Maths"});
    std::vector<qint64> pupils;
    for (size_t i = 0; i < c.current.size(); ++i)
        pupils.push_back(
            *m_school
                 .addPupil(qint64(i + 1), QStringLiteral("Pupil"), QString::number(i + 1), QStringLiteral("Standard V"))
                 .id);
    const auto save = [&](const std::vector<int>& marks) {
        std::vector<std::pair<qint64, QStringList>> rows;
        for (size_t i = 0; i < marks.size(); ++i)
            rows.push_back({pupils[i], {QString::number(marks[i])}});
        TestSchool::saveMarks(classId, rows);
    };
    save(c.previous);
    ExamService::closeExam(classId);
    save(c.current);
    const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::currentOfClass(classId);
    ASSERT_TRUE(analysis);
    EXPECT_EQ(places(analysis->topTen), c.top);
    EXPECT_EQ(places(analysis->improved), c.improved);
    EXPECT_EQ(places(analysis->dropped), c.dropped);
}

INSTANTIATE_TEST_SUITE_P(
    TiesAtTheTenthPlace, RankedLists,
    ::testing::Values(
        // Three tied for tenth after nine others: twelve listed; the thirteenth is out.
        RankedCase{"ThreeTiedForTenth",
                   {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
                   {50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 41, 41, 30},
                   {"1:1", "2:2", "3:3", "4:4", "5:5", "6:6", "7:7", "8:8", "9:9", "10:10", "10:11", "10:12"},
                   {"1:1", "2:2", "3:3", "4:4", "5:5", "6:6", "7:7", "8:8", "9:9", "10:10", "10:11", "10:12"},
                   {}},
        // A tie across the tenth place keeps rank 9 three times; rank 12 is out.
        RankedCase{"TieAcrossTheTenthPlace",
                   {45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45},
                   {50, 49, 48, 47, 46, 44, 43, 42, 40, 40, 40, 39, 38},
                   {"1:1", "2:2", "3:3", "4:4", "5:5", "6:6", "7:7", "8:8", "9:9", "9:10", "9:11"},
                   {"1:1", "2:2", "3:3", "4:4", "5:5"},
                   {"1:13", "2:12", "3:9", "3:10", "3:11", "6:8", "7:7", "8:6"}},
        // The three who fell least tie for tenth among those who dropped; the top ten
        // ends at the tenth pupil.
        RankedCase{"ThreeTiedForTenthDropped",
                   {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
                   {49, 48, 48, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39},
                   {"1:1", "2:2", "2:3", "2:4", "5:5", "6:6", "7:7", "8:8", "9:9", "10:10"},
                   {},
                   {"1:13", "2:12", "3:11", "4:10", "5:9", "6:8", "7:7", "8:6", "9:5", "10:2", "10:3", "10:4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two classes with different subjects: Standard III has Art, which nobody in it has a
// mark in yet, and Standard IV has French, which Standard III does not have. Missing
// marks are only those of a class's own subjects that others of the class have.
TEST(MissingMarks, OnlyInTheClassesOwnSubjectsThatOthersOfTheClassHave)
{
    TempDatabase database;
    TestSchool school;
    const qint64 three = school.addClassWithExam(QStringLiteral("Standard III"), QStringLiteral("OPENER EXAMINATION"));
    const qint64 four = school.addClassWithExam(QStringLiteral("Standard IV"), QStringLiteral("OPENER EXAMINATION"));
    const std::vector<qint64> threeSubjects = school.addSubjects(three, {"Maths", "English", "Art"});
    const std::vector<qint64> fourSubjects = school.addSubjects(four, {"Maths", "English", "French"});
    const auto pupil = [&school](qint64 no, const char* name, const char* className) {
        return school.addPupil(no, QLatin1String(name), QStringLiteral("Kimaro"), QLatin1String(className));
    };
    school.giveMarks(pupil(1, "Aisha", "Standard III"), threeSubjects, {30, 30, std::nullopt}, "C", "C");
    school.giveMarks(pupil(2, "Bakari", "Standard III"), threeSubjects, {20, std::nullopt, std::nullopt}, "D", "E");
    pupil(3, "Chiku", "Standard III");
    school.giveMarks(pupil(4, "Daudi", "Standard IV"), fourSubjects, {30, 30, 30}, "C", "C");
    school.giveMarks(pupil(5, "Eshe", "Standard IV"), fourSubjects, {25, 25, std::nullopt}, "C", "D");

    const ExamAnalysis analysis = ExamAnalysisReader::currentOfSchool();
    EXPECT_EQ(missingLines(analysis), (QStringList{"Maths: Chiku Kimaro (Standard III)",
                                                   "English: Bakari Kimaro (Standard III), Chiku Kimaro (Standard III)",
                                                   "French: Eshe Kimaro (Standard IV)"}));
    EXPECT_EQ(analysis.missingCount(), 4);
    EXPECT_EQ(DashboardFigures::currentMissingMarks(), 4);
    const std::optional<ExamAnalysis> third = ExamAnalysisReader::currentOfClass(three);
    ASSERT_TRUE(third);
    EXPECT_EQ(missingLines(*third),
              (QStringList{"Maths: Chiku Kimaro (Standard III)",
                           "English: Bakari Kimaro (Standard III), Chiku Kimaro (Standard III)"}));
    const std::optional<ExamAnalysis> fourth = ExamAnalysisReader::currentOfClass(four);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(missingLines(*fourth), QStringList{"French: Eshe Kimaro (Standard IV)"});
}

// The dashboard counts in SQLite what the analysis counts in the program; they must
// agree where the records are odd: a pupil who moved class keeps the marks of the old
// class's subjects (which count for neither class), a pupil of a class that is not in
// the structure, and a pupil with two rows in one subject.
TEST(MissingMarks, TheDashboardsCountAgreesWithTheAnalysisOnOddRecords)
{
    TempDatabase database;
    TestSchool school;
    const qint64 three = school.addClassWithExam(QStringLiteral("Standard III"), QStringLiteral("OPENER EXAMINATION"));
    const qint64 four = school.addClassWithExam(QStringLiteral("Standard IV"), QStringLiteral("OPENER EXAMINATION"));
    const std::vector<qint64> threeSubjects = school.addSubjects(three, {"Maths", "English"});
    const std::vector<qint64> fourSubjects = school.addSubjects(four, {"Maths", "English", "French"});
    const auto pupil = [&school](qint64 no, const char* name, const char* className) {
        return school.addPupil(no, QLatin1String(name), QStringLiteral("Kimaro"), QLatin1String(className));
    };
    school.giveMarks(pupil(1, "Aisha", "Standard III"), threeSubjects, {30, 30}, "C", "C");
    pupil(2, "Bakari", "Standard III");
    const StudentRecord daudi = pupil(3, "Daudi", "Standard IV");
    school.giveMarks(daudi, fourSubjects, {30, 30, std::nullopt}, "C", "C");
    // Moved to Standard IV with Standard III's marks: none of them is of its class.
    school.giveMarks(pupil(4, "Eshe", "Standard IV"), threeSubjects, {25, 25}, "C", "C");
    school.giveMarks(pupil(5, "Faraji", "Standard IX"), threeSubjects, {10, 10}, "E", "E");
    // A second row in Maths for Daudi.
    school.giveMarks(*pupil(6, "Gaudensia", "Standard IV").id, {fourSubjects[0]}, {40}, "A", "A");
    RecordsFile::connection().execute(QStringLiteral("INSERT INTO student_marks (student_id, subject_id, marks, grade, "
                                                     "position) VALUES (?, ?, 20, 'D', 0)"),
                                      {*daudi.id, fourSubjects[0]});

    const ExamAnalysis analysis = ExamAnalysisReader::currentOfSchool();
    // Standard III: Bakari in Maths and English. Standard IV (Maths, English offered):
    // Eshe in both, Gaudensia in English.
    EXPECT_EQ(analysis.missingCount(), 5);
    EXPECT_EQ(DashboardFigures::currentMissingMarks(), analysis.missingCount());
}

}  // namespace
