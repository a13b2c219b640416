#include "exam_school.h"
#include "screen_helpers.h"

#include "app/main_shell.h"
#include "calendar/calendar_service.h"
#include "exams/exam_service.h"
#include "screens/marks/class_sheet_model.h"
#include "screens/shared/close_exam_dialog.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/marks/marks_grid.h"
#include "screens/marks/marks_grid_view.h"
#include "screens/report/report_screen.h"
#include "screens/setup/class_dialog.h"
#include "school/school_structure.h"
#include "school/structure_refusal.h"
#include "store/marks_store.h"
#include "store/structure_store.h"
#include "ui/dialog_runner.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <gtest/gtest.h>

namespace {

using ExamScreens = ExamSchool;

template <typename Screen>
void waitForLoad(Screen& screen)
{
    ASSERT_TRUE(spinUntil([&screen] { return !screen.isLoading(); }));
}

// Keeps a picture of the widget when KALVO_KEEP_SCREENSHOTS names a folder, to look at
// it as a user would (under xvfb-run with a 1366 x 768 screen).
void keepShot(QWidget* widget, const QString& name)
{
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty()) {
        QApplication::processEvents();
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// The width a line edit has for its text: its contents rectangle as its style draws
// it, less its text margins and the two pixels QLineEdit keeps on each side.
int textRoom(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return contents.marginsRemoved(edit->textMargins()).width() - 2 * 2;
}

int classIndex(const std::vector<SchoolClass>& classes, qint64 classId)
{
    for (size_t i = 0; i < classes.size(); ++i) {
        if (classes[i].id == classId)
            return int(i);
    }
    return -1;
}

// Close Exam… says how many pupils have no marks, offers the next exam in sequence,
// closes the chosen class, and the grid then shows every pupil with no figures.
TEST_F(ExamScreens, CloseExamInMarksClosesTheChosenClassAndTheGridLooksNew)
{
    MarksEntryScreen screen;
    screen.show();
    waitForLoad(screen);
    QString readiness, title, year, term;
    DialogRunner::setNextDriver([&](QDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().startsWith("Standard VII:"))
                readiness = label->text();
        }
        title = findControl<QLineEdit>(&dialog, "Next Exam Title")->text();
        year = findControl<QLineEdit>(&dialog, "Next Exam Year")->text();
        term = findControl<QComboBox>(&dialog, "Next Exam Term")->currentText();
        press(&dialog, "Close Exam");
    });
    press(&screen, "Close Exam…");
    waitForLoad(screen);
    EXPECT_EQ(readiness, "Standard VII: 1 of 6 pupils has no marks; the closed exam keeps the pupils with marks.");
    EXPECT_EQ(title, "END OF TERM EXAMINATION");
    EXPECT_EQ(year, "2026");
    EXPECT_EQ(term, "2");
    ASSERT_EQ(ExamService::closedExams(m_seven).size(), 1u);
    EXPECT_TRUE(MarksStore::classMarks(m_seven).empty());
    EXPECT_TRUE(ExamService::closedExams(m_six).empty());

    ASSERT_TRUE(screen.showGrid(true));
    ClassSheetModel* model = screen.grid()->model();
    ASSERT_EQ(model->rowCount(), 6);
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int figure = 3; figure < 6; ++figure)  // Total, Average, Grade after the three subjects
            EXPECT_EQ(model->data(model->index(row, figure), Qt::DisplayRole).toString(), QString())
                << row << " " << figure;
    }
}

// On a 1366 x 768 screen the Close Exam dialog fits, and each field shows the whole
// of its text (the offered title "END OF TERM EXAMINATION" was cut to "ERM
// EXAMINATION") and of its hint, and each choice its longest entry.
TEST_F(ExamScreens, TheCloseDialogFitsTheScreenAndEachFieldShowsItsWholeText)
{
    SchoolClass seven = *StructureStore::classWithId(m_seven);
    seven.closing_date = QStringLiteral("2026-07-03");
    seven.opening_date = QStringLiteral("2026-07-27");
    StructureStore::updateClass(seven);
    const std::vector<SchoolClass> classes = StructureStore::classes();
    CloseExamDialog dialog(classes, classIndex(classes, m_seven));
    dialog.show();
    QApplication::processEvents();
    keepShot(&dialog, QStringLiteral("close-exam-dialog"));
    const QSize hint = dialog.sizeHint();
    EXPECT_LE(hint.width(), 1366);
    EXPECT_LE(hint.height(), 768 - 48) << "a task bar's room is left";
    EXPECT_GE(dialog.width(), hint.width());

    ASSERT_EQ(findControl<QLineEdit>(&dialog, "Next Exam Title")->text(), "END OF TERM EXAMINATION");
    const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 6);
    for (const QLineEdit* edit : edits) {
        for (const QString& text : {edit->text(), edit->placeholderText()}) {
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(text), textRoom(edit))
                << edit->accessibleName().toStdString() << ": \"" << text.toStdString() << "\" is cut";
        }
    }
    // A longer title of the school's own shows whole too.
    QLineEdit* title = findControl<QLineEdit>(&dialog, "Next Exam Title");
    EXPECT_LE(title->fontMetrics().horizontalAdvance("END OF TERM EXAMINATION RESULTS"), textRoom(title));
    for (const QComboBox* choice : dialog.findChildren<QComboBox*>())
        EXPECT_GE(choice->width(), choice->sizeHint().width()) << choice->accessibleName().toStdString();
}

