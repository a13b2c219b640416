/*
 * Checks the state behind a class's reports: the header, year and file names it composes, the
 * pupils and grades it counts, and what it reads from the record store. The header, file name and
 * count tests fill a ReportState by hand, so the expected values follow from fields set in the
 * test itself. The loading tests write a school through TestSchool into the fixture's database
 * first and call load() afterwards, then look at the public fields it filled. Header and file name
 * rules are tables with one row per combination of inputs.
 */
#include "reports/report_state.h"
#include "store/records_file.h"
#include "test_school.h"
#include "temp_database.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// ---- examHeader and classYear ---------------------------------------------------

struct HeaderCase {
    const char* label;
    // The class is put into the state either way; this decides only whether it is the selected
    // one.
    bool classSelected;
    const char* classTitle;
    const char* classYearText;
    bool hasProfile;
    const char* profileTitle;
    const char* profileYear;
    const char* header;
    // Expected from classYear(), which falls back on its own: with only a class title the header
    // carries no year, yet this is the profile's 2026.
    const char* year;
};

class ExamHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// The header comes whole from one source. A selected class with a title, a year or both supplies
// it alone, so "MID TERM" without a year does not borrow the profile's 2026. With both class texts
// empty the profile supplies title and year, and without a profile the built-in text stands in.
// The year is looked up separately: class, then profile, then the built-in 2026.
TEST_P(ExamHeaderTest, ClassTextsWinOverTheProfileAndBuiltInTextsStandInWithoutOne)
{
    const HeaderCase& c = GetParam();
    ReportState state;
    SchoolClass schoolClass;
    schoolClass.id = 7;
    schoolClass.name = QStringLiteral("Standard VII");
    schoolClass.exam_title = QString::fromUtf8(c.classTitle);
    schoolClass.exam_year = QString::fromUtf8(c.classYearText);
    state.classes.push_back(schoolClass);
    if (c.classSelected)
        state.selectedClassId = 7;
    if (c.hasProfile) {
        SchoolProfile profile;
        profile.exam_title = QString::fromUtf8(c.profileTitle);
        profile.exam_year = QString::fromUtf8(c.profileYear);
        state.profile = profile;
    }
    EXPECT_EQ(state.examHeader(), QString::fromUtf8(c.header));
    EXPECT_EQ(state.classYear(), QString::fromUtf8(c.year));
}

