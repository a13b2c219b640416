/*
 * Drives the promotion of pupils to their next class through the real widgets: the promotion tab,
 * the class order on the Classes tab, the closing of open exams, and the list of former pupils.
 * Each test starts from a small school in a temporary database, edits the plan through controls
 * found by accessible name, and checks both the texts on screen and the rows stored. Modal boxes
 * and dialogs are answered by values or drivers queued beforehand, so these must be set before the
 * click that opens them. Some tests also save pictures, but only when KALVO_KEEP_PDFS names a
 * folder.
 */
#include "screen_helpers.h"
#include "temp_database.h"
#include "test_school.h"

#include "app/main_shell.h"
#include "school/promotion_service.h"
#include "screens/pupils/former_pupils_dialog.h"
#include "screens/pupils/registration_screen.h"
#include "screens/setup/classes_tab.h"
#include "screens/setup/settings_screen.h"
#include "screens/setup/structure_row.h"
#include "screens/shared/pupil_history_dialog.h"
#include "screens/year/promotion_tab.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "ui/dialog_runner.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Std 5 (streams A, B) with pupils 1 (A) and 2 (B); Std 6 (A) with pupils 3 and 4.
class PromotionScreens : public ::testing::Test {
protected:
    TempDatabase m_db;
    TestSchool m_school;
    // Id of Std 6, needed to look up its subjects when a test gives a mark.
    qint64 m_std6 = 0;

    void SetUp() override
    {
        // The order of creation is the order of the classes, so the plan first offered is Std 5 to
        // Std 6, and Std 6, being last, leaves school.
        m_school.addClass(QStringLiteral("Std 5"), {QStringLiteral("A"), QStringLiteral("B")}, {50});
        m_std6 = m_school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50});
        m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"),
                          QStringLiteral("A"));
        m_school.addPupil(2, QStringLiteral("Baraka"), QStringLiteral("Ali"), QStringLiteral("Std 5"),
                          QStringLiteral("B"));
        m_school.addPupil(3, QStringLiteral("Chiku"), QStringLiteral("Said"), QStringLiteral("Std 6"),
                          QStringLiteral("A"));
        m_school.addPupil(4, QStringLiteral("Daudi"), QStringLiteral("Mosi"), QStringLiteral("Std 6"),
                          QStringLiteral("A"));
    }

    // Looks a pupil up by number and gives an empty string when students has no such row. The
    // tests read that as "left school".
    static QString classOf(qint64 no)
    {
        return RecordsFile::connection()
            .scalar(QStringLiteral("SELECT class_name FROM students WHERE no = ?"), {no})
            .toString();
    }
    // The window's Setup section on its "Promote Pupils" tab, as the user opens it.
    static PromotionTab& promotionTabOf(MainShell& shell)
    {
        // The size matches the smallest screen the pictures are made for. The tab returned belongs
        // to the shell and must not be used after it is gone.
        shell.resize(1366, 768);
        shell.show();
        shell.select(MainShell::kSetup);
        auto* setup = qobject_cast<SettingsScreen*>(shell.currentScreen());
        setup->setCurrentTab(5);
        return *qobject_cast<PromotionTab*>(setup->currentContent());
    }
    // The checkbox is a child of the widget placed in the cell, not the cell widget itself.
    static QCheckBox* box(QTableWidget* table, int row, int column)
    {
        return table->cellWidget(row, column)->findChild<QCheckBox*>();
    }
    // Gives an empty list when the tab has no "Classes" list, so a comparison fails with a
    // readable difference.
    static QStringList classLines(QWidget* tab)
    {
        QStringList lines;
        if (auto* classes = findControl<QListWidget>(tab, QStringLiteral("Classes")))
            for (int i = 0; i < classes->count(); ++i)
                lines << classes->item(i)->text();
        return lines;
    }
    // One mark is enough to leave the current exam of Std 6 open, which blocks promotion. The mark
    // is stored under the pupil's id, so the id is looked up from the number 3 first.
    static void giveMarkToPupil3(TestSchool& school, qint64 std6)
    {
        school.giveMarks(
            TestSchool::pupil(
                RecordsFile::connection().scalar(QStringLiteral("SELECT id FROM students WHERE no = 3")).toLongLong()),
            {*school.subjects(std6)[0].id}, {30.0}, QStringLiteral("C"), QStringLiteral("C"));
    }
};

