/*
 * Drives the marks entry screen through its buttons, keys and pasted text, then checks the remarks
 * cells, the notices and what RemarkService has stored. The fixture saves a small class into a
 * temporary database, and openRemarks brings the screen up on the Remarks view; the GridDriver
 * helpers then act on whatever view() returns, so a test opens the view before it types. Cells are
 * read through the shown model, while stored remarks are read back from the service, which lets a
 * test tell typed text from saved text. A ModelWatch set on the screen's views is asked for
 * failures after each test.
 */
#include "marks/marks_service.h"
#include "grid_driver.h"
#include "model_watch.h"
#include "remarks/remark_service.h"
#include "screen_helpers.h"
#include "screens/marks/class_sheet_model.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/marks/marks_grid.h"
#include "screens/marks/marks_grid_view.h"
#include "screens/marks/sheet_grid.h"
#include "store/pupil_store.h"
#include "temp_database.h"
#include "test_school.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// The Remarks view of the marks grid, as a teacher types in it: keys, paste, the
// defaults set apart, Save Remarks; against a real records file.
namespace {

// Members are destroyed in reverse order, so the screen goes before the model watch, the school
// and the database it was opened on. TearDown runs earlier still, while the screen and its models
// exist.
class RemarksGridTest : public ::testing::Test, public GridDriver {
public:
    TempDatabase m_db;
    TestSchool m_school;
    ModelWatch m_models;
    std::unique_ptr<MarksEntryScreen> m_screen;
    qint64 m_classId = 0;
    // Pupil ids in the order added, which is also the row order the tests count on: m_pupils[1] is
    // Baraka, shown in row 1.
    std::vector<qint64> m_pupils;

    // "Std 6" with two subjects and three pupils: A (grade A), B (grade E), C (no marks).
    void SetUp() override
    {
        m_classId = m_school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50, 50});
        // The number is worked out before push_back grows the vector, so the pupils get 1, 2 and
        // 3. Each id is read straight out of its optional, so addPupil has to return a stored
        // record.
        for (const char* name : {"Asha", "Baraka", "Chausiku"})
            m_pupils.push_back(*m_school
                                    .addPupil(int(m_pupils.size()) + 1, QLatin1String(name), QStringLiteral("Mushi"),
                                              QStringLiteral("Std 6"))
                                    .id);
        // Asha's marks add up to 89 and Baraka's to 11, which puts them at the two ends, A and E.
        // Chausiku is left out on purpose: without marks she has no grade and so no default
        // remark.
        MarksService::saveClassMarks(m_classId, {{m_pupils[0], {QStringLiteral("45"), QStringLiteral("44")}},
                                                 {m_pupils[1], {QStringLiteral("5"), QStringLiteral("6")}}});
    }
    // Every model the screen showed stayed consistent through what the test did.
    void TearDown() override
    {
        EXPECT_EQ(m_models.failures(), QStringList())
            << "models watched: " << m_models.watched().join(", ").toStdString();
    }
    // Anything the first load should find must be stored before this call. The checks inside are
    // EXPECT and not ASSERT because a fatal gtest assertion can't be used in a function that
    // returns a value. The returned pointer is good only while m_screen lives.
    SheetGrid* openRemarks()
    {
        m_screen = std::make_unique<MarksEntryScreen>();
        // Watching starts before the screen is shown, so model changes made during the first load
        // are checked too.
        m_models.watchViews(m_screen.get());
        m_screen->resize(1180, 680);
        m_screen->show();
        QApplication::setActiveWindow(m_screen.get());
        // The load can still be running when show() returns; the clicks below wait until the
        // screen says it has finished.
        EXPECT_TRUE(spinUntil([this] { return !m_screen->isLoading(); }));
        QTest::mouseClick(shownControl<QPushButton>(m_screen.get(), QStringLiteral("Grid")), Qt::LeftButton);
        // Looked up only after the click on Grid, since shownControl is asked for a button that is
        // on show.
        QTest::mouseClick(shownControl<QPushButton>(m_screen.get(), QStringLiteral("Remarks")), Qt::LeftButton);
        EXPECT_TRUE(m_screen->grid()->remarksShown());
        // A picture of the view for a person to look at, when asked.
        if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty()) {
            // Gives 1266 by 678, for the picture only; an ordinary run stays at 1180 by 680. The
            // events are processed before grab() so that the new size has been laid out.
            m_screen->resize(1366 - 100, 768 - 90);
            QApplication::processEvents();
            m_screen->grab().save(folder + QStringLiteral("/remarks-view.png"));
        }
        return m_screen->grid()->remarks();
    }
    // The key, paste and cell helpers work on this view, so it needs openRemarks to have run:
    // before that m_screen is null.
    MarksGridView* view() override { return m_screen->grid()->remarks()->view(); }
    bool isDefault(int row, int column)
    {
        return shown()->index(row, column).data(ClassSheetModel::DefaultRole).toBool();
    }
    // The grade must be one the defaults list holds. The list is kept in a local because found
    // points into it; the text is returned by value, so it outlives the list.
    static QString defaultOf(const char* grade, bool classTeacher)
    {
        const std::vector<DefaultRemark> defaults = RemarkService::defaults();
        const DefaultRemark* found = RemarkService::defaultOf(defaults, QLatin1String(grade));
        return classTeacher ? found->class_teacher : found->head_teacher;
    }
};

