/*
 * Checks the view of one pupil's exams over time: its table, its chart, the transcript and report
 * cards saved from it, and the screens that open it. The fixture closes one exam and enters marks
 * in the next, so a pupil can have a closed row, a current row, both or neither. Dialogs are
 * answered in advance: a test sets the next file name, print answer or dialog driver and then
 * triggers the action that uses it, so the setting has to come first. Saved and printed PDFs go to
 * the fixture's temporary folder and are read back as text.
 */
#include "exam_school.h"
#include "pdf_probe.h"
#include "screen_helpers.h"

#include "app/main_shell.h"
#include "exams/exam_service.h"
#include "school/promotion_service.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/pupils/former_pupils_dialog.h"
#include "screens/pupils/registration_screen.h"
#include "screens/shared/pupil_history_dialog.h"
#include "screens/shared/chart_view.h"
#include "ui/dialog_runner.h"
#include "ui/file_dialog.h"
#include "ui/notice.h"
#include "ui/print_dialog.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Standard VII after one closed exam (MID-TERM, Term 2, 2026) with marks in its
// current exam (END OF TERM, Term 2, 2026).
class PupilHistory : public ExamSchool {
protected:
    void SetUp() override
    {
        ExamSchool::SetUp();
        // Closing comes before saving: the marks below then belong to END OF TERM, while those the
        // class already had stay with the closed MID-TERM.
        ExamService::closeExam(m_seven);
        // One list per pupil in class order, one mark per paper. The first pupil gets 48.5 + 38 +
        // 40 = 126.5, an average of 42.2. The empty third list leaves that pupil without marks, so
        // three pupils have a place in this exam.
        TestSchool::saveMarksInOrder(m_seven, {{"48.5", "38", "40"}, {"30", "35", "ABS"}, {}, {"20", "9", "7"}});
    }

    static QStringList rowOf(const QTableWidget& table, int row)
    {
        QStringList cells;
        // A cell without an item becomes an empty string, so the list keeps one entry per column
        // and still lines up with the expected row.
        for (int column = 0; column < table.columnCount(); ++column)
            cells << (table.item(row, column) ? table.item(row, column)->text() : QString());
        return cells;
    }

    // The rows of the History dialog the next DialogRunner::exec opens.
    void expectHistoryOpened(const std::function<void()>& open, const QString& name, int rows)
    {
        QString title;
        // Stays -1 when the dialog that opened is not the history view, which tells that case from
        // a history with no rows.
        int shownRows = -1;
        // The driver has to be set before open() runs. It fills the locals captured by reference,
        // and they are compared only after open() has returned.
        DialogRunner::setNextDriver([&](QDialog& dialog) {
            title = dialog.windowTitle();
            if (auto* history = qobject_cast<PupilHistoryDialog*>(&dialog))
                shownRows = history->table()->rowCount();
            // Ends the dialog so that open() can return.
            dialog.reject();
        });
        open();
        EXPECT_EQ(title, "History of " + name);
        EXPECT_EQ(shownRows, rows);
    }

    // Belongs to the fixture, so each test gets its own folder, removed with its files when the
    // test ends.
    QTemporaryDir m_output;
};