// Column positions of the "Pupils" table, counted from 0: KeepBackColumn is 3 and LeavesColumn is
// 4, the same places another test below addresses by plain number.
enum Column { NoColumn, NameColumn, StreamColumn, KeepBackColumn, LeavesColumn, NewStreamColumn };

// Closing the exams from the tab is a step on the way to promoting: the choices made
// before it are still there after it, on the screen and in what "Promote" runs.
TEST_F(PromotionScreens, ClosingTheExamsFromTheTabKeepsTheChoicesMade)
{
    // The mark must be there before the tab is built, so that the plan starts out blocked by an
    // open exam.
    giveMarkToPupil3(m_school, m_std6);
    MainShell shell([] {});  // answers the tab's request to close the exams
    PromotionTab& tab = promotionTabOf(shell);
    auto* classes = shownControl<QListWidget>(&tab, QStringLiteral("Classes"));
    auto* table = shownControl<QTableWidget>(&tab, QStringLiteral("Pupils"));
    ASSERT_NE(classes, nullptr);
    ASSERT_NE(table, nullptr);
    // Std 5: pupil 1 leaves school, pupil 2 goes into stream A; Std 6 moves to Std 5
    // (its pupils would leave school), with pupil 4 kept back.
    box(table, 0, LeavesColumn)->setChecked(true);
    // Std 6 has no stream B, so pupil 2 needs a new stream before the plan is complete.
    auto* choice = shownControl<QComboBox>(&tab, QStringLiteral("Stream in Std 6"));
    ASSERT_NE(choice, nullptr);
    choice->setCurrentIndex(choice->findText(QStringLiteral("A")));
    // The table shows the pupils of the selected class, so from here row 0 is pupil 3 and row 1 is
    // pupil 4.
    classes->setCurrentRow(1);
    auto* target = shownControl<QComboBox>(&tab, QStringLiteral("Moves to"));
    ASSERT_NE(target, nullptr);
    target->setCurrentIndex(target->findText(QStringLiteral("Std 5")));
    box(table, 1, KeepBackColumn)->setChecked(true);
    // Pupil 2 goes into Std 6 and pupil 3 into Std 5, which makes 2 moving up; pupil 4 is kept
    // back and pupil 1 leaves.
    const QString preview =
        QStringLiteral("Preview: 2 pupils move up, 1 kept back, 1 leave school. 1 into Std 5, 1 into "
                       "Std 6.");
    ASSERT_TRUE(showsControl<QLabel>(&tab, preview));

    // Two modal steps follow from the one press: the question whether to close the exams, then the
    // "Close Exam" dialog. Both answers are queued here because the press does not return until
    // they are done.
    DialogRunner::setNextDriver([](QDialog& dialog) { press(&dialog, QStringLiteral("Close Exam")); });
    MessageBox::setNextAnswer(true);
    press(&tab, QStringLiteral("Promote"));
    // These are ASSERTs because the checks of the kept choices mean nothing unless an exam was
    // really closed in between.
    ASSERT_EQ(MessageBox::lastTitle(), QStringLiteral("Exams Still Open"));
    ASSERT_EQ(RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM exams")).toInt(), 1);
    ASSERT_TRUE(PromotionService::classesWithOpenExams().isEmpty());

    // The same plan, as the user left it.
    EXPECT_TRUE(showsControl<QLabel>(&tab, preview));
    // The number in brackets is the size of the class, not of the group that moves: Std 5 still
    // says 2 pupils although one of them leaves.
    EXPECT_EQ(classLines(&tab), QStringList({"Std 5  →  Std 6   (2 pupils)", "Std 6  →  Std 5   (2 pupils)"}));
    EXPECT_EQ(classes->currentRow(), 1);
    // Looked up again, as closing the exam makes the tab read its plan anew and the table may have
    // been replaced.
    table = shownControl<QTableWidget>(&tab, QStringLiteral("Pupils"));
    EXPECT_TRUE(box(table, 1, KeepBackColumn)->isChecked());
    EXPECT_FALSE(box(table, 0, KeepBackColumn)->isChecked());
    // The choices for a class that was not on display during the closing must have survived as
    // well.
    classes->setCurrentRow(0);
    EXPECT_TRUE(box(table, 0, LeavesColumn)->isChecked());
    choice = shownControl<QComboBox>(&tab, QStringLiteral("Stream in Std 6"));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->currentText(), QStringLiteral("A"));

    // No exam is open any more, so the same button now asks the promotion question instead.
    MessageBox::setNextAnswer(true);
    press(&tab, QStringLiteral("Promote"));
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Promote Pupils"));
    EXPECT_EQ(Notice::current(&tab), QStringLiteral("Promoted: 2 moved up, 1 kept back, 1 left school"));
    // Pupil 1 was marked as leaving, so its row is gone from students.
    EXPECT_EQ(classOf(1), QString());
    EXPECT_EQ(classOf(2), QStringLiteral("Std 6"));
    EXPECT_EQ(classOf(3), QStringLiteral("Std 5"));
    // Pupil 4 was kept back and stays in Std 6, while pupil 3 from the same class moved to Std 5.
    EXPECT_EQ(classOf(4), QStringLiteral("Std 6"));
}