TEST_F(RemarksGridTest, ShowsEachPupilsDefaultsApartFromTypedRemarks)
{
    // Saved before the screen opens, so it arrives as a stored remark. Only the head teacher's
    // half is given; the nullopt leaves Baraka's other remark following the default.
    RemarkService::saveTyped({{m_pupils[1], std::nullopt, QStringLiteral("See me with a parent.")}});
    openRemarks();
    ASSERT_EQ(shown()->rowCount(), 3);
    ASSERT_EQ(shown()->columnCount(), 3);
    EXPECT_EQ(shown()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Class Teacher's Remark");
    EXPECT_EQ(shown()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Head Teacher's Remark");
    EXPECT_EQ(shown()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Grade");
    EXPECT_EQ(cell(0, 0), defaultOf("A", true));
    EXPECT_TRUE(isDefault(0, 0));
    EXPECT_TRUE(shown()->index(0, 0).data(Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(cell(1, 1), "See me with a parent.");
    EXPECT_FALSE(isDefault(1, 1));
    EXPECT_FALSE(shown()->index(1, 1).data(Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(cell(1, 2), "E");
    EXPECT_EQ(cell(2, 0), "") << "no marks, no default";
}

// Walks one cursor through a table of steps, each starting where the one before ended: (0,0),
// Enter to (1,0), Tab to (1,1), Tab past the grade to (2,0). Reordering the steps changes the
// positions they expect.
TEST_F(RemarksGridTest, TypingMovesLikeTheMarksGridAndSaveRemarksStoresThemInOneGo)
{
    openRemarks();
    goTo(0, 0);
    struct Step {
        const char* what;
        std::function<void(RemarksGridTest&)> act;
        std::pair<int, int> at;
    };
    const Step steps[] = {
        {"typing then Enter moves down",
         [](RemarksGridTest& t) {
             t.type(QStringLiteral("Reads widely."));
             t.press(Qt::Key_Return);
         },
         {1, 0}},
        {"typing then Tab moves right",
         [](RemarksGridTest& t) {
             t.type(QStringLiteral("Must revise daily."));
             t.press(Qt::Key_Tab);
         },
         {1, 1}},
        {"Tab stays off the grade", [](RemarksGridTest& t) { t.press(Qt::Key_Tab); }, {2, 0}},
        {"typing the default follows it",
         [](RemarksGridTest& t) {
             t.goTo(0, 1);
             // Text equal to the default is not kept as a typed remark. That is why Asha's stored
             // record below still has nullopt for the head teacher.
             t.type(defaultOf("A", false));
             t.press(Qt::Key_Down);
         },
         {1, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        // The extra parentheses are needed because the preprocessor would split the macro's
        // argument at the comma inside the braces.
        EXPECT_EQ((std::pair{view()->currentIndex().row(), view()->currentIndex().column()}), step.at);
    }
    EXPECT_EQ(cell(0, 0), "Reads widely.");
    EXPECT_EQ(cell(1, 0), "Must revise daily.");
    EXPECT_TRUE(isDefault(0, 1));
    EXPECT_TRUE(RemarkService::typedOfClass(QStringLiteral("Std 6")).empty()) << "nothing is written before saving";

    QTest::mouseClick(shownControl<QPushButton>(m_screen.get(), QStringLiteral("Save Remarks")), Qt::LeftButton);
    EXPECT_EQ(Notice::current(m_screen.get()), "Remarks saved for 2 pupils");
    const std::map<qint64, StudentRemark> typed = RemarkService::typedOfClass(QStringLiteral("Std 6"));
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed.at(m_pupils[0]), (StudentRemark{m_pupils[0], QStringLiteral("Reads widely."), std::nullopt}));
    EXPECT_EQ(typed.at(m_pupils[1]), (StudentRemark{m_pupils[1], QStringLiteral("Must revise daily."), std::nullopt}));

    // Clearing a typed remark (Delete) makes it follow the default again.
    goTo(0, 0);
    // Emptying the cell and saving removes Asha's stored remarks altogether, as she had no second
    // typed one; a record with two empty halves would fail the count of 0 below.
    press(Qt::Key_Delete);
    EXPECT_TRUE(isDefault(0, 0));
    EXPECT_EQ(cell(0, 0), defaultOf("A", true));
    EXPECT_TRUE(m_screen->grid()->remarks()->saveAll());
    EXPECT_EQ(RemarkService::typedOfClass(QStringLiteral("Std 6")).count(m_pupils[0]), 0u);
}

// Marks saved in the grid while remarks are typed and not saved: the Remarks view
// follows the new grades at once, a pupil whose grade changed showing the new
// grade's defaults, and what was typed stays typed, to be saved into the same exam.
TEST_F(RemarksGridTest, MarksSavedBesideTypedRemarksBringTheNewGradesDefaults)
{
    // Kept to compare after the trip to the marks grid: the unsaved text survives only if the same
    // view comes back.
    SheetGrid* remarks = openRemarks();
    goTo(0, 0);
    type(QStringLiteral("Reads widely."));
    press(Qt::Key_Return);
    // These three fix the starting point. Without them the later checks on Baraka's row could pass
    // with nothing having changed.
    ASSERT_TRUE(remarks->hasUnsavedChanges());
    ASSERT_EQ(cell(1, 0), defaultOf("E", true));
    ASSERT_EQ(cell(1, 2), "E");

    // Baraka (row 1) from grade E to A, and Chausiku (row 2) her first marks, in the
    // marks grid beside it.
    QTest::mouseClick(shownControl<QPushButton>(m_screen.get(), QStringLiteral("Marks")), Qt::LeftButton);
    ASSERT_FALSE(m_screen->grid()->remarksShown());
    QAbstractItemModel* marks = m_screen->grid()->model();
    // The same 45 and 44 that earned Asha her A, set through the marks model without keys, since
    // typing is not what is tested here.
    ASSERT_TRUE(marks->setData(marks->index(1, 0), QStringLiteral("45")));
    ASSERT_TRUE(marks->setData(marks->index(1, 1), QStringLiteral("44")));
    ASSERT_TRUE(marks->setData(marks->index(2, 0), QStringLiteral("20")));
    ASSERT_TRUE(marks->setData(marks->index(2, 1), QStringLiteral("20")));
    QTest::mouseClick(shownControl<QPushButton>(m_screen.get(), QStringLiteral("Save All")), Qt::LeftButton);
    ASSERT_EQ(Notice::current(m_screen.get()), "Marks saved for 2 pupils");
    ASSERT_EQ(TestSchool::pupil(m_pupils[1]).overall_grade, "A");
    // Read back from the store and used below, so the test does not depend on which grade 20 and
    // 20 come to.
    const QString third = TestSchool::pupil(m_pupils[2]).overall_grade;
    ASSERT_FALSE(third.isEmpty());

    QTest::mouseClick(shownControl<QPushButton>(m_screen.get(), QStringLiteral("Remarks")), Qt::LeftButton);
    ASSERT_EQ(m_screen->grid()->remarks(), remarks) << "the same view, not a new one";
    EXPECT_EQ(cell(1, 2), "A");
    EXPECT_EQ(cell(1, 0), defaultOf("A", true));
    EXPECT_EQ(cell(1, 1), defaultOf("A", false));
    EXPECT_TRUE(isDefault(1, 0));
    EXPECT_EQ(cell(2, 2), third);
    EXPECT_EQ(cell(2, 0), defaultOf(third.toLatin1().constData(), true)) << "marks now, so a default";
    EXPECT_EQ(cell(0, 0), "Reads widely.");
    EXPECT_FALSE(isDefault(0, 0));
    EXPECT_TRUE(remarks->hasUnsavedChanges()) << "the typed remark is still to be saved";
    EXPECT_EQ(view()->currentIndex().row(), 1) << "the cursor stays where it was";

    QTest::mouseClick(shownControl<QPushButton>(m_screen.get(), QStringLiteral("Save Remarks")), Qt::LeftButton);
    // Baraka's and Chausiku's remarks changed on screen too, but only as defaults; Asha's is the
    // one typed, so the count is 1.
    EXPECT_EQ(Notice::current(m_screen.get()), "Remarks saved for 1 pupil");
    const std::map<qint64, StudentRemark> typed = RemarkService::typedOfClass(QStringLiteral("Std 6"));
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed.at(m_pupils[0]), (StudentRemark{m_pupils[0], QStringLiteral("Reads widely."), std::nullopt}));
    EXPECT_FALSE(remarks->hasUnsavedChanges());
}

TEST_F(RemarksGridTest, APastedBlockFillsRemarksAndATooLongOneBlocksTheSave)
{
    openRemarks();
    goTo(0, 0);
    // Seven cells in three lines: two, two and three. "Extra" lands on the grade column, which
    // leaves the 6 filled and 1 left out of the notice; the final line end adds no fourth row.
    pasteBlock(QStringLiteral("Kind.\tPolite.\r\nQuiet.\tNeat.\r\nLoud.\tLate.\tExtra\r\n"));
    EXPECT_EQ(cell(0, 0), "Kind.");
    EXPECT_EQ(cell(0, 1), "Polite.");
    EXPECT_EQ(cell(2, 1), "Late.");
    EXPECT_EQ(cell(2, 2), "") << "the grade column takes nothing";
    EXPECT_EQ(Notice::current(m_screen.get()), "Pasted 6 of the cells; 1 fell outside the grid and were left out");

    goTo(1, 0);
    // One character over the limit, the shortest text that must be refused: 161 against 160. It
    // replaces the pasted "Quiet.".
    type(QString(RemarkService::kMaxLength + 1, QLatin1Char('x')));
    press(Qt::Key_Return);
    EXPECT_TRUE(shown()->index(1, 0).data(ClassSheetModel::InvalidRole).toBool());
    // One bad cell stops the whole save: the other five pasted remarks are fine, yet the store is
    // still empty below.
    EXPECT_FALSE(m_screen->grid()->remarks()->saveAll());
    EXPECT_EQ(Notice::current(m_screen.get()),
              "Remarks not saved\nNo. 2 Baraka Mushi, Class Teacher's Remark: A remark "
              "can be at most 160 characters; this one has 161.");
    // Enter had moved the cursor on from the bad cell; the refused save brings it back there.
    EXPECT_EQ((std::pair{view()->currentIndex().row(), view()->currentIndex().column()}), (std::pair{1, 0}));
    EXPECT_TRUE(RemarkService::typedOfClass(QStringLiteral("Std 6")).empty());

    // Going back to the list with remarks typed asks first; "Cancel" keeps them.
    MessageBox::setNextAnswer(false);
    // The answer has to be set before this call, because the question is asked inside it. False
    // means the view was not left.
    EXPECT_FALSE(m_screen->showGrid(false));
    EXPECT_EQ(MessageBox::lastText(), "Discard the remarks you typed?");
    EXPECT_EQ(cell(0, 0), "Kind.");
}

}  // namespace