// A profile with empty texts still counts as a profile: it gives " - " and an empty year, not the
// built-in ones. The last two rows fill in the class's texts without selecting it, so MID TERM
// turning up there would mean an unselected class had been used.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExamHeaderTest,
    ::testing::Values(
        HeaderCase{"class title and year", true, "MID TERM", "2025", true, "TERMINAL EXAMINATION RESULTS", "2026",
                   "MID TERM - 2025", "2025"},
        HeaderCase{"class title only", true, "MID TERM", "", true, "TERMINAL EXAMINATION RESULTS", "2026", "MID TERM",
                   "2026"},
        HeaderCase{"class year only", true, "", "2025", true, "TERMINAL EXAMINATION RESULTS", "2026", "2025", "2025"},
        HeaderCase{"neither: the profile's", true, "", "", true, "TERMINAL EXAMINATION RESULTS", "2026",
                   "TERMINAL EXAMINATION RESULTS - 2026", "2026"},
        HeaderCase{"neither, profile empty", true, "", "", true, "", "", " - ", ""},
        HeaderCase{"no profile", true, "", "", false, "", "", "EXAMINATION RESULTS - 2026", "2026"},
        HeaderCase{"no profile, class title", true, "MOCK", "", false, "", "", "MOCK", "2026"},
        HeaderCase{"no class selected", false, "MID TERM", "2025", true, "ANNUAL", "2024", "ANNUAL - 2024", "2024"},
        HeaderCase{"no class selected, no profile", false, "MID TERM", "2025", false, "", "",
                   "EXAMINATION RESULTS - 2026", "2026"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and the
        // names must differ within the suite. "neither: the profile's" becomes
        // "neither__the_profile_s", so two labels must not differ in punctuation alone.
        std::string name = info.param.label;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// ---- File names -------------------------------------------------------------------

struct FileNameCase {
    const char* className;  // nullptr: no class selected
    const char* year;
    const char* summary;
    const char* cards;
};

class ReportFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

// Each space, slash and backslash becomes one underscore, in the class name and in the year alike.
// Runs are not merged, and dots and parentheses stay.
TEST_P(ReportFileNameTest, SpacesAndPathSeparatorsAreReplaced)
{
    const FileNameCase& c = GetParam();
    ReportState state;
    SchoolProfile profile;
    // The class below gets no year of its own, so the year in the file names falls back to this
    // one, even when it is empty.
    profile.exam_year = QString::fromUtf8(c.year);
    state.profile = profile;
    if (c.className) {
        SchoolClass schoolClass;
        schoolClass.id = 1;
        schoolClass.name = QString::fromUtf8(c.className);
        state.classes.push_back(schoolClass);
        state.selectedClassId = 1;
    }
    EXPECT_EQ(state.summaryFileName(), QString::fromUtf8(c.summary));
    EXPECT_EQ(state.cardsFileName(), QString::fromUtf8(c.cards));
}

// Two spaces in "Std  3 (East)" give two underscores, and "../..\x" becomes ".._.._x", one path
// component that cannot leave the target folder. A missing class or year leaves its place empty
// but keeps the underscore beside it, as in "_Results_2026.pdf" and "Class_One_Results_.pdf".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportFileNameTest,
    ::testing::Values(
        FileNameCase{"Standard VII", "2026", "Standard_VII_Results_2026.pdf", "Standard_VII_Report_Cards_2026.pdf"},
        FileNameCase{"Std  3 (East)", "2025", "Std__3_(East)_Results_2025.pdf", "Std__3_(East)_Report_Cards_2025.pdf"},
        FileNameCase{"Class One", "", "Class_One_Results_.pdf", "Class_One_Report_Cards_.pdf"},
        FileNameCase{nullptr, "2026", "_Results_2026.pdf", "_Report_Cards_2026.pdf"},
        FileNameCase{"Std 4/B", "2025/26", "Std_4_B_Results_2025_26.pdf", "Std_4_B_Report_Cards_2025_26.pdf"},
        FileNameCase{"../..\\x", "2026", ".._.._x_Results_2026.pdf", ".._.._x_Report_Cards_2026.pdf"}));

// ---- Reported pupils and grade counts ------------------------------------------------

StudentRecord pupil(qint64 id, double total, const QString& grade)
{
    // Total and grade are set independently of each other, so a test can pair a grade with a total
    // that would not normally earn it.
    StudentRecord record;
    record.id = id;
    record.no = id;
    record.total = total;
    record.overall_grade = grade;
    return record;
}

// A pupil is reported by total alone, whatever the grade says. Zero and -3 fail the test, and so
// does NaN, because a comparison with NaN is false.
TEST(ReportStateCounts, OnlyPupilsWithATotalAboveZeroAreReportedAndCounted)
{
    ReportState state;
    state.pupils = {pupil(1, 120, "A"),
                    pupil(2, 0, "E"),
                    pupil(3, 80.5, "B"),
                    pupil(4, -3, "INC."),
                    pupil(5, std::numeric_limits<double>::quiet_NaN(), "A"),
                    pupil(6, 10, "INC."),
                    pupil(7, 15, "Z"),
                    pupil(8, 30, "")};
    const std::vector<StudentRecord> reported = state.reportedPupils();
    std::vector<qint64> ids;
    for (const StudentRecord& record : reported)
        ids.push_back(record.no);
    EXPECT_EQ(ids, (std::vector<qint64>{1, 3, 6, 7, 8}));
    EXPECT_TRUE(state.hasReportedPupils());

    // The list has a fixed order and keeps grades nobody has. Its sum can be below the number of
    // reported pupils: pupils 7 and 8 are reported, but "Z" and the empty grade have no entry, so
    // five pupils give a sum of three.
    const QList<QPair<QString, int>> expected{{"A", 1}, {"B", 1},    {"C", 0},  {"D", 0},
                                              {"E", 0}, {"INC.", 1}, {"ABS", 0}};
    EXPECT_EQ(state.overallGradeCounts(), expected);

    state.pupils = {pupil(1, 0, "")};
    EXPECT_FALSE(state.hasReportedPupils());
    EXPECT_TRUE(state.reportedPupils().empty());
}

// Counting goes row by row, while markFor() picks one row. Pupil 3 has two rows in subject 10, and
// both are counted, B and D, so two reported pupils give three grades.
TEST(ReportStateCounts, SubjectCountsUseReportedPupilsAndTheLastOfTwinRows)
{
    ReportState state;
    state.pupils = {pupil(1, 50, "A"), pupil(2, 0, ""), pupil(3, 40, "B")};
    auto mark = [](qint64 student, qint64 subject, double value, const QString& grade) {
        StudentMark row;
        row.student_id = student;
        row.subject_id = subject;
        row.marks = value;
        row.grade = grade;
        return row;
    };
    // Pupil 2's E is left out because that pupil's total is 0, and the C belongs to subject 11.
    state.marks = {mark(1, 10, 45, "A"), mark(2, 10, 5, "E"), mark(3, 10, 35, "B"), mark(3, 10, 12, "D"),
                   mark(1, 11, 30, "C")};
    const QList<QPair<QString, int>> maths{{"A", 1}, {"B", 1}, {"C", 0}, {"D", 1}, {"E", 0}, {"INC.", 0}, {"ABS", 0}};
    EXPECT_EQ(state.subjectGradeCounts(10), maths);
    // markFor() returns null when the pupil has no row in the subject, so the pointer is checked
    // before its grade is read. Of the twin rows it gives the later one, D.
    ASSERT_NE(state.markFor(3, 10), nullptr);
    EXPECT_EQ(state.markFor(3, 10)->grade, QStringLiteral("D"));
    EXPECT_EQ(state.markFor(2, 11), nullptr);
}

// ---- Loading from the record store ------------------------------------------------------

class ReportStateLoad : public ::testing::Test {
protected:
    // As a fixture member it is set up before the test body runs and outlives the TestSchool and
    // ReportState declared there.
    TempDatabase m_database;
};

// The data is arranged so that a wrong order or filter shows: the first class sorts after the
// second by name, pupil 5 is added before pupil 2, and one pupil's class differs in letter case
// only.
TEST_F(ReportStateLoad, FirstClassIsChosenAndOnlyItsPupilsAndMarksAreRead)
{
    TestSchool school;
    const qint64 first = school.addClass(QStringLiteral("Standard VII"));
    const qint64 second = school.addClass(QStringLiteral("Standard VI"));
    const std::vector<qint64> subjects = school.addSubjects(first, {"Maths", "English"});
    const std::vector<qint64> otherSubjects = school.addSubjects(second, {"Science"});
    const qint64 b = *school.addPupil(5, "Baraka", "Moshi", "Standard VII").id;
    const qint64 a = *school.addPupil(2, "Amina", "Juma", "Standard VII").id;
    school.addPupil(3, "Lower", "Case", "standard vii");
    const qint64 other = *school.addPupil(4, "Other", "Class", "Standard VI").id;
    school.giveMarks(a, subjects, {40, 30}, "B", "B");
    // The empty optional leaves English without a mark, so the class has 2 + 1 = 3 marks to load.
    school.giveMarks(b, subjects, {20, std::nullopt}, "C", "D");
    school.giveMarks(other, otherSubjects, {45}, "A", "A");

    ReportState state;
    state.load();
    ASSERT_EQ(state.selectedClassId, first);
    EXPECT_EQ(state.className(), QStringLiteral("Standard VII"));
    // Counts the whole school, including the "standard vii" pupil, who belongs to neither class
    // because class names are matched with their case.
    EXPECT_EQ(state.schoolPupilCount, 4);
    ASSERT_EQ(state.pupils.size(), 2u);
    EXPECT_EQ(state.pupils[0].no, 2);
    EXPECT_EQ(state.pupils[1].no, 5);
    ASSERT_EQ(state.subjects.size(), 2u);
    EXPECT_EQ(state.subjects[0].name, QStringLiteral("Maths"));
    EXPECT_EQ(state.marks.size(), 3u);
    for (const StudentMark& mark : state.marks)
        EXPECT_NE(mark.student_id, other);

    state.load(second);
    EXPECT_EQ(state.className(), QStringLiteral("Standard VI"));
    ASSERT_EQ(state.pupils.size(), 1u);
    EXPECT_EQ(state.pupils[0].id, other);
    EXPECT_EQ(state.marks.size(), 1u);
    // The choice survives a reload without an id.
    state.load();
    EXPECT_EQ(state.selectedClassId, second);
}

// With no class to select there is nothing to filter by, so pupils stay whatever class name they
// carry. Subjects and marks stay empty.
TEST_F(ReportStateLoad, WithoutClassesEveryPupilOfTheSchoolStays)
{
    TestSchool school;
    school.addPupil(1, "Amina", "Juma", "Standard VII");
    school.addPupil(2, "Baraka", "Moshi", "Gone Class");
    ReportState state;
    state.load();
    EXPECT_FALSE(state.selectedClassId.has_value());
    EXPECT_EQ(state.pupils.size(), 2u);
    EXPECT_TRUE(state.subjects.empty());
    EXPECT_TRUE(state.marks.empty());
    EXPECT_EQ(state.className(), QString());
    EXPECT_EQ(state.summaryFileName(), QStringLiteral("_Results_2026.pdf"));
    // This differs from the built-in "EXAMINATION RESULTS", so the title comes from a profile that
    // load() read from the store.
    EXPECT_EQ(state.examHeader(), QStringLiteral("TERMINAL EXAMINATION RESULTS - 2026"));
}

// load() is not all or nothing: it stores results as it goes, and an exception leaves the earlier
// ones in place.
TEST_F(ReportStateLoad, AFailedStepKeepsWhatWasReadBefore)
{
    TestSchool school;
    school.addClass(QStringLiteral("Standard VII"));
    school.addPupil(1, "Amina", "Juma", "Standard VII");
    // Makes the reading of subjects throw. Profile, classes and pupils must be stored before that
    // point for the checks below to hold.
    RecordsFile::connection().execute(QStringLiteral("DROP TABLE subjects"));
    ReportState state;
    EXPECT_ANY_THROW(state.load());
    EXPECT_TRUE(state.profile.has_value());
    EXPECT_EQ(state.classes.size(), 1u);
    EXPECT_EQ(state.pupils.size(), 1u);
}

}  // namespace