// Once the pupils are promoted the tab says what was done and offers its undo; it
// offers no second promotion of pupils just promoted. The undo brings the plan back.
TEST_F(PromotionScreens, AfterPromotingTheTabSaysWhatWasDoneAndOffersTheUndo)
{
    // No marks are given here, so the tab can promote without a window around it to close exams.
    PromotionTab tab;
    tab.resize(1200, 700);
    tab.show();
    auto* choice = shownControl<QComboBox>(&tab, QStringLiteral("Stream in Std 6"));
    ASSERT_NE(choice, nullptr);
    choice->setCurrentIndex(choice->findText(QStringLiteral("A")));
    MessageBox::setNextAnswer(true);
    press(&tab, QStringLiteral("Promote"));
    // Pupils 1 and 2 move into Std 6, and pupils 3 and 4 leave from the last class.
    ASSERT_EQ(Notice::current(&tab), QStringLiteral("Promoted: 2 moved up, 0 kept back, 2 left school"));

    // The time is taken from the stored promotion and formatted by the service, so the label can
    // be compared as a whole text.
    const QString when = PromotionService::shownTime(
        RecordsFile::connection().scalar(QStringLiteral("SELECT made_at FROM promotions")).toString());
    const QString done = QStringLiteral("Pupils promoted on %1: 2 moved up (2 into Std 6), 2 left school.").arg(when);
    // The second pass opens a new tab, which knows only what is stored. The done message must
    // therefore come from the database and not from the memory of the tab that promoted.
    for (int opened = 0; opened < 2; ++opened) {
        SCOPED_TRACE(opened == 0 ? "the tab that promoted" : "the tab opened again");
        std::unique_ptr<PromotionTab> again;
        PromotionTab* shown = &tab;
        if (opened == 1) {
            again = std::make_unique<PromotionTab>();
            again->resize(1200, 700);
            again->show();
            shown = again.get();
        }
        EXPECT_TRUE(showsControl<QLabel>(shown, done));
        // Searched without regard to visibility, because the button may be either hidden or
        // disabled; only one that is both visible and enabled would be wrong.
        auto* promote = findControl<QPushButton>(shown, QStringLiteral("Promote"));
        ASSERT_NE(promote, nullptr);
        EXPECT_FALSE(promote->isEnabled() && promote->isVisibleTo(shown));
        auto* undo = shownControl<QPushButton>(shown, QStringLiteral("Undo Promotion"));
        ASSERT_NE(undo, nullptr);
        EXPECT_TRUE(undo->isEnabled());
        // With the plan out of sight, nobody can edit or run it a second time.
        EXPECT_FALSE(showsControl<QListWidget>(shown, QStringLiteral("Classes")));
        EXPECT_FALSE(showsControl<QTableWidget>(shown, QStringLiteral("Pupils")));
    }
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_PDFS"); !folder.isEmpty()) {
        // Makes the tab 1146 x 618, leaving room for the rest of a 1366 x 768 window.
        tab.resize(1366 - 220, 768 - 150);
        QApplication::processEvents();
        tab.grab().save(folder + "/promote-pupils-done.png");
    }

    MessageBox::setNextAnswer(true);
    press(&tab, QStringLiteral("Undo Promotion"));
    // Those who left count as well: 2 moved up and 2 left make 4.
    EXPECT_EQ(Notice::current(&tab), QStringLiteral("Promotion undone: 4 pupils put back"));
    EXPECT_FALSE(showsControl<QLabel>(&tab, done));
    auto* promote = shownControl<QPushButton>(&tab, QStringLiteral("Promote"));
    ASSERT_NE(promote, nullptr);
    EXPECT_TRUE(promote->isEnabled());
    // With the pupils back in their classes, the tab offers the same default moves as before the
    // promotion.
    EXPECT_EQ(classLines(&tab), QStringList({"Std 5  →  Std 6   (2 pupils)", "Std 6  →  Leaves school   (2 pupils)"}));
}

