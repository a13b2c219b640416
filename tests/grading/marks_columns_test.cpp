/*
 * Checks the marks grid as a plain ClassSheet: texts go in, and texts, figures and fault messages
 * come out. MarksColumns builds a sheet from subjects, pupils and stored marks, or reads one from
 * the records file; setText and paste then change cells, and summary and changedRows tell what a
 * row adds up to and which rows need saving. Several tests start from smallSheet, whose ids,
 * numbers and row indexes all differ, so mixing them up shows. The last test goes through
 * MarksService and a temporary database.
 */
#include "marks/marks_columns.h"
#include "marks/marks_service.h"
#include "temp_database.h"
#include "test_school.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

// The marks grid's rules without a window: what a pasted block is, where its cells
// go, and that the figures a row shows while typing are the ones a save stores.
namespace {

struct BlockCase {
    const char* name;
    QString text;
    std::vector<QStringList> rows;
};

TEST(MarksSheetBlock, SplitsRowsAtLineEndsAndCellsAtTabs)
{
    // A trailing tab opens one more empty cell, so the third case has three cells, while a
    // trailing line end opens no further row. A blank line inside the block stays as a row of one
    // empty cell, which keeps the rows below it level with their pupils. Empty text gives no rows
    // at all.
    const BlockCase cases[] = {
        {"empty", QString(), {}},
        {"one cell", QStringLiteral("45"), {{QStringLiteral("45")}}},
        {"one row, trailing line end",
         QStringLiteral("45\t30\t\n"),
         {{QStringLiteral("45"), QStringLiteral("30"), QString()}}},
        {"Windows line ends",
         QStringLiteral("1\t2\r\n3\t4\r\n"),
         {{QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("3"), QStringLiteral("4")}}},
        {"old Mac line ends, blank middle row",
         QStringLiteral("1\r\r2"),
         {{QStringLiteral("1")}, {QString()}, {QStringLiteral("2")}}},
        {"cells trimmed", QStringLiteral(" 12.5 \t abs\n"), {{QStringLiteral("12.5"), QStringLiteral("abs")}}},
        {"only the last line end closes a row", QStringLiteral("7\n\n"), {{QStringLiteral("7")}, {QString()}}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassSheet::splitBlock(c.text), c.rows);
    }
}

StudentRecord pupil(qint64 id, qint64 no, const char* first, const char* surname)
{
    StudentRecord record;
    record.id = id;
    record.no = no;
    record.name = QString::fromUtf8(first);
    record.surname = QString::fromUtf8(surname);
    return record;
}

SchoolSubject subject(qint64 id, const char* name, double max)
{
    SchoolSubject s;
    s.id = id;
    s.name = QString::fromUtf8(name);
    s.max_marks = max;
    return s;
}

// The grade is taken as given, not worked out from the mark, so a row can be "ABS" with mark 0, or
// keep an "A" for a mark that its subject's maximum no longer allows.
StudentMark stored(qint64 pupilId, qint64 subjectId, double marks, const char* grade)
{
    StudentMark m;
    m.student_id = pupilId;
    m.subject_id = subjectId;
    m.marks = marks;
    m.grade = QString::fromLatin1(grade);
    return m;
}

// Three pupils and three subjects (the last out of 30); pupil 11 has marks stored,
// one of them a missed paper; a row of an unknown subject is ignored.
ClassSheet smallSheet()
{
    // Sheet rows 0 to 2 are the pupils with ids 10 to 12 and columns 0 to 2 the subjects 1 to 3,
    // so cell {1, 0} is pupil 11's Maths, read as 40.5.
    return MarksColumns::sheet(
        7, {subject(1, "Maths", 50), subject(2, "English", 50), subject(3, "Art", 30)},
        {pupil(10, 1, "Asha", "Juma"), pupil(11, 2, "Zoë", "Mrema"), pupil(12, 3, "Ali", "Said")},
        {stored(11, 1, 40.5, "B"), stored(11, 2, 0, "ABS"), stored(11, 99, 3, "E")});
}

TEST(MarksSheetCells, StartWithTheStoredMarksAsTheFormShowsThem)
{
    const ClassSheet sheet = smallSheet();
    ASSERT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(sheet.texts(0), QStringList(3));
    // The stored 0 shows as "ABS" because of its grade; Art has no row for this pupil and stays
    // empty. One missed paper is enough for "INC." beside the 40.5.
    EXPECT_EQ(sheet.texts(1), (QStringList{QStringLiteral("40.5"), QStringLiteral("ABS"), QString()}));
    EXPECT_EQ(MarksColumns::summary(sheet, 1).grade, QStringLiteral("INC."));
    EXPECT_FALSE(sheet.hasChanges());
    EXPECT_FALSE(sheet.firstInvalid().has_value());
}

TEST(MarksSheetCells, FiguresFollowTheTextsAsASaveWorksThemOut)
{
    struct Case {
        QStringList texts;
        QString total, average, grade;
    };
    // An average divides by all three subjects, whatever was typed: with one paper missed, 80 / 3
    // = 26.67 shows as 26.7. In the last case "abc" and the empty field add nothing and " 3 " is
    // trimmed, so 3 / 3 = 1.0; summary still gives figures for a row with a fault.
    const Case cases[] = {
        {{QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("30")}, "130.0", "43.3", "A"},
        // 12.1 + 10.2 + 30.3 as doubles is not 52.6; in tenths it is.
        {{QStringLiteral("12.1"), QStringLiteral("10.2"), QStringLiteral("30.3")}, "52.6", "17.5", "D"},
        // 122.9 / 3 = 40.97 prints as 41.0, and the grade goes to the printed average.
        {{QStringLiteral("41"), QStringLiteral("41"), QStringLiteral("40.9")}, "122.9", "41.0", "A"},
        {{QStringLiteral("ABS"), QStringLiteral("50"), QStringLiteral("30")}, "80.0", "26.7", "INC."},
        {{QStringLiteral("abc"), QString(), QStringLiteral(" 3 ")}, "3.0", "1.0", "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join(QLatin1Char('|')).toStdString());
        ClassSheet sheet = smallSheet();
        for (int s = 0; s < 3; ++s)
            sheet.setText(0, s, c.texts[s]);
        const MarksSummary& figures = MarksColumns::summary(sheet, 0);
        EXPECT_EQ(QString::number(figures.total, 'f', 1), c.total);
        EXPECT_EQ(QString::number(figures.average, 'f', 1), c.average);
        EXPECT_EQ(figures.grade, c.grade);
        // The same texts go straight to MarksSummary without a sheet. Totals are compared in whole
        // tenths and averages with exact double equality, so the grid must reach its figures by
        // the same rounding as a save and not just print alike.
        const MarksSummary saved = MarksSummary::fromFields(c.texts);
        EXPECT_EQ(figures.totalTenths, saved.totalTenths);
        EXPECT_EQ(figures.average, saved.average);
    }
}

TEST(MarksSheetCells, CheckEachTextWithTheFormsMessagesAndNameTheFirstFault)
{
    ClassSheet sheet = smallSheet();
    // setText answers whether the text changed, not whether it is valid, so a refused mark still
    // goes into the cell. The three faults are typed from the bottom row upwards, so that finding
    // {0, 1} first shows the search goes by position and not by order of typing.
    EXPECT_TRUE(sheet.setText(2, 2, QStringLiteral("31")));
    EXPECT_TRUE(sheet.setText(1, 0, QStringLiteral("4,5")));
    EXPECT_FALSE(sheet.setText(1, 0, QStringLiteral("4,5"))) << "the same text again changes nothing";
    EXPECT_TRUE(sheet.setText(0, 1, QStringLiteral("12.25")));
    EXPECT_EQ(sheet.message(2, 2), QStringLiteral("Marks must be 0-30"));
    EXPECT_EQ(sheet.message(1, 0), QStringLiteral("Enter a number"));
    EXPECT_EQ(sheet.message(0, 1), QStringLiteral("Use at most one decimal place"));
    ASSERT_TRUE(sheet.firstInvalid().has_value());
    EXPECT_EQ(*sheet.firstInvalid(), (ClassSheet::Cell{0, 1}));
    EXPECT_EQ(sheet.describe({0, 1}), QStringLiteral("No. 1 Asha Juma, English: Use at most one decimal place"));
    EXPECT_EQ(sheet.describe({0, 0}), QString());

    sheet.setText(0, 1, QStringLiteral("abs"));
    EXPECT_EQ(sheet.message(0, 1), QString()) << "ABS in any case is a missed paper";
    EXPECT_EQ(*sheet.firstInvalid(), (ClassSheet::Cell{1, 0}));
}

// A maximum lowered after marks were saved: the stored mark shows its fault from the
// start, yet the row counts as changed only while something else is typed there.
TEST(MarksSheetCells, AStoredMarkAboveALoweredMaximumShowsItsFaultWithoutCountingAsTyped)
{
    ClassSheet sheet =
        MarksColumns::sheet(7, {subject(1, "Maths", 30)}, {pupil(10, 1, "Asha", "Juma")}, {stored(10, 1, 40, "A")});
    EXPECT_EQ(sheet.texts(0), QStringList{QStringLiteral("40")});
    EXPECT_EQ(sheet.message(0, 0), QStringLiteral("Marks must be 0-30"));
    // With one subject, column 1 is the first one past the marks and holds the total.
    EXPECT_EQ(sheet.text(0, 1), QStringLiteral("-")) << "no total while a mark cannot be saved";
    EXPECT_FALSE(sheet.hasChanges());
    EXPECT_EQ(*sheet.firstInvalid(), (ClassSheet::Cell{0, 0}));

    EXPECT_TRUE(sheet.setText(0, 0, QStringLiteral("25")));
    EXPECT_TRUE(sheet.isChanged(0, 0));
    EXPECT_EQ(sheet.text(0, 1), QStringLiteral("25.0"));
    // Changed means different from the text that was read, not touched: 40 to 25 and back to 40
    // leaves no change, while the fault against the maximum of 30 returns.
    EXPECT_TRUE(sheet.setText(0, 0, QStringLiteral("40")));
    EXPECT_FALSE(sheet.isChanged(0, 0)) << "typed back to what was read";
    EXPECT_EQ(sheet.message(0, 0), QStringLiteral("Marks must be 0-30"));
}

TEST(MarksSheetCells, ChangedRowsAreThoseWhoseTextsDifferFromWhatWasRead)
{
    ClassSheet sheet = smallSheet();
    sheet.setText(2, 0, QStringLiteral("20"));
    sheet.setText(1, 2, QStringLiteral("5"));
    sheet.setText(1, 2, QString());  // typed back to what was stored
    EXPECT_TRUE(sheet.isChanged(2, 0));
    EXPECT_FALSE(sheet.isRowChanged(1));
    EXPECT_EQ(sheet.changedRowCount(), 1);
    // Row 2 comes out under the pupil's id 12, with all its texts and not just the edited one,
    // because a save replaces the pupil's whole set of marks.
    const std::vector<PupilMarks> changed = MarksColumns::changedRows(sheet);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].studentId, 12);
    EXPECT_EQ(changed[0].fieldTexts, (QStringList{QStringLiteral("20"), QString(), QString()}));
}