TEST_F(PupilHistory, TheViewListsEveryExamNewestFirstWithAChartReadAsText)
{
    PupilHistoryDialog dialog(m_sevenPupils[0]);
    dialog.resize(1366 - 100, 768 - 100);
    dialog.show();
    // A picture of the view for a person to look at, at the smallest screen the
    // program is made for.
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_PDFS"); !folder.isEmpty()) {
        // Handles the pending show and layout events first, so the picture has the dialog at its
        // final layout.
        QApplication::processEvents();
        dialog.grab().save(folder + "/pupil-history.png");
    }
    QTableWidget* table = dialog.table();
    ASSERT_EQ(table->rowCount(), 2);
    // The average is 126.5 / 3 = 42.17, shown as 42.2. The position counts the pupils with marks:
    // the second is in it despite one ABS, the third with no marks is not, which gives 3.
    EXPECT_EQ(rowOf(*table, 0), (QStringList{"END OF TERM EXAMINATION (current)", "2026", "2", "Standard VII", "126.5",
                                             "42.2", "A", "1 of 3"}));
    EXPECT_EQ(rowOf(*table, 1),
              (QStringList{"MID-TERM EXAMINATION", "2026", "2", "Standard VII", "123.5", "41.2", "A", "1 of 5"}));
    EXPECT_EQ(dialog.chart()->accessibleName(), "Average over time");
    // The chart runs from the oldest exam to the newest, the reverse of the table.
    EXPECT_EQ(dialog.chart()->accessibleDescription(),
              "Average over 2 exams: MID-TERM EXAMINATION - Term 2 - 2026, 41.2; "
              "END OF TERM EXAMINATION - Term 2 - 2026, 42.2");
    for (const QString& name : {QStringLiteral("Print Transcript…"), QStringLiteral("Save as PDF…"),
                                QStringLiteral("Close"), QStringLiteral("Exams")})
        EXPECT_TRUE(showsControl(&dialog, name)) << name.toStdString();

    // The card of the current exam: this pupil's page of the class's cards.
    const QString card = m_output.filePath("current-card.pdf");
    // No row has been chosen here, so the card saved is that of the newest exam, the first row.
    FileDialog::setNextFileName(card);
    press(&dialog, "Save Report Card…");
    EXPECT_EQ(FileDialog::lastSuggestedName(), "Report_Card_1_Asha_Mollel_End_T2_2026.pdf");
    const QStringList pages = PdfProbe(card, 0).pageTexts();
    // Stops the test before pages[0] is read from an empty list, and shows that the other pupils'
    // cards are left out.
    ASSERT_EQ(pages.size(), 1);
    for (const QString& expected :
         {QStringLiteral("END OF TERM EXAMINATION - Term 2 - 2026"), QStringLiteral("Student: Asha Mollel"),
          QStringLiteral("Overall Position: 1 out of 3"), QStringLiteral("Progress since MID-TERM EXAMINATION")})
        EXPECT_TRUE(pages[0].simplified().contains(expected)) << expected.toStdString();

    // A pupil of the class with no marks and no exam: nothing to print.
    PupilHistoryDialog none(m_sevenPupils[5]);
    EXPECT_EQ(none.table()->rowCount(), 0);
    EXPECT_FALSE(findControl<QPushButton>(&none, "Save as PDF…")->isEnabled());
    EXPECT_FALSE(findControl<QPushButton>(&none, "Save Report Card…")->isEnabled());
}

// An exam whose every paper the pupil missed printed no card: the view lists it with
// no position ("-", not "4 of 3") and its chart has no point at 0 for it.
TEST_F(PupilHistory, AnExamWithEveryPaperMissedHasNoPositionAndNoPoint)
{
    // The five empty lists only hold places, so that the ABS marks reach the sixth pupil,
    // m_sevenPupils[5]. They are saved before the close and so belong to END OF TERM.
    TestSchool::saveMarksInOrder(m_seven, {{}, {}, {}, {}, {}, {"ABS", "ABS", "ABS"}});  // Zawadi misses every paper
    ExamService::closeExam(m_seven);                                                     // END OF TERM, Term 2
    // Saved after the close, so these count for the OPENER of Term 3: 40 + 41 + 42 = 123.0,
    // average 41.0, and 1 of 1 as nobody else has marks in it.
    TestSchool::saveMarksInOrder(m_seven, {{}, {}, {}, {}, {}, {"40", "41", "42"}});
    PupilHistoryDialog dialog(m_sevenPupils[5]);
    dialog.resize(1366 - 100, 768 - 100);
    dialog.show();
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_PDFS"); !folder.isEmpty()) {
        QApplication::processEvents();
        dialog.grab().save(folder + "/pupil-history-missed-exam.png");
    }
    QTableWidget* table = dialog.table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(rowOf(*table, 0), (QStringList{"OPENER EXAMINATION (current)", "2026", "3", "Standard VII", "123.0",
                                             "41.0", "A", "1 of 1"}));
    EXPECT_EQ(rowOf(*table, 1),
              (QStringList{"END OF TERM EXAMINATION", "2026", "2", "Standard VII", "0.0", "0.0", "INC.", "-"}));
    // One exam is counted although the table has two rows: the missed one is left out, not drawn
    // as 0.0.
    EXPECT_EQ(dialog.chart()->accessibleDescription(), "Average over 1 exam: OPENER EXAMINATION - Term 3 - 2026, 41.0");
}