// With the Tanzanian year kept, the dialog offers the exam it plans next: after term
// 1's Midterm the Terminal examination, after the Terminal term 2's Midterm.
TEST_F(ExamScreens, TheCloseDialogOffersTheCalendarsNextExam)
{
    CalendarService::save(*CalendarService::starting(QStringLiteral("tanzania")));
    const struct {
        const char* title;
        qint64 term;
        const char* offered;
        int offeredTerm;
    } cases[] = {{"MIDTERM EXAMINATION", 1, "TERMINAL EXAMINATION", 1},
                 {"TERMINAL EXAMINATION", 1, "MIDTERM EXAMINATION", 2},
                 {"ANNUAL EXAMINATION", 2, "MIDTERM EXAMINATION", 1}};
    for (const auto& c : cases) {
        SchoolClass seven = *StructureStore::classWithId(m_seven);
        seven.exam_title = QLatin1String(c.title);
        seven.exam_term = c.term;
        StructureStore::updateClass(seven);
        const std::vector<SchoolClass> classes = StructureStore::classes();
        CloseExamDialog dialog(classes, classIndex(classes, m_seven));
        dialog.show();
        QApplication::processEvents();
        keepShot(&dialog, QStringLiteral("close-exam-dialog-calendar"));
        EXPECT_EQ(findControl<QLineEdit>(&dialog, "Next Exam Title")->text(), QLatin1String(c.offered)) << c.title;
        EXPECT_EQ(findControl<QComboBox>(&dialog, "Next Exam Term")->currentIndex(), c.offeredTerm) << c.title;
        EXPECT_EQ(findControl<QLineEdit>(&dialog, "Next Exam Year")->text(),
                  c.offeredTerm == 1 && c.term == 2 ? "2027" : "2026")
            << c.title;
    }
}

// A year of exams closed with no term: at the third term's end the dialog offers the
// next year's first exam, in term 1, not "OPENER" of the same year with no term.
TEST_F(ExamScreens, AtTheYearsEndTheCloseDialogOffersTheNextYearsFirstExam)
{
    const char* year[] = {"OPENER EXAMINATION", "MID-TERM EXAMINATION", "END OF TERM EXAMINATION"};
    SchoolClass seven = *StructureStore::classWithId(m_seven);
    seven.exam_title = QLatin1String(year[0]);
    seven.exam_term = 0;
    StructureStore::updateClass(seven);
    for (int close = 1; close <= 8; ++close) {
        ExamService::closeExam(m_seven, {QLatin1String(year[close % 3]), QStringLiteral("2026"), 0});
        TestSchool::saveMarksInOrder(m_seven, {{"30", "30", "30"}});
    }
    const std::vector<SchoolClass> classes = StructureStore::classes();
    ASSERT_EQ(classes[size_t(classIndex(classes, m_seven))].exam_title, "END OF TERM EXAMINATION");
    CloseExamDialog dialog(classes, classIndex(classes, m_seven));
    EXPECT_EQ(findControl<QLineEdit>(&dialog, "Next Exam Title")->text(), "OPENER EXAMINATION");
    EXPECT_EQ(findControl<QLineEdit>(&dialog, "Next Exam Year")->text(), "2027");
    EXPECT_EQ(findControl<QComboBox>(&dialog, "Next Exam Term")->currentText(), "1");
}

// The heading the user reads above the list or the grid: shown, and above the view.
void expectHeadingAbove(MarksEntryScreen& screen, QWidget* view, const QString& heading)
{
    QLabel* label = shownControl<QLabel>(&screen, heading);
    ASSERT_NE(label, nullptr) << heading.toStdString()
                              << " is not shown; shown: " << screen.examHeading().toStdString();
    EXPECT_EQ(screen.examHeading(), heading);
    ASSERT_TRUE(view->isVisibleTo(&screen));
    EXPECT_LE(label->mapTo(&screen, QPoint(0, label->height())).y(), view->mapTo(&screen, QPoint(0, 0)).y());
}