// The order set on the Classes tab is the order the plan moves the classes in: a class
// created last can be put first.
TEST_F(PromotionScreens, ThePlanFollowsTheOrderSetOnTheClassesTab)
{
    // A new class is placed last whatever its name, so Std 4 starts out behind Std 6.
    m_school.addClass(QStringLiteral("Std 4"), {QStringLiteral("A")}, {50});
    m_school.addPupil(5, QStringLiteral("Eliya"), QStringLiteral("Temba"), QStringLiteral("Std 4"));
    {
        // This tab lives only inside the block; the tab at the end of the test is a new one and
        // reads the changed order.
        PromotionTab tab;
        // Each class moves to the one after it and the last leaves school, so for now Std 6 would
        // move to Std 4.
        EXPECT_EQ(classLines(&tab), QStringList({"Std 5  →  Std 6   (2 pupils)", "Std 6  →  Std 4   (2 pupils)",
                                                 "Std 4  →  Leaves school   (1 pupil)"}));
    }
    ClassesTab classes;
    classes.resize(900, 600);
    classes.show();
    // Two steps bring the class from last to first: 5, 6, 4 becomes 5, 4, 6 and then 4, 5, 6.
    for (int step = 0; step < 2; ++step) {
        // The row is found again by its title in each step, as its position changes and the list
        // may have been rebuilt after the click.
        StructureRow* row = nullptr;
        auto* list = classes.findChild<QListWidget*>();
        for (int i = 0; list && i < list->count(); ++i) {
            auto* shown = qobject_cast<StructureRow*>(list->itemWidget(list->item(i)));
            if (shown && shown->title() == QLatin1String("Std 4"))
                row = shown;
        }
        ASSERT_NE(row, nullptr);
        auto* up = shownControl<QAbstractButton>(row, QStringLiteral("Move Up"));
        ASSERT_NE(up, nullptr) << "the class row offers no Move Up";
        EXPECT_EQ(up->text(), QStringLiteral("Move Up"));
        up->click();
        // Lets pending events run before the list is searched again.
        QApplication::processEvents();
    }
    QStringList stored;
    // The stored numbers are checked too: after the moves they run from 1 without gaps or
    // duplicates.
    for (const SchoolClass& schoolClass : StructureStore::classes())
        stored << QString::number(schoolClass.order_index) + QLatin1Char(' ') + schoolClass.name;
    EXPECT_EQ(stored, QStringList({"1 Std 4", "2 Std 5", "3 Std 6"}));
    // A picture of the Classes tab in the window, for a person to look at.
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_PDFS"); !folder.isEmpty()) {
        MainShell shell([] {});
        shell.resize(1366, 768);
        shell.show();
        shell.select(MainShell::kSetup);
        qobject_cast<SettingsScreen*>(shell.currentScreen())->setCurrentTab(1);
        QApplication::processEvents();
        shell.grab().save(folder + "/setup-classes-order.png");
    }

    PromotionTab tab;
    // Std 6 is last again, so it is the class that leaves school, and Std 4 feeds Std 5.
    EXPECT_EQ(classLines(&tab), QStringList({"Std 4  →  Std 5   (1 pupil)", "Std 5  →  Std 6   (2 pupils)",
                                             "Std 6  →  Leaves school   (2 pupils)"}));
}