TEST(MarksSheetPaste, FillsCellsFromTheStartAndCountsWhatFellOutside)
{
    // Element i of rows is the sheet row that takes row i of the block, so a paste can follow a
    // filtered or reordered view. filled and ignored together count the block's cells.
    struct Case {
        const char* name;
        std::vector<int> rows;
        int firstSubject;
        QString block;
        int filled, ignored;
        std::vector<QStringList> after;  // every row's texts
    };
    const QString e;
    // In the second case the start is the last column of the last row: 5 fits, 6 and 7 fall past
    // the last subject and 8 past the last shown row, hence 1 filled and 3 ignored. In the last
    // case the middle cell is empty and its target was empty already, yet it counts as filled,
    // giving 3.
    const Case cases[] = {
        {"a 2x2 block in the middle",
         {1, 2},
         1,
         QStringLiteral("10\t20\n30\t40\n"),
         4,
         0,
         {{e, e, e},
          {QStringLiteral("40.5"), QStringLiteral("10"), QStringLiteral("20")},
          {e, QStringLiteral("30"), QStringLiteral("40")}}},
        {"too wide and too tall",
         {2},
         2,
         QStringLiteral("5\t6\t7\n8\n"),
         1,
         3,
         {{e, e, e}, {QStringLiteral("40.5"), QStringLiteral("ABS"), e}, {e, e, QStringLiteral("5")}}},
        // With a search on, the shown rows are not the sheet's neighbours.
        {"rows as shown, not as stored",
         {2, 0},
         0,
         QStringLiteral("1\n2"),
         2,
         0,
         {{QStringLiteral("2"), e, e},
          {QStringLiteral("40.5"), QStringLiteral("ABS"), e},
          {QStringLiteral("1"), e, e}}},
        {"bad cells go in and show their fault",
         {0},
         0,
         QStringLiteral("x\t\t99"),
         3,
         0,
         {{QStringLiteral("x"), e, QStringLiteral("99")},
          {QStringLiteral("40.5"), QStringLiteral("ABS"), e},
          {e, e, e}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassSheet sheet = smallSheet();
        const auto outcome = sheet.paste(c.rows, c.firstSubject, ClassSheet::splitBlock(c.block));
        EXPECT_EQ(outcome.filled, c.filled);
        EXPECT_EQ(outcome.ignored, c.ignored);
        EXPECT_EQ(outcome.cells.size(), size_t(c.filled));
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(sheet.texts(row), c.after[size_t(row)]) << "row " << row;
    }
}

TEST(MarksSheetRead, ReadsTheClassPupilsAndMarksFromTheRecordsFile)
{
    TempDatabase database;
    TestSchool school;
    const qint64 classId =
        school.addClass(QStringLiteral("Std 4"), {QStringLiteral("A"), QStringLiteral("B")}, {50, 40});
    school.addClass(QStringLiteral("Std 3"), {}, {50});
    // Number 8 is added before number 3, so the expected order cannot come from the order of
    // adding. Pupil 5 of the other class would land between them if the class were not filtered.
    const StudentRecord second = school.addPupil(8, QStringLiteral("Neema"), QStringLiteral("Swai"),
                                                 QStringLiteral("Std 4"), QStringLiteral("B"));
    school.addPupil(3, QStringLiteral("Juma"), QStringLiteral("Lyimo"), QStringLiteral("Std 4"));
    school.addPupil(5, QStringLiteral("Other"), QStringLiteral("Class"), QStringLiteral("Std 3"));
    MarksService::saveStudentMarks(second, school.subjects(classId), {QStringLiteral("abs"), QStringLiteral("33.5")});

    const ClassSheet sheet = MarksColumns::read(classId);
    ASSERT_EQ(sheet.rowCount(), 2);
    EXPECT_EQ(sheet.pupil(0).no, 3) << "in number order, every stream";
    EXPECT_EQ(sheet.pupil(1).no, 8);
    EXPECT_EQ(sheet.texts(1), (QStringList{QStringLiteral("ABS"), QStringLiteral("33.5")}));
    EXPECT_EQ(sheet.column(1).check(QStringLiteral("40.5")), QStringLiteral("Marks must be 0-40"));
    // An id that no class has gives an empty sheet, not an error.
    EXPECT_EQ(MarksColumns::read(classId + 100).rowCount(), 0);
}

}  // namespace