// Marks names the chosen class's current exam above the list and the grid, as its
// documents head it, follows the class choice, and names the next exam right after
// Close Exam….
TEST_F(ExamScreens, MarksShowsTheCurrentExamAboveListAndGridAndTheNextOneOnClosing)
{
    MainShell shell([] {});
    shell.resize(1366, 768);
    shell.show();
    shell.select(MainShell::kMarks);
    auto* screen = qobject_cast<MarksEntryScreen*>(shell.currentScreen());
    ASSERT_NE(screen, nullptr);
    waitForLoad(*screen);
    expectHeadingAbove(*screen, screen->listView(), "MID-TERM EXAMINATION - Term 2 - 2026");
    ASSERT_TRUE(screen->showGrid(true));
    expectHeadingAbove(*screen, screen->grid()->view(), "MID-TERM EXAMINATION - Term 2 - 2026");

    // Standard VI has no title of its own: the school's, as its documents print it.
    QComboBox* classes = shownControl<QComboBox>(screen, "Class");
    ASSERT_NE(classes, nullptr);
    classes->setCurrentIndex(classes->findText("Standard VI"));
    expectHeadingAbove(*screen, screen->grid()->view(), "TERMINAL EXAMINATION RESULTS - 2026");
    classes->setCurrentIndex(classes->findText("Standard VII"));

    DialogRunner::setNextDriver([](QDialog& dialog) { press(&dialog, "Close Exam"); });
    press(screen, "Close Exam…");
    waitForLoad(*screen);
    ASSERT_EQ(ExamService::closedExams(m_seven).size(), 1u);
    ASSERT_TRUE(screen->gridShown());
    expectHeadingAbove(*screen, screen->grid()->view(), "END OF TERM EXAMINATION - Term 2 - 2026");
    keepShot(&shell, QStringLiteral("marks-grid-exam-heading"));
    ASSERT_TRUE(screen->showGrid(false));
    expectHeadingAbove(*screen, screen->listView(), "END OF TERM EXAMINATION - Term 2 - 2026");
    keepShot(&shell, QStringLiteral("marks-list-exam-heading"));
}

TEST_F(ExamScreens, AClassWithoutMarksIsRefusedInTheDialogWithTheReason)
{
    const std::vector<SchoolClass> classes = StructureStore::classes();
    int five = -1;
    for (size_t i = 0; i < classes.size(); ++i)
        five = classes[i].id == m_five ? int(i) : five;
    CloseExamDialog dialog(classes, five);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.message(), "Standard V has no marks to close: no pupil of the class has a mark in this exam yet.");
    EXPECT_TRUE(ExamService::closedExams(m_five).empty());
}

