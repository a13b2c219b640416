/*
 * Checks that a closed exam can be brought back from the marks screen, or that the dialog refuses
 * with a reason. Two tests press the screen's own buttons: a driver handed to DialogRunner
 * beforehand works the dialog, and the values it stores in the test's locals are checked after the
 * press. The last test builds the dialog directly from the service's Reopening and switches its
 * scope from one class to all. What the screens say is compared with what ExamService and the grid
 * hold afterwards.
 */
#include "exam_school.h"
#include "screen_helpers.h"

#include "exams/exam_service.h"
#include "screens/marks/class_sheet_model.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/marks/marks_grid.h"
#include "screens/shared/reopen_exam_dialog.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/structure_store.h"
#include "ui/dialog_runner.h"
#include "ui/notice.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class ReopenScreens : public ExamSchool {
protected:
    // Returns void because ASSERT_TRUE needs it. A wait that fails is recorded as a failure but
    // leaves only this helper, not the calling test.
    static void waitForLoad(MarksEntryScreen& screen)
    {
        ASSERT_TRUE(spinUntil([&screen] { return !screen.isLoading(); }));
    }

    // The dialog's sentence about the exam, and its refusal ('' for none).
    static QString descriptionOf(QDialog& dialog)
    {
        // The sentence is recognised by its first word and the space after it, so a label reading
        // just "Reopen" does not match. A refusing dialog opens its sentence with the exam's
        // quoted heading instead, which gives an empty result here.
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().startsWith("Reopen "))
                return label->text();
        }
        return {};
    }

    static void keepShot(QWidget* widget, const QString& name)
    {
        // Writes nothing unless the variable names a folder, so ordinary runs leave no pictures
        // behind. The result of save() is ignored: a picture that cannot be written fails no test.
        if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty())
            widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // The figures the grid shows for every pupil of the chosen class: Total, Average, Grade.
    static QStringList gridFigures(MarksEntryScreen& screen)
    {
        ClassSheetModel* model = screen.grid()->model();
        QStringList figures;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList line;
            // Columns 3 to 5 are joined into one string per pupil; a pupil with three empty
            // figures gives "||".
            for (int column = 3; column < 6; ++column)
                line << model->data(model->index(row, column), Qt::DisplayRole).toString();
            figures << line.join(QLatin1Char('|'));
        }
        return figures;
    }
};

// "Reopen Exam…" appears once the class has a closed exam; the dialog names the exam
// that comes back and the empty one set aside, and the grid then shows every pupil's
// marks and figures as they were before the close.
TEST_F(ReopenScreens, ReopenExamInMarksBringsTheClosedExamBackIntoTheGrid)
{
    MarksEntryScreen screen;
    screen.resize(1200 - 92, 700);  // the Marks section of the window on a 1366 x 768 screen
    screen.show();
    waitForLoad(screen);
    EXPECT_FALSE(showsControl<QPushButton>(&screen, "Reopen Exam…")) << "no exam has been closed";
    ASSERT_TRUE(screen.showGrid(true));
    const QStringList before = gridFigures(screen);
    // Asserted first because before[0] needs a filled list. The check after it makes sure there
    // are real figures to lose, or the final comparison could pass on two blank grids.
    ASSERT_EQ(before.size(), 6);
    ASSERT_NE(before[0], "||");

    // The driver must be set before the press, since the press is what opens the dialog.
    DialogRunner::setNextDriver([](QDialog& dialog) { press(&dialog, "Close Exam"); });
    press(&screen, "Close Exam…");
    waitForLoad(screen);
    ASSERT_EQ(ExamService::closedExams(m_seven).size(), 1u);
    EXPECT_EQ(gridFigures(screen), QStringList(6, "||"));
    ASSERT_TRUE(showsControl<QPushButton>(&screen, "Reopen Exam…"));
    keepShot(&screen, QStringLiteral("marks-with-reopen-exam"));

    QString description;
    // Starts as true so that the check below fails if the driver never runs.
    bool refused = true;
    DialogRunner::setNextDriver([&](QDialog& dialog) {
        keepShot(&dialog, QStringLiteral("reopen-exam-dialog"));
        description = descriptionOf(dialog);
        refused = !findControl<QPushButton>(&dialog, "Reopen Exam")->isEnabled();
        EXPECT_FALSE(showsControl<QComboBox>(&dialog, "Reopen")) << "closed on its own: nothing to choose";
        press(&dialog, "Reopen Exam");
    });
    press(&screen, "Reopen Exam…");
    waitForLoad(screen);
    EXPECT_EQ(DialogRunner::lastTitle(), "Reopen Exam");
    EXPECT_TRUE(description.startsWith("Reopen \"MID-TERM EXAMINATION - Term 2 - 2026\" of Standard VII, closed on "))
        << description.toStdString();
    EXPECT_TRUE(description.contains("The current exam, \"END OF TERM EXAMINATION - Term 2 - 2026\", has no marks yet "
                                     "and is set aside."))
        << description.toStdString();
    EXPECT_TRUE(description.contains("1 pupil has no marks in it")) << description.toStdString();
    EXPECT_FALSE(refused);
    EXPECT_EQ(Notice::current(&screen), "The exam of Standard VII was reopened: its marks are the current marks again");
    EXPECT_TRUE(ExamService::closedExams(m_seven).empty());
    EXPECT_EQ(gridFigures(screen), before);
    EXPECT_FALSE(showsControl<QPushButton>(&screen, "Reopen Exam…"));
}

