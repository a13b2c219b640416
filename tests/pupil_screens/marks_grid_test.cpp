/*
 * Puts typed and pasted marks through the grid of a MarksEntryScreen and follows them to the
 * cells, the messages and the stored rows. A test calls buildClass() or fills the school itself,
 * then openGrid(), which waits for the screen to load and switches it from list to grid. The
 * GridDriver base supplies the typing and cell helpers and reaches the grid through view(). Typed
 * marks stay in the grid until Save All, so tests read the cells for what was typed and the
 * database for what was stored. One test also enters the same marks through the forms, in a second
 * records file, and compares the results.
 */
#include "marks/marks_service.h"
#include "grid_driver.h"
#include "model_watch.h"
#include "screen_helpers.h"
#include "screens/marks/class_sheet_model.h"
#include "screens/marks/mark_field.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/marks/marks_form.h"
#include "screens/marks/marks_grid.h"
#include "screens/marks/marks_grid_view.h"
#include "screens/marks/sheet_grid.h"
#include "store/records_file.h"
#include "temp_database.h"
#include "test_school.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

// The Marks section's grid as a teacher uses it: keys, typing, pasting, Save All,
// and leaving with marks typed; everything against a real records file.
namespace {

const QString kQuestion = QStringLiteral("Discard the marks you typed?");

// Everything a save writes about a class's pupils, keyed by pupil number and subject
// order rather than ids, so two records files can be compared.
std::vector<Row> storedResults()
{
    // With left joins a pupil without marks still gives a row, its mark columns null. Sorting by
    // pupil number and subject order makes a row's index predictable, and
    // GridAndFormStoreTheSameResults relies on that when it picks rows 0, 3 and 6.
    return RecordsFile::connection().query(QStringLiteral(
        "SELECT st.no, st.total, st.average, st.overall_grade, st.overall_position, s.order_index, sm.marks, sm.grade,"
        " sm.position FROM students st LEFT JOIN student_marks sm ON sm.student_id = st.id"
        " LEFT JOIN subjects s ON s.id = sm.subject_id ORDER BY st.no, s.order_index"));
}

class MarksGridTest : public ::testing::Test, public GridDriver {
public:  // the tables of steps below act on the fixture from outside its test bodies
    // Optional so that a test can close one records file and start another half way; in_place
    // creates them at once. The school is declared after the database and so is destroyed before
    // it, an order to keep when they are reset by hand.
    std::optional<TempDatabase> m_db{std::in_place};
    std::optional<TestSchool> m_school{std::in_place};
    ModelWatch m_models;
    std::unique_ptr<MarksEntryScreen> m_screen;
    qint64 m_classId = 0;
    bool m_leaveAnswer = false;  // what confirmLeave() said, for the shell's way out

