/*
 * Checks the grading rules on plain values, with no database: the grade of a number, the message
 * and value of a typed field, the texts shown for a stored mark, and the summary of a form's
 * fields. Grades and typed fields run as parameterised tables, one test per row, so a new boundary
 * is just another row. The later tests follow a mark the other way, from its stored form to text
 * and back, and then combine several fields into a total, an average and a grade.
 */
#include "marks/grading.h"
#include "marks/marks_summary.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct GradeCase {
    double value;
    const char* grade;
};

class GradeForTest : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GradeForTest, BandsHaveInclusiveLowerBounds)
{
    EXPECT_EQ(Grading::gradeFor(GetParam().value), QString::fromUtf8(GetParam().grade)) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Boundaries, GradeForTest,
                         ::testing::Values(GradeCase{50, "A"}, GradeCase{41, "A"}, GradeCase{40.9, "B"},
                                           GradeCase{31, "B"}, GradeCase{30.99, "C"}, GradeCase{21, "C"},
                                           GradeCase{20.5, "D"}, GradeCase{11, "D"}, GradeCase{10.5, "E"},
                                           GradeCase{0, "E"}, GradeCase{-0.1, "INC."}, GradeCase{-50, "INC."},
                                           // The scale is fixed: a mark out of 100 is graded as typed.
                                           GradeCase{80, "A"}, GradeCase{45, "A"},
                                           GradeCase{std::numeric_limits<double>::quiet_NaN(), "INC."}));

// One typed text, judged against the maximum of its subject.
struct FieldCase {
    const char* text;
    double max;
    const char* message;  // '' for valid
    double counts;        // the value the field counts for in totals
};

class MarkFieldTest : public ::testing::TestWithParam<FieldCase> {};

// The message and the value are separate answers about the same text. A number that is refused
// still counts as typed, so 50.5 out of 50 gives a message and 50.5, while a text that is no
// number gives a message and 0.
TEST_P(MarkFieldTest, ValidationMessageAndValue)
{
    const FieldCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(Grading::validate(text, c.max), QString::fromUtf8(c.message)) << c.text;
    EXPECT_DOUBLE_EQ(Grading::fieldValue(text), c.counts) << c.text;
}

// An empty field is valid, but one of blanks only is not a number. The range is checked against
// the exact maximum and only the message rounds it: 38 out of 37.5 is refused with "0-38". Range
// comes before decimals, so 50.05, which breaks both rules, gets the range message. Decimals are
// judged on the value, not on the digits typed: 1.25e1 is 12.5 and passes, 1.234e1 is 12.34 and
// does not.
INSTANTIATE_TEST_SUITE_P(
    Fields, MarkFieldTest,
    ::testing::Values(FieldCase{"50", 50, "", 50}, FieldCase{"0", 50, "", 0}, FieldCase{"", 50, "", 0},
                      FieldCase{"50.5", 50, "Marks must be 0-50", 50.5}, FieldCase{"-1", 50, "Marks must be 0-50", -1},
                      FieldCase{"abc", 50, "Enter a number", 0}, FieldCase{"4five", 50, "Enter a number", 0},
                      FieldCase{"   ", 50, "Enter a number", 0}, FieldCase{" 45 ", 50, "", 45},
                      FieldCase{"\t12.5\n", 50, "", 12.5}, FieldCase{"1e1", 50, "", 10},
                      FieldCase{"2.5E+1", 50, "", 25}, FieldCase{"+7", 50, "", 7}, FieldCase{".5", 50, "", 0.5},
                      FieldCase{"5.", 50, "", 5}, FieldCase{"-0", 50, "", 0}, FieldCase{"4,5", 50, "Enter a number", 0},
                      FieldCase{"1e", 50, "Enter a number", 0}, FieldCase{".", 50, "Enter a number", 0},
                      FieldCase{"0x10", 50, "Enter a number", 0}, FieldCase{"inf", 50, "Enter a number", 0},
                      FieldCase{"-Infinity", 50, "Enter a number", 0}, FieldCase{"nan", 50, "Enter a number", 0},
                      FieldCase{"NaN", 50, "Enter a number", 0}, FieldCase{"1e999", 50, "Enter a number", 0},
                      FieldCase{"-1e999", 50, "Enter a number", 0}, FieldCase{"38", 37.5, "Marks must be 0-38", 38},
                      FieldCase{"37.5", 37.5, "", 37.5}, FieldCase{"100", 100, "", 100},
                      // One decimal place at most, however it is written.
                      FieldCase{"12.34", 50, "Use at most one decimal place", 12.34},
                      FieldCase{"0.05", 50, "Use at most one decimal place", 0.05},
                      FieldCase{"49.99", 50, "Use at most one decimal place", 49.99},
                      FieldCase{"1.234e1", 50, "Use at most one decimal place", 12.34},
                      FieldCase{"1.25e1", 50, "", 12.5}, FieldCase{"45.50", 50, "", 45.5},
                      FieldCase{"4.55e1", 50, "", 45.5}, FieldCase{"30.3", 50, "", 30.3}, FieldCase{"0.1", 50, "", 0.1},
                      FieldCase{"50.05", 50, "Marks must be 0-50", 50.05},
                      // A paper the pupil missed: valid in any case, counting 0.
                      FieldCase{"ABS", 50, "", 0}, FieldCase{"abs", 37.5, "", 0}, FieldCase{" aBs\t", 50, "", 0},
                      FieldCase{"AB", 50, "Enter a number", 0}, FieldCase{"ABSENT", 50, "Enter a number", 0},
                      FieldCase{"A B S", 50, "Enter a number", 0}));