// Walks through the whole life of a promotion on a single tab: the default plan, the missing
// choice, the edits, the confirmation, and the undo first declined and then confirmed.
TEST_F(PromotionScreens, ThePlanIsEditedPromotedAndUndoneFromTheTab)
{
    PromotionTab tab;
    tab.resize(1200, 700);
    tab.show();
    auto* classes = shownControl<QListWidget>(&tab, QStringLiteral("Classes"));
    ASSERT_NE(classes, nullptr);
    ASSERT_EQ(classes->count(), 2);
    EXPECT_EQ(classes->item(0)->text(), QStringLiteral("Std 5  →  Std 6   (2 pupils)"));
    EXPECT_EQ(classes->item(1)->text(), QStringLiteral("Std 6  →  Leaves school   (2 pupils)"));
    // The button is visible from the start but disabled, and its tooltip carries the reason.
    auto* undo = shownControl<QPushButton>(&tab, QStringLiteral("Undo Promotion"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), QStringLiteral("No promotion has been made."));

    // Pupil 2's stream B is missing in Std 6: the plan waits for a choice.
    auto* choice = shownControl<QComboBox>(&tab, QStringLiteral("Stream in Std 6"));
    ASSERT_NE(choice, nullptr);
    // The tab picks no stream by itself, even though Std 6 has only one.
    EXPECT_EQ(choice->currentText(), QStringLiteral("Choose…"));
    EXPECT_TRUE(showsControl<QLabel>(&tab, QStringLiteral("Choose a stream for 1 pupil: its stream does not exist in "
                                                          "the class it moves to.")));
    press(&tab, QStringLiteral("Promote"));  // refused before anything is asked
    EXPECT_EQ(Notice::current(&tab),
              QStringLiteral("Choose a stream for 1 pupil: its stream does not exist in the class it moves to."));
    // The refusal changed nothing in the stored records.
    EXPECT_EQ(classOf(2), QStringLiteral("Std 5"));
    choice->setCurrentIndex(choice->findText(QStringLiteral("A")));
    // An empty reason means that the plan is complete and can be run.
    EXPECT_EQ(tab.plan().incompleteReason(), QString());

    // Std 6: pupil 4 kept back (the class leaves school otherwise).
    classes->setCurrentRow(1);
    auto* table = shownControl<QTableWidget>(&tab, QStringLiteral("Pupils"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    // Column 3 is "Keep back" and row 1 is pupil 4.
    box(table, 1, 3)->setChecked(true);
    // Pupils 1 and 2 go up into Std 6, pupil 4 is kept back and pupil 3 leaves with the class.
    EXPECT_TRUE(showsControl<QLabel>(&tab, QStringLiteral("Preview: 2 pupils move up, 1 kept back, 1 leave school. "
                                                          "2 into Std 6.")));
    // Pictures of the tab for a person to look at (at the smallest screen the program is
    // made for): the edited plan, and the window as a new tab opens.
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_PDFS"); !folder.isEmpty()) {
        tab.resize(1366 - 220, 768 - 150);
        QApplication::processEvents();
        tab.grab().save(folder + "/promote-pupils-plan.png");
        MainShell shell([] {});
        shell.resize(1366, 768);
        shell.show();
        shell.select(MainShell::kSetup);
        qobject_cast<SettingsScreen*>(shell.currentScreen())->setCurrentTab(5);
        QApplication::processEvents();
        shell.grab().save(folder + "/promote-pupils-window.png");
    }
    // "Leaves school" and "Keep back" exclude each other.
    box(table, 1, 4)->setChecked(true);
    EXPECT_FALSE(box(table, 1, 3)->isChecked());
    // Also puts the plan back as it was before the exclusion check; the counts below depend on
    // pupil 4 being kept back.
    box(table, 1, 3)->setChecked(true);
    EXPECT_FALSE(box(table, 1, 4)->isChecked());

    MessageBox::setNextAnswer(true);
    press(&tab, QStringLiteral("Promote"));
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Promote Pupils"));
    EXPECT_TRUE(MessageBox::lastText().startsWith(QStringLiteral("Move 2 pupils up, keep 1 pupil back and let 1 pupil "
                                                                 "leave school?")));
    EXPECT_EQ(Notice::current(&tab), QStringLiteral("Promoted: 2 moved up, 1 kept back, 1 left school"));
    EXPECT_EQ(classOf(1), QStringLiteral("Std 6"));
    EXPECT_EQ(classOf(2), QStringLiteral("Std 6"));
    EXPECT_EQ(classOf(3), QString());  // left school
    EXPECT_EQ(classOf(4), QStringLiteral("Std 6"));
    // This is the button found before the promotion; it is enabled in place.
    EXPECT_TRUE(undo->isEnabled());

    // Cancel keeps the promotion; confirming undoes it.
    MessageBox::setNextAnswer(false);
    press(&tab, QStringLiteral("Undo Promotion"));
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Undo Promotion"));
    // Pupil 1 is still in the new class, so declining the question left the promotion standing.
    EXPECT_EQ(classOf(1), QStringLiteral("Std 6"));
    MessageBox::setNextAnswer(true);
    press(&tab, QStringLiteral("Undo Promotion"));
    // Only 3 this time: pupil 4 was kept back, so there was nothing to put back for it.
    EXPECT_EQ(Notice::current(&tab), QStringLiteral("Promotion undone: 3 pupils put back"));
    EXPECT_EQ(classOf(1), QStringLiteral("Std 5"));
    EXPECT_EQ(classOf(3), QStringLiteral("Std 6"));
    // A promotion can be undone once. The tooltip now gives a different reason from the one shown
    // when no promotion had been made.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(undo->toolTip().endsWith(QStringLiteral("has already been undone."))) << undo->toolTip().toStdString();
}

// The undo is refused once a pupil's record has changed after the promotion, and the reason has to
// be readable without hovering over the button.
TEST_F(PromotionScreens, UndoSaysWhyNotAfterAPupilChanged)
{
    PromotionPlan plan = PromotionService::buildPlan();
    // Class 0 and pupil 1 are counted from 0: this is pupil 2 in Std 5, whose stream B does not
    // exist in Std 6.
    plan.chooseStream(0, 1, QStringLiteral("A"));
    PromotionService::promote(plan);
    // Changes pupil 1 directly in the database after the promotion, before the tab is built and
    // judges whether the undo is possible.
    RecordsFile::connection().execute(QStringLiteral("UPDATE students SET name = 'Ashura' WHERE no = 1"));
    PromotionTab tab;
    tab.show();
    auto* undo = shownControl<QPushButton>(&tab, QStringLiteral("Undo Promotion"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(undo->toolTip().startsWith(QStringLiteral("Pupils or marks have changed since the last promotion")));
    bool said = false;
    // The label must carry exactly the text of the tooltip and be visible on the tab.
    for (QLabel* label : tab.findChildren<QLabel*>())
        said = said || (label->isVisibleTo(&tab) && label->text() == undo->toolTip());
    EXPECT_TRUE(said) << "the reason is shown on the tab";
}

// On its own the tab has nobody to pass the closing of exams to, so it can only state which exams
// stand in the way.
TEST_F(PromotionScreens, WithoutAnExamCloserPromoteOnlyNamesTheOpenExams)
{
    m_school.giveMarks(
        TestSchool::pupil(
            RecordsFile::connection().scalar(QStringLiteral("SELECT id FROM students WHERE no = 3")).toLongLong()),
        {*m_school.subjects(m_std6)[0].id}, {30.0}, QStringLiteral("C"), QStringLiteral("C"));
    PromotionTab tab;  // outside the window: no one to close the exams
    tab.show();
    // Even a "yes" must not lead to a promotion here.
    MessageBox::setNextAnswer(true);
    press(&tab, QStringLiteral("Promote"));
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Exams Still Open"));
    // The whole text is compared, so the box holds the reason alone. In the window, the text only
    // begins with the reason.
    EXPECT_EQ(MessageBox::lastText(), PromotionService::openExamsReason({QStringLiteral("Std 6")}));
    EXPECT_EQ(classOf(1), QStringLiteral("Std 5"));
}

// The window answers the tab's request: "Promote" with an exam still open opens the
// "Close Exam" dialog the Marks section shows, on "Every class", and what it closes is
// kept as a closed exam while the pupils stay where they are.
TEST_F(PromotionScreens, TheWindowClosesOpenExamsThroughTheCloseExamDialog)
{
    // The mark makes Std 6 the one class with an open exam, which the reason below then names.
    m_school.giveMarks(
        TestSchool::pupil(
            RecordsFile::connection().scalar(QStringLiteral("SELECT id FROM students WHERE no = 3")).toLongLong()),
        {*m_school.subjects(m_std6)[0].id}, {30.0}, QStringLiteral("C"), QStringLiteral("C"));
    MainShell shell([] {});
    PromotionTab& tab = promotionTabOf(shell);
    const QString reason = QStringLiteral("Pupils can be promoted only when every class's exam is closed or has no "
                                          "marks: Std 6 has marks in its current exam. Close that exam first.");
    EXPECT_TRUE(showsControl<QLabel>(&tab, reason));
    // The offer declined: nothing closed, nothing promoted.
    MessageBox::setNextAnswer(false);
    press(&tab, QStringLiteral("Promote"));
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Exams Still Open"));
    EXPECT_TRUE(MessageBox::lastText().startsWith(reason));
    // No exam has been stored, so declining the offer closed nothing.
    EXPECT_EQ(RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM exams")).toInt(), 0);

    // Read inside the driver, because the dialog is open only while the press below is running.
    // The driver takes the preset scope before it presses the button.
    QString scope;
    DialogRunner::setNextDriver([&scope](QDialog& dialog) {
        scope = findControl<QComboBox>(&dialog, QStringLiteral("Close"))->currentText();
        press(&dialog, QStringLiteral("Close Exam"));
    });
    MessageBox::setNextAnswer(true);
    press(&tab, QStringLiteral("Promote"));
    EXPECT_EQ(DialogRunner::lastTitle(), QStringLiteral("Close Exam"));
    EXPECT_EQ(scope, QStringLiteral("Every class"));
    // Closing stored one exam for Std 6, the class that had marks.
    EXPECT_EQ(RecordsFile::connection()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM exams WHERE class_name = 'Std 6'"))
                  .toInt(),
              1);
    // The mark has left the table of current marks, which is why no class counts as open any more.
    EXPECT_EQ(RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM student_marks")).toInt(), 0);
    EXPECT_TRUE(PromotionService::classesWithOpenExams().isEmpty());
    EXPECT_EQ(classOf(3), QStringLiteral("Std 6"));    // closing is not promoting
    EXPECT_FALSE(showsControl<QLabel>(&tab, reason));  // the plan was read again
}

// Follows the pupils who left: the register's button opens their list, the list can be searched by
// name or number, and a selected row leads to that pupil's history.
TEST_F(PromotionScreens, FormerPupilsAreListedSearchedAndOpenTheirHistory)
{
    PromotionPlan plan = PromotionService::buildPlan();
    plan.chooseStream(0, 1, QStringLiteral("A"));
    PromotionService::promote(plan);  // Std 6's pupils 3 and 4 leave school

    RegistrationScreen screen;
    screen.show();
    // The register loads in the background, so the test waits for it before using the button.
    ASSERT_TRUE(spinUntil([&screen] { return !screen.isLoading(); }));
    auto* button = shownControl<QPushButton>(&screen, QStringLiteral("Former Pupils…"));
    ASSERT_NE(button, nullptr);
    QStringList seen;
    // The cast relies on this click opening the former pupils' dialog; the title is checked after
    // the driver has run. The rows are collected here and compared outside.
    DialogRunner::setNextDriver([&seen](QDialog& dialog) {
        auto& former = static_cast<FormerPupilsDialog&>(dialog);
        for (const FormerStudent& pupil : former.shown())
            seen << QStringLiteral("%1 %2 %3 %4")
                        .arg(pupil.student.no)
                        .arg(pupil.student.fullName(), pupil.student.class_name, pupil.student.stream);
    });
    button->click();
    EXPECT_EQ(DialogRunner::lastTitle(), QStringLiteral("Former Pupils"));
    // The class and stream are the ones each pupil left from.
    EXPECT_EQ(seen, QStringList({"3 Chiku  Said Std 6 A", "4 Daudi  Mosi Std 6 A"}));

    // A second dialog, shown without a driver, so that searching and selecting can be done step by
    // step.
    FormerPupilsDialog dialog;
    dialog.show();
    auto* table = shownControl<QTableWidget>(&dialog, QStringLiteral("Former pupils"));
    ASSERT_NE(table, nullptr);
    // Column 4 holds the date of leaving, in the format the service gives it.
    EXPECT_EQ(table->item(0, 4)->text(), PromotionService::shownDate(PromotionService::formerStudents()[0].left_at));
    // The name is stored as "Daudi", so the search must ignore case.
    dialog.setSearch(QStringLiteral("DAUDI"));
    ASSERT_EQ(dialog.shown().size(), 1u);
    // A number is matched against the pupil's number: 3 finds Chiku alone.
    dialog.setSearch(QStringLiteral("3"));
    ASSERT_EQ(dialog.shown().size(), 1u);
    EXPECT_EQ(dialog.shown()[0].student.no, 3);
    auto* history = shownControl<QPushButton>(&dialog, QStringLiteral("History"));
    ASSERT_NE(history, nullptr);
    // History needs a selected row, and none is selected after the search.
    EXPECT_FALSE(history->isEnabled());
    table->selectRow(0);
    ASSERT_TRUE(history->isEnabled());
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_PDFS"); !folder.isEmpty()) {
        screen.resize(1366 - 100, 768 - 60);
        QApplication::processEvents();
        screen.grab().save(folder + "/register-with-former-pupils.png");
        dialog.grab().save(folder + "/former-pupils.png");
    }
    // Stays 0 unless the click opens a pupil history dialog, so a wrong dialog fails the
    // comparison below.
    qint64 opened = 0;
    DialogRunner::setNextDriver([&opened](QDialog& shown) {
        if (auto* history = qobject_cast<PupilHistoryDialog*>(&shown))
            opened = history->studentId();
    });
    history->click();
    // The history is opened by the pupil's id, not by the school number used in the search.
    EXPECT_EQ(opened, dialog.shown()[0].id());
    // The lists count only pupils still at school.
    EXPECT_EQ(screen.listView()->model()->rowCount(), 2);
}

}  // namespace