    // Class "Std 6" with `subjects` subjects out of 50 and these pupils (numbers 1..n).
    void buildClass(int subjects, const QStringList& names)
    {
        m_classId = m_school->addClass(QStringLiteral("Std 6"), {QStringLiteral("A")},
                                       std::vector<double>(size_t(subjects), 50));
        // Numbers start at 1 while grid rows start at 0, so row i shows pupil number i + 1.
        for (qsizetype i = 0; i < names.size(); ++i)
            m_school->addPupil(i + 1, names[i], QStringLiteral("Mushi"), QStringLiteral("Std 6"));
    }
    // The Marks section opened, in the grid view.
    MarksGrid* openGrid()
    {
        // A second call in the same test replaces the screen but keeps the records file, so marks
        // typed and not saved in the old screen are gone. The new screen is built before the old
        // one is destroyed.
        m_screen = std::make_unique<MarksEntryScreen>();
        m_models.watchViews(m_screen.get());
        m_screen->resize(1180, 680);
        m_screen->show();
        // setFocus() takes effect at once only in the active window, and the tests put the focus
        // on the grid's view before they type.
        QApplication::setActiveWindow(m_screen.get());
        EXPECT_TRUE(spinUntil([this] { return !m_screen->isLoading(); }));
        QTest::mouseClick(shownControl<QPushButton>(m_screen.get(), QStringLiteral("Grid")), Qt::LeftButton);
        EXPECT_TRUE(m_screen->gridShown());
        return m_screen->grid();
    }
    // Every model the screen showed stayed consistent through what the test did.
    void TearDown() override
    {
        // m_models outlives the screens, so failures from a screen that openGrid() has since
        // replaced are reported here as well.
        EXPECT_EQ(m_models.failures(), QStringList())
            << "models watched: " << m_models.watched().join(", ").toStdString();
    }
    // Asked of the current screen at each call and not kept, so the helpers follow when a test
    // opens a new one. Calling it before a screen exists would go through a null pointer.
    MarksGridView* view() override { return m_screen->grid()->view(); }
    void clickSaveAll()
    {
        QTest::mouseClick(shownControl<QPushButton>(m_screen.get(), QStringLiteral("Save All")), Qt::LeftButton);
    }
};

TEST_F(MarksGridTest, ShowsTheClassWithItsStoredMarksAndFiguresAndFollowsTheSearch)
{
    buildClass(3, {QStringLiteral("Zoë"), QStringLiteral("Juma"), QStringLiteral("Ñandú")});
    // "ABS" adds nothing to the total but turns the grade into "INC.". The paper still counts in
    // the average: 45 + 12.5 = 57.5, and 57.5 / 3 = 19.2.
    MarksService::saveStudentMarks(TestSchool::pupil(2), m_school->subjects(m_classId),
                                   {QStringLiteral("45"), QStringLiteral("ABS"), QStringLiteral("12.5")});
    openGrid();
    ASSERT_EQ(shown()->rowCount(), 3);
    EXPECT_EQ(rowName(1), QStringLiteral("2  Juma Mushi"));
    EXPECT_EQ(shown()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Subject 1\n/ 50"));
    // With three subjects, columns 0 to 2 hold the marks, 3 the total, 4 the average and 5 the
    // grade.
    EXPECT_EQ(shown()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Grade"));
    EXPECT_EQ(rowTexts(1), (QStringList{QStringLiteral("45"), QStringLiteral("ABS"), QStringLiteral("12.5"),
                                        QStringLiteral("57.5"), QStringLiteral("19.2"), QStringLiteral("INC.")}));
    EXPECT_EQ(current(), std::make_pair(0, 0));

    auto* search = shownControl<QLineEdit>(m_screen.get(), QStringLiteral("Search pupil..."));
    // Plain letters find accented ones and case is ignored, so "zoe" finds Zoë and "NANDU" finds
    // Ñandú. The last search matches nobody and must leave no rows.
    const std::pair<const char*, QStringList> searches[] = {
        {"zoe", {QStringLiteral("1  Zoë Mushi")}},
        {"NANDU", {QStringLiteral("3  Ñandú Mushi")}},
        {"mushi", {QStringLiteral("1  Zoë Mushi"), QStringLiteral("2  Juma Mushi"), QStringLiteral("3  Ñandú Mushi")}},
        {"x", {}},
    };
    for (const auto& [text, names] : searches) {
        SCOPED_TRACE(text);
        search->setText(QString::fromUtf8(text));
        QStringList rows;
        for (int row = 0; row < shown()->rowCount(); ++row)
            rows << rowName(row);
        EXPECT_EQ(rows, names);
    }
}

TEST_F(MarksGridTest, KeysMoveLikeASpreadsheetAndTheRowFiguresFollowTheTyping)
{
    buildClass(3, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    openGrid();
    view()->setFocus();
    // The row and column in `at` say where the cursor must be once `act` is done; `what` names the
    // step when it fails.
    struct Step {
        const char* what;
        std::function<void(MarksGridTest&)> act;
        std::pair<int, int> at;
    };
    // The steps share one grid and start where the one before ended, so adding or moving one
    // changes those after it. With three pupils and three subjects, (2, 2) is the last mark cell.
    const Step steps[] = {
        {"typing then Enter moves down",
         [](MarksGridTest& t) {
             t.type(QStringLiteral("45"));
             t.press(Qt::Key_Return);
         },
         {1, 0}},
        {"Enter without typing moves down", [](MarksGridTest& t) { t.press(Qt::Key_Enter); }, {2, 0}},
        {"Enter on the last row stays", [](MarksGridTest& t) { t.press(Qt::Key_Return); }, {2, 0}},
        {"typing then Tab moves right",
         [](MarksGridTest& t) {
             t.type(QStringLiteral("30"));
             t.press(Qt::Key_Tab);
         },
         {2, 1}},
        {"Tab without typing moves right", [](MarksGridTest& t) { t.press(Qt::Key_Tab); }, {2, 2}},
        {"Tab stays off the figures", [](MarksGridTest& t) { t.press(Qt::Key_Tab); }, {2, 2}},
        {"up arrow", [](MarksGridTest& t) { t.press(Qt::Key_Up); }, {1, 2}},
        {"typing then up arrow",
         [](MarksGridTest& t) {
             t.type(QStringLiteral("abs"));
             t.press(Qt::Key_Up);
         },
         {0, 2}},
        {"right arrow stays off the figures", [](MarksGridTest& t) { t.press(Qt::Key_Right); }, {0, 2}},
        {"Tab after the last subject goes to the next pupil", [](MarksGridTest& t) { t.press(Qt::Key_Tab); }, {1, 0}},
        {"Shift+Tab goes back to the pupil before",
         [](MarksGridTest& t) { t.press(Qt::Key_Backtab, Qt::ShiftModifier); },
         {0, 2}},
        {"left and down arrows",
         [](MarksGridTest& t) {
             t.press(Qt::Key_Left);
             t.press(Qt::Key_Down);
         },
         {1, 1}},
        {"typing over a mark replaces it",
         [](MarksGridTest& t) {
             // Jumps back to the cell holding 30. Down is pressed on the last row, so it takes the
             // mark in without moving the cursor.
             t.goTo(2, 0);
             t.type(QStringLiteral("12.5"));
             t.press(Qt::Key_Down);
         },
         {2, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        EXPECT_EQ(current(), step.at);
    }
    // One mark over three subjects: 45 / 3 = 15.0. The cells never typed in stay blank but count
    // in the divisor.
    EXPECT_EQ(rowTexts(0), (QStringList{QStringLiteral("45"), QString(), QString(), QStringLiteral("45.0"),
                                        QStringLiteral("15.0"), QStringLiteral("D")}));
    // Small letters are kept as typed and still mean a missed paper, so the grade is "INC." and
    // not the one for 0.0.
    EXPECT_EQ(rowTexts(1), (QStringList{QString(), QString(), QStringLiteral("abs"), QStringLiteral("0.0"),
                                        QStringLiteral("0.0"), QStringLiteral("INC.")}));
    // 30 was typed into the first cell, then 12.5 over it.
    EXPECT_EQ(rowTexts(2), (QStringList{QStringLiteral("12.5"), QString(), QString(), QStringLiteral("12.5"),
                                        QStringLiteral("4.2"), QStringLiteral("E")}));
    // The line speaks of the pupil the cursor is on, here row 2, with 12.5 / 3 printed as 4.2.
    EXPECT_EQ(m_screen->grid()->messageLine(), QStringLiteral("No. 3 C Mushi: Total 12.5, Average 4.2, Grade E"));
    EXPECT_TRUE(TestSchool::markRows(1).empty()) << "nothing is written before Save All";
}

TEST_F(MarksGridTest, APastedBlockFillsTheCellsFromTheCurrentOne)
{
    buildClass(3, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    openGrid();
    goTo(1, 1);
    // Tabs part the cells and line ends part the rows, the way spreadsheets copy. This is a block
    // of two by two, and the line end after 40 must not count as a third row, which would fall
    // outside the grid.
    QApplication::clipboard()->setText(QStringLiteral("10\t20\r\n30\t40\r\n"));
    view()->setFocus();
    press(Qt::Key_V, Qt::ControlModifier);
    // The three marks and the total, so the pasted marks are seen to reach the figures too: 10 +
    // 20 = 30.0.
    EXPECT_EQ(rowTexts(1).mid(0, 4),
              (QStringList{QString(), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30.0")}));
    EXPECT_EQ(rowTexts(2).mid(0, 4),
              (QStringList{QString(), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("70.0")}));
    EXPECT_EQ(rowTexts(0).mid(0, 3), QStringList(3)) << "the row above is untouched";
    EXPECT_EQ(Notice::current(m_screen.get()), QString()) << "a block that fits needs no word";

    // Pasted in the middle of typing a cell: the block still goes in from that cell.
    goTo(0, 0);
    // No Enter follows, so the 9 is still in an open editor when the paste comes. It must not be
    // written over the pasted 1 as that editor closes.
    type(QStringLiteral("9"));
    pasteBlock(QStringLiteral("1\t2\n"));
    EXPECT_EQ(rowTexts(0).mid(0, 3), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QString()}));
    EXPECT_EQ(view()->indexWidget(view()->currentIndex()), nullptr) << "the editor is closed";

    // Too wide and too tall: what falls outside is left out, and the grid says so.
    goTo(2, 2);
    // Starts at the last mark cell. The 7 replaces the 40 pasted before, the 8 would land on the
    // total, and 9 and 10 would fall below the last pupil: one mark in, three left out.
    m_screen->grid()->pasteText(QStringLiteral("7\t8\n9\t10\n"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("7"));
    EXPECT_EQ(Notice::current(m_screen.get()),
              QStringLiteral("Pasted 1 mark; 3 cells fell outside the grid and were left out"));
}

TEST_F(MarksGridTest, AnInvalidCellTurnsRedAndBlocksSaveAllWithItsMessage)
{
    buildClass(2, {QStringLiteral("A"), QStringLiteral("B")});
    MarksService::saveStudentMarks(TestSchool::pupil(1), m_school->subjects(m_classId),
                                   {QStringLiteral("20"), QString()});
    // Holds the 20 already stored for pupil 1, so a save that went half through would show as a
    // difference.
    const auto before = storedResults();
    openGrid();
    view()->setFocus();
    // One entry over the maximum, one with a comma instead of a decimal point, and one with a
    // second decimal.
    const std::pair<QString, QString> faults[] = {
        {QStringLiteral("51"), QStringLiteral("Marks must be 0-50")},
        {QStringLiteral("4,5"), QStringLiteral("Enter a number")},
        {QStringLiteral("12.25"), QStringLiteral("Use at most one decimal place")},
    };
    for (const auto& [typed, message] : faults) {
        SCOPED_TRACE(typed.toStdString());
        goTo(1, 1);
        type(typed);
        press(Qt::Key_Return);
        const QModelIndex bad = shown()->index(1, 1);
        EXPECT_TRUE(bad.data(ClassSheetModel::InvalidRole).toBool());
        // The exact shade is checked, so a new colour in the model has to be entered here as well.
        EXPECT_EQ(bad.data(Qt::BackgroundRole).value<QColor>(), QColor(0xFD, 0xE2, 0xE2));
        EXPECT_EQ(bad.data(Qt::ToolTipRole).toString(), message);
        // This class has two subjects, so the total, average and grade are in columns 2 to 4.
        for (int figure = 2; figure <= 4; ++figure)
            EXPECT_EQ(cell(1, figure), QStringLiteral("-")) << "no total, average or grade the save would not store";
        goTo(0, 0);  // another valid change beside it
        type(QStringLiteral("44"));
        press(Qt::Key_Return);
        clickSaveAll();
        EXPECT_EQ(Notice::current(m_screen.get()),
                  QStringLiteral("Marks not saved\nNo. 2 B Mushi, Subject 2: ") + message);
        // Enter after the 44 left the cursor on (1, 0), so it was the refused save that moved it
        // here.
        EXPECT_EQ(current(), std::make_pair(1, 1)) << "the cursor is put on the faulty cell";
        EXPECT_EQ(m_screen->grid()->messageLine(), QStringLiteral("No. 2 B Mushi, Subject 2: ") + message);
        // The valid 44 stays unwritten as well: one faulty cell holds back the whole save, not
        // just its own pupil.
        EXPECT_EQ(storedResults(), before) << "nothing was written";
    }
    // Mended, the same Save All goes through.
    goTo(1, 1);
    type(QStringLiteral("ABS"));
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1, 4), QStringLiteral("INC."));
    clickSaveAll();
    // Two pupils, because the 44 typed in the loop was still waiting in the grid: the first goes
    // from 20 to 44, the second from no marks to "ABS".
    EXPECT_EQ(Notice::current(m_screen.get()), QStringLiteral("Marks saved for 2 pupils"));
    EXPECT_FALSE(m_screen->grid()->hasUnsavedChanges());
    EXPECT_DOUBLE_EQ(TestSchool::pupil(1).total, 44);
    EXPECT_EQ(TestSchool::pupil(2).overall_grade, QStringLiteral("INC."));
}

TEST_F(MarksGridTest, AFailedSaveSaysWhyAndKeepsEveryTypedMark)
{
    buildClass(2, {QStringLiteral("A"), QStringLiteral("B")});
    openGrid();
    clickSaveAll();
    EXPECT_EQ(Notice::current(m_screen.get()), QStringLiteral("No marks were changed"))
        << "nothing to save is not a save";
    goTo(0, 0);
    type(QStringLiteral("33"));
    press(Qt::Key_Return);
    // A trigger that refuses every new mark row stands for a disk that refuses the write.
    RecordsFile::connection().exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON student_marks BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    clickSaveAll();
    const QString notice = Notice::current(m_screen.get());
    // The first line is fixed and the reason after it is left open, so the database's wording may
    // change without failing the test.
    EXPECT_TRUE(notice.startsWith(QStringLiteral("Marks not saved\n"))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("saved for")));
    EXPECT_EQ(cell(0, 0), QStringLiteral("33"));
    // The mark still counts as unsaved, so it is not taken for stored after the refusal.
    EXPECT_TRUE(m_screen->grid()->hasUnsavedChanges());
    EXPECT_TRUE(TestSchool::markRows(1).empty());
    // The total lives in the pupil's own row, not in the table with the trigger. That it is still
    // 0 shows that no figures were written without their marks.
    EXPECT_DOUBLE_EQ(TestSchool::pupil(1).total, 0);
}

TEST_F(MarksGridTest, LeavingTheGridOrItsClassAsksFirstOnlyWhenMarksWereTyped)
{
    m_classId = m_school->addClass(QStringLiteral("Std 6"), {}, {50, 50}, 1);
    m_school->addClass(QStringLiteral("Std 7"), {}, {50}, 2);
    m_school->addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 6"));
    m_school->addPupil(2, QStringLiteral("Ali"), QStringLiteral("Said"), QStringLiteral("Std 7"));
    // `leave` tries one way out and `left` tells whether it worked. For the shell's way the screen
    // itself stays as it is, and the answer from confirmLeave() is the whole result. Both get the
    // fixture as an argument because the lambdas capture nothing.
    struct WayOut {
        const char* name;
        std::function<void(MarksGridTest&)> leave;
        std::function<bool(MarksGridTest&)> left;
    };
    const WayOut ways[] = {
        {"List",
         [](MarksGridTest& t) {
             QTest::mouseClick(shownControl<QPushButton>(t.m_screen.get(), QStringLiteral("List")), Qt::LeftButton);
         },
         [](MarksGridTest& t) { return !t.m_screen->gridShown() && t.m_screen->listView()->isVisible(); }},
        {"another class",
         [](MarksGridTest& t) {
             shownControl<QComboBox>(t.m_screen.get(), QStringLiteral("Class"))->setCurrentIndex(1);
         },
         [](MarksGridTest& t) { return t.shown()->rowCount() == 1 && t.rowName(0) == QStringLiteral("2  Ali Said"); }},
        {"another section or the window", [](MarksGridTest& t) { t.m_leaveAnswer = t.m_screen->confirmLeave(); },
         [](MarksGridTest& t) { return t.m_leaveAnswer; }},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        // Nothing typed: gone at once, no question.
        openGrid();
        // Should a question come up after all, it is answered with Cancel, and left() fails too.
        MessageBox::setNextAnswer(false);
        // Puts a known text in place of the question left by the way before. If lastText() still
        // gives it after leaving, nothing was asked.
        MessageBox::inform(nullptr, QStringLiteral("(none)"), QStringLiteral("(none)"));
        m_leaveAnswer = false;
        way.leave(*this);
        EXPECT_EQ(MessageBox::lastText(), QStringLiteral("(none)"));
        EXPECT_TRUE(way.left(*this));

        // Typed: Cancel stays with the typing, Discard leaves and writes nothing.
        openGrid();
        goTo(0, 1);
        view()->setFocus();
        type(QStringLiteral("41"));  // still in its editor: that counts as typed too
        MessageBox::setNextAnswer(false);
        // Set to the opposite of what is expected, as before the other attempts, so an answer left
        // over from earlier cannot pass for a new one.
        m_leaveAnswer = true;
        way.leave(*this);
        EXPECT_EQ(MessageBox::lastText(), kQuestion);
        EXPECT_FALSE(way.left(*this));
        EXPECT_TRUE(m_screen->gridShown());
        // When the way out is another class, the box has already been moved to Std 7 and has to
        // return to the class the grid still shows.
        EXPECT_EQ(shownControl<QComboBox>(m_screen.get(), QStringLiteral("Class"))->currentText(),
                  QStringLiteral("Std 6"));
        EXPECT_EQ(rowName(0), QStringLiteral("1  Asha Juma"));
        // The 41 was never confirmed with Enter, yet it has to survive the cancelled exit.
        EXPECT_EQ(cell(0, 1), QStringLiteral("41"));

        // The same exit again from the same grid, so the marks kept by Cancel are the ones now
        // discarded.
        MessageBox::setNextAnswer(true);
        m_leaveAnswer = false;
        way.leave(*this);
        EXPECT_TRUE(way.left(*this));
        EXPECT_TRUE(TestSchool::markRows(1).empty());
    }
}

// The same marks typed into the grid and saved with Save All, or typed into each
// pupil's form and saved one by one, leave the same stored rows in two records files:
// marks, grades (ABS too), subject positions, totals, averages, overall grades and
// positions.
TEST_F(MarksGridTest, GridAndFormStoreTheSameResults)
{
    // Name i goes with row i of the marks. Asha and Baraka have the same three marks in another
    // order, 45 + 12.1 + 30.3 and 45 + 30.3 + 12.1, and so share the total 87.4. Eliya's average
    // is 122.9 / 3 = 40.97.
    const QStringList names{QStringLiteral("Asha"), QStringLiteral("Baraka"), QStringLiteral("Chausiku"),
                            QStringLiteral("Daudi"), QStringLiteral("Eliya")};
    // Ties in a subject and in the total, a missed paper, an empty field, decimals
    // that add up differently as doubles, and an average whose grade is that of its
    // printed figure (40.97 prints 41.0: "A").
    const std::vector<QStringList> marks{
        {QStringLiteral("45"), QStringLiteral("12.1"), QStringLiteral("30.3")},
        {QStringLiteral("45"), QStringLiteral("30.3"), QStringLiteral("12.1")},
        {QStringLiteral("ABS"), QStringLiteral("40"), QStringLiteral("50")},
        {QString(), QStringLiteral("0"), QStringLiteral("0.5")},
        {QStringLiteral("40.9"), QStringLiteral("41"), QStringLiteral("41")},
    };
    // Run once for each records file, so both start from the same pupils and numbers. The pupil of
    // Std 7 gets no marks but appears in storedResults(), so a change to another class by just one
    // of the two routes would show.
    const auto school = [&] {
        buildClass(3, names);
        m_school->addClass(QStringLiteral("Std 7"), {}, {50}, 2);
        m_school->addPupil(9, QStringLiteral("Other"), QStringLiteral("Class"), QStringLiteral("Std 7"));
    };

    school();
    openGrid();
    view()->setFocus();
    for (size_t row = 0; row < marks.size(); ++row) {
        // Tab from the last subject leads to the next pupil already, but starting each row by its
        // number keeps a slip in one row from shifting the rest.
        goTo(int(row), 0);
        for (const QString& mark : marks[row]) {
            // A blank is passed over without typing, so the cell is left as it was and does not
            // become a 0.
            if (mark.isEmpty())
                press(Qt::Key_Tab);
            else {
                type(mark);
                press(Qt::Key_Tab);
            }
        }
    }
    // Chausiku missed the first paper: 40 + 50 = 90.0, and divided by three subjects 30.0.
    EXPECT_EQ(rowTexts(2).mid(3),
              (QStringList{QStringLiteral("90.0"), QStringLiteral("30.0"), QStringLiteral("INC.")}));
    clickSaveAll();
    ASSERT_EQ(Notice::current(m_screen.get()), QStringLiteral("Marks saved for 5 pupils"));
    // Read out now, because the records file is given up below.
    const auto throughGrid = storedResults();
    const QString gridFile = m_db->filePath();
    // The screen goes while its database still exists, then the school, then the file. The new
    // pair is made the other way round, database first.
    m_screen.reset();
    m_school.reset();
    m_db.reset();

    m_db.emplace();
    m_school.emplace();
    // With one file for both runs, the forms would open with the grid's marks already in them and
    // the comparison would prove nothing.
    ASSERT_NE(m_db->filePath(), gridFile) << "a second records file";
    school();
    m_screen = std::make_unique<MarksEntryScreen>();
    m_models.watchViews(m_screen.get());
    m_screen->show();
    ASSERT_TRUE(spinUntil([this] { return !m_screen->isLoading(); }));
    for (size_t row = 0; row < marks.size(); ++row) {
        // The pupil is asked for anew in each round, after the wait at the end of the one before,
        // because the screen loads again after a save.
        m_screen->enterMarks(m_screen->studentAt(int(row)));
        MarksForm* form = m_screen->form();
        ASSERT_NE(form, nullptr);
        // The form writes nothing until its stored marks are in, so the fields are filled and
        // saved after that.
        ASSERT_TRUE(spinUntil([form] { return form->marksLoaded(); }));
        for (size_t s = 0; s < form->fields().size(); ++s)
            form->fields()[s]->setText(marks[row][qsizetype(s)]);
        form->save();
        ASSERT_TRUE(spinUntil([this] { return m_screen->form() == nullptr && !m_screen->isLoading(); }));
    }
    const auto throughForms = storedResults();
    EXPECT_EQ(throughGrid, throughForms);

    // The missed paper: stored 0 with "ABS", no position, and the pupil incomplete.
    ASSERT_GE(throughGrid.size(), 9u);
    // The first two pupils have three marks each and take rows 0 to 5, so row 6 is the first
    // subject of pupil 3.
    const Row& absent = throughGrid[6];
    EXPECT_EQ(absent.value(QStringLiteral("no")).toLongLong(), 3);
    EXPECT_EQ(absent.value(QStringLiteral("grade")).toString(), QStringLiteral("ABS"));
    EXPECT_EQ(absent.value(QStringLiteral("marks")).toDouble(), 0.0);
    EXPECT_EQ(absent.value(QStringLiteral("overall_grade")).toString(), QStringLiteral("INC."));
    // Rows 0 and 3 are the first ones of Asha and Baraka. Their totals must be equal as doubles
    // and not just look alike in print, though the marks were added in a different order.
    EXPECT_EQ(throughGrid[0].value(QStringLiteral("total")).toDouble(),
              throughGrid[3].value(QStringLiteral("total")).toDouble());
    EXPECT_EQ(throughGrid[0].value(QStringLiteral("overall_position")),
              throughGrid[3].value(QStringLiteral("overall_position")))
        << "equal totals tie";
}

// A notice that comes up while the grid is shown sits above its status line, which
// keeps saying what is wrong with the cell; and the greyed History says why it is.
TEST_F(MarksGridTest, NoticesLeaveTheStatusLineInView)
{
    buildClass(2, {QStringLiteral("A"), QStringLiteral("B")});
    openGrid();
    goTo(1, 1);
    // Over the maximum of 50, so Save All brings up a notice while the status line names the cell.
    // Both have to be there for their places to be compared.
    type(QStringLiteral("70"));
    press(Qt::Key_Return);
    clickSaveAll();
    QWidget* window = m_screen.get();
    // This label and the status line are found by object name, so those names have to stay in step
    // with the widgets.
    auto* notice = window->findChild<QLabel*>(QStringLiteral("notice"));
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->text().startsWith(QStringLiteral("Marks not saved")));
    auto* line = m_screen->grid()->marks()->findChild<QLabel*>(QStringLiteral("gridMessage"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), m_screen->grid()->messageLine());
    EXPECT_EQ(line->text(), QStringLiteral("No. 2 B Mushi, Subject 2: Marks must be 0-50"));
    // The line lies deeper among the widgets, so its corner is mapped to the window before it is
    // compared with the notice's place.
    const QRect lineArea(line->mapTo(window, QPoint(0, 0)), line->size());
    EXPECT_FALSE(notice->geometry().intersects(lineArea))
        << "notice " << notice->geometry().y() << "+" << notice->height() << ", line " << lineArea.y();
    EXPECT_TRUE(window->rect().contains(notice->geometry()));
    // Over the grid's cells instead: near the bottom, just above the line.
    EXPECT_LT(notice->geometry().bottom(), lineArea.top());
    // With the check above, this holds the notice's lower edge less than 40 pixels over the line,
    // so it cannot pass by sitting at the top of the window.
    EXPECT_GT(notice->geometry().bottom(), lineArea.top() - 40);

    // Saves a picture when the variable names a folder. No check depends on it.
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty())
        window->grab().save(folder + QStringLiteral("/grid-notice.png"));
    auto* history = shownControl<QPushButton>(m_screen.get(), QStringLiteral("History"));
    ASSERT_NE(history, nullptr);
    // The button stays in view but disabled, and the tool tip is what tells the teacher how to get
    // at it.
    EXPECT_FALSE(history->isEnabled());
    EXPECT_EQ(history->toolTip(), QStringLiteral("Switch to List and choose a pupil to see every exam they sat"));
}

}  // namespace