// A reopening that cannot be done shows its reason in the dialog, with "Reopen Exam"
// disabled, and reopens nothing; the button follows the class chosen.
TEST_F(ReopenScreens, ARefusedReopeningShowsItsReasonAndReopensNothing)
{
    // Closing leaves the END OF TERM exam as the current one; marks for a single pupil in it are
    // then enough to block the reopening.
    ExamService::closeExam(m_seven);
    TestSchool::saveMarksInOrder(m_seven, {{"10", "10", "10"}});
    MarksEntryScreen screen;
    screen.show();
    waitForLoad(screen);
    ASSERT_TRUE(showsControl<QPushButton>(&screen, "Reopen Exam…"));
    findControl<QComboBox>(&screen, "Class")->setCurrentText("Standard VI");
    EXPECT_FALSE(showsControl<QPushButton>(&screen, "Reopen Exam…")) << "Standard VI has closed no exam";
    findControl<QComboBox>(&screen, "Class")->setCurrentText("Standard VII");
    ASSERT_TRUE(showsControl<QPushButton>(&screen, "Reopen Exam…"));

    QString message;
    QString description;
    bool enabled = true;
    DialogRunner::setNextDriver([&](QDialog& dialog) {
        keepShot(&dialog, QStringLiteral("reopen-exam-refused"));
        message = qobject_cast<ReopenExamDialog*>(&dialog)->message();
        // Searched here by the opening quote mark, which also passes over the refusal itself, as
        // that begins with "Standard VII's".
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().startsWith("\"MID-TERM"))
                description = label->text();
        }
        enabled = findControl<QPushButton>(&dialog, "Reopen Exam")->isEnabled();
        dialog.accept();  // as Enter would: the refusal stands and nothing is reopened
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // Ends the dialog, which the refused accept() has not done.
        dialog.reject();
    });
    press(&screen, "Reopen Exam…");
    EXPECT_EQ(message, "Standard VII's current exam, \"END OF TERM EXAMINATION - Term 2 - 2026\", already has marks "
                       "of 1 pupil. An exam is reopened only while the exam after it has no marks and no typed "
                       "remarks, so that nothing is lost; \"MID-TERM EXAMINATION - Term 2 - 2026\" stays closed.");
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(description.startsWith("\"MID-TERM EXAMINATION - Term 2 - 2026\" of Standard VII, closed on "))
        << description.toStdString();
    EXPECT_TRUE(description.endsWith(", cannot be reopened now:")) << description.toStdString();
    EXPECT_EQ(ExamService::closedExams(m_seven).size(), 1u);
}

// An exam closed for every class at once: the dialog offers this class, first, or
// every class closed with it, and says what each choice would do.
TEST_F(ReopenScreens, AnExamClosedForEveryClassCanBeReopenedForOneOrForAll)
{
    ExamService::closeAll();
    // Dereferenced without a check, so it relies on closeAll() having closed an exam of this
    // class.
    const ExamService::Reopening reopening = *ExamService::reopeningOfClass(m_seven);
    ReopenExamDialog dialog(reopening);
    dialog.show();
    QComboBox* scope = shownControl<QComboBox>(&dialog, "Reopen");
    ASSERT_NE(scope, nullptr);
    ASSERT_EQ(scope->count(), 2);
    EXPECT_EQ(scope->itemText(0), "This class");
    EXPECT_EQ(scope->itemText(1), "Every class closed with it (2 classes)");
    EXPECT_TRUE(descriptionOf(dialog).contains("The other classes closed with it stay closed."))
        << descriptionOf(dialog).toStdString();
    // The sentence changes with the choice, so it is read again after the switch.
    scope->setCurrentIndex(1);
    keepShot(&dialog, QStringLiteral("reopen-exam-every-class"));
    const QString every = descriptionOf(dialog);
    EXPECT_TRUE(every.startsWith("Reopen the exams closed together on ")) << every.toStdString();
    // The class the dialog was opened for is named first, then the other. Standard VI's heading
    // has to be taken before accept(), because reopening empties the closed list and front() needs
    // an entry.
    EXPECT_TRUE(every.contains(": \"MID-TERM EXAMINATION - Term 2 - 2026\" of Standard VII and \"" +
                               ExamService::closedExams(m_six).front().heading + "\" of Standard VI?"))
        << every.toStdString();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.outcome(), "The exams of 2 classes were reopened: their marks are the current marks again");
    EXPECT_TRUE(ExamService::allClosedExams().empty());
    // Standard VI was never named when asking for the Reopening; its marks come back only through
    // the second scope.
    EXPECT_EQ(MarksStore::classMarks(m_six).size(), 6u);
}

}  // namespace