TEST_F(PupilHistory, TheTranscriptIsSavedAndPrinted)
{
    PupilHistoryDialog dialog(m_sevenPupils[0]);
    const QString path = m_output.filePath("transcript.pdf");
    FileDialog::setNextFileName(path);
    press(&dialog, "Save as PDF…");
    EXPECT_EQ(FileDialog::lastSuggestedName(), "Transcript_1_Asha_Mollel.pdf");
    const PdfProbe saved(path, 0);
    const QString text = saved.flatText();
    // In the flattened text a table row reads as one line with single spaces, so a whole row can
    // be matched at once.
    for (const QString& expected :
         {QStringLiteral("TRANSCRIPT OF EXAMINATION RESULTS"), QStringLiteral("Student: Asha Mollel"),
          QStringLiteral("Roll No: 1"), QStringLiteral("Class: Standard VII"),
          QStringLiteral("EXAM YEAR TERM CLASS TOTAL AVERAGE GRADE POSITION"),
          QStringLiteral("END OF TERM EXAMINATION (current) 2026 2 Standard VII 126.5 42.2 A 1 of 3"),
          QStringLiteral("MID-TERM EXAMINATION 2026 2 Standard VII 123.5 41.2 A 1 of 5"),
          QStringLiteral("Average over time"), QStringLiteral("Mid-term T2"), QStringLiteral("End T2"),
          QStringLiteral("Page 1 of 1")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();

    const QString printed = m_output.filePath("printed.pdf");
    // The accepted print goes to a file instead of a printer, so its text can be checked like that
    // of the saved transcript.
    PrintDialog::setNextAnswer(true, printed);
    press(&dialog, "Print Transcript…");
    EXPECT_TRUE(
        PdfProbe(printed, 0).flatText().contains("MID-TERM EXAMINATION 2026 2 Standard VII 123.5 41.2 A 1 of 5"));

    // Where no file can be written, saving and printing say why.
    FileDialog::setNextFileName(m_output.filePath("gone/transcript.pdf"));
    press(&dialog, "Save as PDF…");
    EXPECT_EQ(Notice::current(&dialog), "Could not save the file: the folder does not exist");
    // printed is the PDF written above, a file, so a path below it has no folder to be written in.
    PrintDialog::setNextAnswer(true, printed + "/transcript.pdf");
    press(&dialog, "Print Transcript…");
    EXPECT_EQ(Notice::current(&dialog), "The transcript could not be printed: the folder does not exist");
}

TEST_F(PupilHistory, RegisterAndMarksOpenTheHistoryOfTheCurrentPupil)
{
    RegistrationScreen registration;
    registration.show();
    // The list is filled after the screen is shown; row 0 can be chosen only once loading has
    // ended.
    ASSERT_TRUE(spinUntil([&registration] { return !registration.isLoading(); }));
    auto* history = findControl<QPushButton>(&registration, "History");
    ASSERT_NE(history, nullptr);
    QListView* list = registration.listView();
    // Clears any choice the screen made on loading, to reach the state with no current pupil.
    list->setCurrentIndex(QModelIndex());
    EXPECT_FALSE(history->isEnabled());  // no pupil chosen
    list->setCurrentIndex(list->model()->index(0, 0));
    ASSERT_TRUE(history->isEnabled());
    expectHistoryOpened([history] { history->click(); }, "Asha Mollel", 2);

    MarksEntryScreen marks;
    marks.show();
    ASSERT_TRUE(spinUntil([&marks] { return !marks.isLoading(); }));
    auto* marksHistory = findControl<QPushButton>(&marks, "History");
    ASSERT_NE(marksHistory, nullptr);
    marks.listView()->setCurrentIndex(marks.listView()->model()->index(1, 0));
    ASSERT_TRUE(marksHistory->isEnabled());
    // Two rows, since a pupil with one ABS among the marks (30, 35, ABS) still has the current
    // exam listed.
    expectHistoryOpened([marksHistory] { marksHistory->click(); }, "Baraka Mollel", 2);

    // The list's context menu opens the history of the pupil under the pointer, not
    // of the current one.
    QListView* marksList = marks.listView();
    marksList->setCurrentIndex(marksList->model()->index(0, 0));
    // The point is in viewport coordinates, which are what an item view passes with
    // customContextMenuRequested.
    const QPoint underThird = marksList->visualRect(marksList->model()->index(2, 0)).center();
    QStringList entries;
    // Queued before the signal is emitted, because the open menu holds up the code after it. The
    // timer fires once the menu's event loop runs.
    QTimer::singleShot(0, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu open, entries stays empty and the comparison at the end of the test fails.
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            entries << action->text();
        // The texts are collected before this loop, as Return closes the menu. Making History the
        // active action decides what Return triggers.
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("History"))
                menu->setActiveAction(action);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    expectHistoryOpened([marksList, underThird] { emit marksList->customContextMenuRequested(underThird); },
                        QStringLiteral("Neema Mollel"), 1);  // no marks in the current exam
    EXPECT_EQ(entries, QStringList{QStringLiteral("History")});
}

TEST_F(PupilHistory, FormerPupilsOpenTheSameViewForAPupilWhoLeft)
{
    // Ends the current exam before the pupils leave, so END OF TERM is listed below without
    // "(current)".
    ExamService::closeAll();
    PromotionPlan plan = PromotionService::buildPlan();
    for (size_t i = 0; i < plan.classes().size(); ++i)
        plan.setTarget(i, std::nullopt);  // everyone leaves school
    PromotionService::promote(plan);

    MainShell shell([] {});  // wires Former Pupils' History to the History view
    FormerPupilsDialog former;
    former.setSearch(QStringLiteral("Asha"));
    auto* table = former.findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 1);
    table->setCurrentCell(0, 0);
    QStringList details;
    // The pupil's card of each exam, as that exam printed it: page texts by table row.
    std::vector<QStringList> cards;
    std::vector<QString> suggested;
    // Runs while the press on History below holds the dialog open. Cards are saved here because
    // the view is gone once that press returns.
    DialogRunner::setNextDriver([&](QDialog& dialog) {
        if (auto* history = qobject_cast<PupilHistoryDialog*>(&dialog)) {
            details << (history->history().former ? "former" : "current")
                    << QString::number(history->table()->rowCount()) << history->table()->item(0, 0)->text();
            for (int row = 0; row < history->table()->rowCount(); ++row) {
                // The current row decides which exam's card is saved, so each row is chosen before
                // the press.
                history->table()->setCurrentCell(row, 0);
                const QString path = m_output.filePath(QStringLiteral("card%1.pdf").arg(row));
                FileDialog::setNextFileName(path);
                press(history, "Save Report Card…");
                suggested.push_back(FileDialog::lastSuggestedName());
                // A card that was not written adds an empty list, so the index in cards still
                // equals the table row and the size checks below report it.
                cards.push_back(QFile::exists(path) ? PdfProbe(path, 0).pageTexts() : QStringList());
            }
        }
        dialog.reject();
    });
    press(&former, "History");
    EXPECT_EQ(details, (QStringList{"former", "2", "END OF TERM EXAMINATION"}));
    // Also stops the test when the driver never met a history view, before cards[0] and cards[1]
    // are read.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(suggested, (std::vector<QString>{"Report_Card_1_Asha_Mollel_End_T2_2026.pdf",
                                               "Report_Card_1_Asha_Mollel_Mid-term_T2_2026.pdf"}));
    ASSERT_EQ(cards[0].size(), 1);  // one card, not the class's
    ASSERT_EQ(cards[1].size(), 1);
    // Runs of spaces and line breaks become single spaces, so a phrase that wraps on the card
    // still matches.
    const QString endOfTerm = cards[0][0].simplified();
    const QString midTerm = cards[1][0].simplified();
    for (const QString& expected :
         {QStringLiteral("END OF TERM EXAMINATION - Term 2 - 2026"), QStringLiteral("Student: Asha Mollel"),
          QStringLiteral("Overall Position: 1 out of 3"),
          QStringLiteral("Progress since MID-TERM EXAMINATION - Term 2 - 2026")})
        EXPECT_TRUE(endOfTerm.contains(expected)) << expected.toStdString() << "\n" << endOfTerm.toStdString();
    for (const QString& expected :
         {QStringLiteral("MID-TERM EXAMINATION - Term 2 - 2026"), QStringLiteral("Student: Asha Mollel"),
          QStringLiteral("Overall Position: 1 out of 5")})
        EXPECT_TRUE(midTerm.contains(expected)) << expected.toStdString() << "\n" << midTerm.toStdString();
    EXPECT_FALSE(midTerm.contains(QStringLiteral("Progress since")));  // no exam before it
}

}  // namespace