// The dialog starts with the class's dates, refuses an opening date before the closing
// date without closing anything, and closes with the dates typed, the next exam's too.
TEST_F(ExamScreens, TheCloseDialogTakesThisExamsDatesAndTheNextExams)
{
    SchoolClass seven = *StructureStore::classWithId(m_seven);
    seven.closing_date = QStringLiteral("2026-07-03");
    StructureStore::updateClass(seven);
    const std::vector<SchoolClass> classes = StructureStore::classes();
    int chosen = -1;
    for (size_t i = 0; i < classes.size(); ++i)
        chosen = classes[i].id == m_seven ? int(i) : chosen;
    CloseExamDialog dialog(classes, chosen);
    QLineEdit* closing = findControl<QLineEdit>(&dialog, "Closing Date");
    QLineEdit* opening = findControl<QLineEdit>(&dialog, "Next Term Opens");
    ASSERT_TRUE(closing && opening);
    EXPECT_EQ(closing->text(), "03/07/2026");
    EXPECT_EQ(opening->text(), "");

    opening->setText(QStringLiteral("01/07/2026"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.message(), "Standard VII: The next term cannot open before this term closes: the opening date "
                                "01/07/2026 is before the closing date 03/07/2026.");
    EXPECT_TRUE(ExamService::closedExams(m_seven).empty());

    opening->setText(QStringLiteral("27/07/2026"));
    findControl<QLineEdit>(&dialog, "Next Exam Closing Date")->setText(QStringLiteral("30 Oct"));
    dialog.accept();
    EXPECT_TRUE(dialog.message().startsWith("Write the next exam's closing date as day/month/year"))
        << dialog.message().toStdString();
    EXPECT_TRUE(ExamService::closedExams(m_seven).empty());

    findControl<QLineEdit>(&dialog, "Next Exam Closing Date")->setText(QStringLiteral("30/10/2026"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::vector<ClosedExam> exams = ExamService::closedExams(m_seven);
    ASSERT_EQ(exams.size(), 1u);
    EXPECT_EQ(exams[0].closing_date, "2026-07-03");
    EXPECT_EQ(exams[0].opening_date, "2026-07-27");
    seven = *StructureStore::classWithId(m_seven);
    EXPECT_EQ(seven.closing_date, "2026-10-30");
    EXPECT_EQ(seven.opening_date, "");
}

// The Report section lists the class's current exam and its closed exams, newest
// first, with the year's and each term's result above their newest exam (the current
// exam has no marks, so term 3 has no result yet), and shows the chosen one.
TEST_F(ExamScreens, TheReportSectionShowsAChosenClosedExam)
{
    ExamService::closeExam(m_seven);
    TestSchool::saveMarksInOrder(m_seven, {{"10", "10", "10"}});
    ExamService::closeExam(m_seven);
    ReportScreen screen;
    screen.show();
    waitForLoad(screen);
    QComboBox* exams = shownControl<QComboBox>(&screen, "Exam");
    ASSERT_NE(exams, nullptr);
    ASSERT_EQ(exams->count(), 5);
    EXPECT_EQ(exams->itemText(0), "Year result: 2026");
    EXPECT_EQ(exams->itemText(1), "Current exam: OPENER EXAMINATION - Term 3 - 2026");
    EXPECT_EQ(exams->itemText(2), "Term result: Term 2 - 2026");
    EXPECT_EQ(exams->itemText(3), "END OF TERM EXAMINATION - Term 2 - 2026");
    EXPECT_EQ(exams->itemText(4), "MID-TERM EXAMINATION - Term 2 - 2026");
    EXPECT_EQ(exams->currentIndex(), 1);
    EXPECT_FALSE(screen.state().hasReportedPupils());
    exams->setCurrentIndex(4);
    waitForLoad(screen);
    ASSERT_TRUE(screen.state().closedExam.has_value());
    EXPECT_EQ(screen.state().examHeader(), "MID-TERM EXAMINATION - Term 2 - 2026");
    EXPECT_EQ(screen.state().reportedPupils().size(), 5u);
    EXPECT_EQ(shownControl<QComboBox>(&screen, "Class")->count(), 3) << "every class stays to choose from";
}

}  // namespace

namespace {

// A date in a year no school term can have (a slip such as 0001 or 9999) is refused
// where it is typed, with the years allowed: in Close Exam… nothing is closed, and
// in Setup → Classes the class dialog stays open and the class keeps its dates.
TEST_F(ExamScreens, ADateInNoYearOfASchoolIsRefusedWhereItIsTyped)
{
    const std::vector<SchoolClass> classes = StructureStore::classes();
    int chosen = -1;
    for (size_t i = 0; i < classes.size(); ++i)
        chosen = classes[i].id == m_seven ? int(i) : chosen;
    CloseExamDialog close(classes, chosen);
    findControl<QLineEdit>(&close, "Closing Date")->setText(QStringLiteral("01/01/0001"));
    close.accept();
    EXPECT_EQ(close.result(), QDialog::Rejected);
    EXPECT_TRUE(close.message().contains("The closing date must be in a year from 1900 to 2200; 01/01/0001 is not."))
        << close.message().toStdString();
    EXPECT_TRUE(ExamService::closedExams(m_seven).empty());

    const SchoolClass seven = *StructureStore::classWithId(m_seven);
    ClassDialog edit(SchoolStructure::valuesOf(seven));
    findControl<QLineEdit>(&edit, "Next Term Opens")->setText(QStringLiteral("31/12/9999"));
    edit.accept();
    EXPECT_EQ(edit.result(), QDialog::Rejected);
    EXPECT_EQ(edit.message(), "The opening date must be in a year from 1900 to 2200; 31/12/9999 is not.");
    // The rule holds below the dialog too.
    SchoolStructure::ClassValues values = SchoolStructure::valuesOf(seven);
    values.closingDate = QStringLiteral("9999-12-31");
    EXPECT_THROW(SchoolStructure::editClass(seven, values), StructureRefusal);
    EXPECT_EQ(StructureStore::classWithId(m_seven)->closing_date, seven.closing_date);
    EXPECT_EQ(StructureStore::classWithId(m_seven)->opening_date, seven.opening_date);
}

}  // namespace