// A blank field is graded like a typed 0, as an E; only the absence text gets a grade of its own.
TEST(GradingTest, AbsentMarksAreGradedShownAndPrintedApart)
{
    EXPECT_EQ(Grading::fieldGrade(QStringLiteral("abs")), QStringLiteral("ABS"));
    EXPECT_EQ(Grading::fieldGrade(QStringLiteral("0")), QStringLiteral("E"));
    EXPECT_EQ(Grading::fieldGrade(QString()), QStringLiteral("E"));
    EXPECT_EQ(Grading::fieldGrade(QStringLiteral("41")), QStringLiteral("A"));

    // The absent mark and the zero both leave marks at its default, so the number cannot tell them
    // apart; the grade "ABS" has to.
    StudentMark absent;
    absent.grade = QStringLiteral("ABS");
    StudentMark zero;
    zero.grade = QStringLiteral("E");
    zero.position = 7;
    StudentMark half;
    half.marks = 37.5;
    half.grade = QStringLiteral("B");
    half.position = 2;
    // The form field and the printed cell treat a zero differently: the field stays empty, the
    // cell prints 0.
    const struct {
        StudentMark mark;
        const char* field;
        const char* cell;
        const char* position;
    } cases[] = {{absent, "ABS", "ABS", "-"}, {zero, "", "0", "7"}, {half, "37.5", "37.5", "2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Grading::storedFieldText(c.mark), QString::fromLatin1(c.field));
        EXPECT_EQ(Grading::markCellText(c.mark), QString::fromLatin1(c.cell));
        EXPECT_EQ(Grading::positionText(c.mark), QString::fromLatin1(c.position));
    }
}

TEST(GradingTest, NumberReaderNeverYieldsANonFiniteValue)
{
    // These are spellings of infinity and NaN, and numbers beyond the range of a double, which
    // ends near 1.8e308. They must give no value at all, because one infinity or NaN would spoil
    // every sum it entered.
    for (const char* text : {"inf", "+inf", "infinity", "nan", "-nan", "1e400", "1e308000", "NAN(123)"})
        EXPECT_FALSE(Grading::readNumber(QString::fromLatin1(text)).has_value()) << text;
    const auto zero = Grading::readNumber(QStringLiteral("-0.0"));
    ASSERT_TRUE(zero.has_value());
    // Needs signbit, since -0.0 == 0.0 is true and a comparison would not notice the sign.
    EXPECT_FALSE(std::signbit(*zero));
}

// For display only: halves go up, so 37.5 reads 38, while 37.4 reads 37. Marks are still checked
// against the unrounded maximum.
TEST(GradingTest, MaximumIsShownRoundedToAWholeNumber)
{
    EXPECT_EQ(Grading::maxText(50), QStringLiteral("50"));
    EXPECT_EQ(Grading::maxText(37.5), QStringLiteral("38"));
    EXPECT_EQ(Grading::maxText(37.4), QStringLiteral("37"));
    EXPECT_EQ(Grading::maxText(100), QStringLiteral("100"));
}

TEST(GradingTest, StoredMarksAreShownAsStoredAndReadBackExactly)
{
    // 12.34 and 49.95 have more decimals than a typed mark may have, yet a stored one is shown in
    // full, as rounding it would change the mark when the field is read back. Zero is shown as an
    // empty field.
    const struct {
        double marks;
        const char* text;
    } cases[] = {{45, "45"}, {37.5, "37.5"}, {45.5, "45.5"}, {12.34, "12.34"}, {0.1, "0.1"}, {49.95, "49.95"}, {0, ""}};
    for (const auto& c : cases) {
        const QString text = Grading::storedMarkText(c.marks);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.marks;
        if (c.marks != 0) {
            // Exact equality is intended; EXPECT_DOUBLE_EQ would let a difference of a few units
            // in the last place through.
            EXPECT_EQ(Grading::fieldValue(text), c.marks) << "must read back bit-for-bit";
        }
    }
    // An awkward binary value still comes back as the very same double.
    const double awkward = 1.0 / 3.0 * 30;
    EXPECT_EQ(Grading::fieldValue(Grading::storedMarkText(awkward)), awkward);
}

// The divisor is the number of fields, whatever they hold: 50 and a blank average 25, and "abc"
// with 41 gives 41 / 2 = 20.5, a D. A list without fields must give an average of 0, not a
// division by zero. With one paper absent, 100 / 3 is kept as 33.3, which would be a B, but the
// grade becomes INC.
TEST(MarksSummaryTest, AveragesOverEverySubjectIncludingEmptyFields)
{
    const struct {
        QStringList fields;
        double total;
        double average;
        const char* grade;
        const char* status;
    } cases[] = {
        {{QStringLiteral("50"), QString()}, 50, 25, "C", "Complete"},
        {{}, 0, 0, "E", "Empty"},
        {{QString(), QString(), QString()}, 0, 0, "E", "Empty"},
        // 122.5 / 3 is 40.83...: the average is kept as printed, 40.8.
        {{QStringLiteral("45"), QStringLiteral("37.5"), QStringLiteral(" 40 ")}, 122.5, 40.8, "B", "Complete"},
        {{QStringLiteral("abc"), QStringLiteral("41")}, 41, 20.5, "D", "Complete"},
        // An absent paper counts 0 and leaves the pupil incomplete, whatever the average.
        {{QStringLiteral("ABS"), QStringLiteral("50"), QStringLiteral("50")}, 100, 33.3, "INC.", "Complete"},
        {{QStringLiteral("abs")}, 0, 0, "INC.", "Empty"},
    };
    // In these cases the status goes with the total, not with the number of fields filled in: 50
    // beside a blank is "Complete", a lone "abs" is "Empty".
    for (const auto& c : cases) {
        const MarksSummary s = MarksSummary::fromFields(c.fields);
        EXPECT_DOUBLE_EQ(s.total, c.total) << c.fields.join('|').toStdString();
        EXPECT_DOUBLE_EQ(s.average, c.average);
        EXPECT_EQ(s.grade, QString::fromLatin1(c.grade));
        EXPECT_EQ(s.statusText(), QString::fromLatin1(c.status));
    }
}

}  // namespace
