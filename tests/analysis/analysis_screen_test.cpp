/*
 * Drives the analysis screen and the dashboard as a user would, on the school that AnalysisSchool
 * builds, and checks what they show, save and report. The tests find controls by name, make a
 * choice or press a button, then wait with readShown where the analysis is read in the background.
 * The last test holds one such read with hooks, to fix the order in which two reads end.
 */
#include "analysis_school.h"
#include "pdf_probe.h"
#include "gate.h"
#include "pdf_text.h"
#include "qstring_printer.h"
#include "screen_helpers.h"

#include "app/main_shell.h"
#include "reports/analysis_charts.h"
#include "screens/shared/background_read.h"
#include "screens/shared/chart_view.h"
#include "screens/analysis/analysis_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "ui/file_dialog.h"
#include "ui/notice.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// The cells of a table widget, row by row, joined by "|".
QStringList rowsOf(const QTableWidget* table)
{
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        // A cell without an item reads as empty text, so the later columns keep their places
        // between the bars.
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Keeps a picture of the widget when KALVO_KEEP_SCREENSHOTS names a folder.
void keepShot(QWidget* widget, const QString& name)
{
    // With the variable unset the folder is empty and no picture is taken. The result of save is
    // not used, so a picture that cannot be written does not fail a test.
    const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS");
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

using AnalysisSection = AnalysisSchool;

TEST_F(AnalysisSection, ShowsTheClassThenTheSchoolAndAClosedExam)
{
    AnalysisScreen screen;
    screen.resize(1366, 700);
    screen.show();
    ASSERT_TRUE(readShown(screen));
    EXPECT_EQ(screen.analysis().title, "Standard IV");
    QTableWidget* subjects = screen.table(QStringLiteral("Subjects"));
    ASSERT_NE(subjects, nullptr);
    ASSERT_EQ(subjects->rowCount(), 3);
    // Maths has 45, 45, 20, 10, 45 and 30: 195 over six pupils is 32.5, with Eliya left out. The
    // counts after the grade, 3, 0, 1, 1, 1, 0 and 1, add up to the seven pupils of the class.
    // startsWith leaves the columns after 45 unchecked.
    EXPECT_TRUE(rowsOf(subjects)[0].startsWith("1|Maths|32.5|B|3|0|1|1|1|0|1|45|"))
        << rowsOf(subjects)[0].toStdString();
    // Eliya lacks all three subjects and Gati lacks Science. Chausiku's ABS in English is an
    // entered mark, not a missing one.
    EXPECT_EQ(rowsOf(screen.table(QStringLiteral("Missing marks"))).size(), 4);
    // The charts read as the painter's text alternatives.
    const QList<ChartView*> charts = screen.findChildren<ChartView*>();
    ASSERT_EQ(charts.size(), 3);
    // The kinds stand in the order findChildren returns the charts, so a chart moved on the screen
    // needs the same move here.
    const AnalysisCharts::Kind kinds[] = {AnalysisCharts::Kind::SubjectMeans, AnalysisCharts::Kind::SubjectGrades,
                                          AnalysisCharts::Kind::Trend};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(charts[i]->accessibleName(), AnalysisCharts::caption(kinds[i], screen.analysis()));
        EXPECT_EQ(charts[i]->accessibleDescription(), AnalysisCharts::description(kinds[i], screen.analysis()));
        EXPECT_EQ(charts[i]->toolTip(), charts[i]->accessibleDescription());
    }

    auto* classes = findControl<QComboBox>(&screen, QStringLiteral("Class"));
    auto* exams = findControl<QComboBox>(&screen, QStringLiteral("Exam"));
    ASSERT_NE(classes, nullptr);
    ASSERT_NE(exams, nullptr);
    // The current exam and the opener, then the year's and the term's results.
    ASSERT_EQ(exams->count(), 4);
    EXPECT_EQ(exams->itemText(2), "Year result: 2026");
    EXPECT_EQ(exams->itemText(3), "Term result: Term 1 - 2026");
    classes->setCurrentIndex(classes->findText(QStringLiteral("Whole School")));
    ASSERT_TRUE(readShown(screen));
    EXPECT_EQ(screen.analysis().title, "Whole School");
    EXPECT_EQ(rowsOf(screen.table(QStringLiteral("Classes"))).size(), 2);
    EXPECT_EQ(exams->itemText(1), "OPENER EXAMINATION - Term 1 - 2026");
    exams->setCurrentIndex(1);
    ASSERT_TRUE(readShown(screen));
    // The opener of the school: Standard IV's and Standard III's first exams.
    EXPECT_EQ(screen.analysis().examHeading, "OPENER EXAMINATION - Term 1 - 2026");
    // With no exam before the opener there is nothing to compare, and the table holds one row with
    // a single cell of text instead of pupils.
    EXPECT_FALSE(screen.analysis().hasPrevious);
    EXPECT_EQ(rowsOf(screen.table(QStringLiteral("Most improved"))), QStringList{"No earlier exam to compare with."});
}

TEST_F(AnalysisSection, SavesThePdfAndTheWorkbookAndRefusesAnotherName)
{
    QTemporaryDir folder;
    AnalysisScreen screen;
    screen.show();
    ASSERT_TRUE(readShown(screen));
    const QString pdf = folder.filePath(QStringLiteral("analysis.pdf"));
    // The dialog takes this name in place of a user's choice, so it must be set before the press
    // that opens the dialog.
    FileDialog::setNextFileName(pdf);
    press(&screen, QStringLiteral("Save PDF…"));
    EXPECT_EQ(FileDialog::lastSuggestedName(), "Standard_IV_Exam_Analysis.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    expectInOrder(PdfProbe(pdf, 0).flatText(), {"EXAM ANALYSIS", "1 Maths 32.5 B"});

    const QString sheet = folder.filePath(QStringLiteral("analysis.xlsx"));
    FileDialog::setNextFileName(sheet);
    press(&screen, QStringLiteral("Save Spreadsheet…"));
    EXPECT_TRUE(QFile::exists(sheet));
    EXPECT_EQ(Notice::current(&screen), "Exam analysis saved");

    // A wrong ending is refused, not corrected: the notice names .xlsx and nothing is written
    // under the .csv name.
    FileDialog::setNextFileName(folder.filePath(QStringLiteral("analysis.csv")));
    press(&screen, QStringLiteral("Save Spreadsheet…"));
    EXPECT_EQ(Notice::current(&screen), "Choose a file name ending in .xlsx");
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("analysis.csv"))));

    // A PDF saved where it cannot go says why.
    FileDialog::setNextFileName(pdf + QStringLiteral("/analysis.pdf"));
    // The PDF saved above is a file, so its path cannot serve as a folder and this save has to
    // fail.
    press(&screen, QStringLiteral("Save PDF…"));
    EXPECT_EQ(Notice::current(&screen), "Could not save the file: the folder does not exist");
}

// The dashboard counts the missing marks of the current exams and opens their list.
TEST_F(AnalysisSection, DashboardOpensTheMissingMarksInOneClick)
{
    MainShell shell([] {});
    shell.resize(1366, 768);
    shell.show();
    QApplication::processEvents();
    auto* dashboard = qobject_cast<DashboardScreen*>(shell.currentScreen());
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dashboard->isLoading(); }, kPatienceMs));
    // Standard IV alone accounts for the four: Halima, the one pupil left in Standard III, has all
    // her marks.
    EXPECT_EQ(dashboard->figures().missingMarks, 4);
    keepShot(&shell, QStringLiteral("dashboard"));
    EXPECT_TRUE(showsControl(&shell, QStringLiteral("4 marks still missing in the current exams")));
    press(&shell, QStringLiteral("Show Missing Marks"));
    QApplication::processEvents();
    EXPECT_EQ(shell.selectedSection(), MainShell::kAnalysis);
    auto* analysis = qobject_cast<AnalysisScreen*>(shell.currentScreen());
    ASSERT_NE(analysis, nullptr);
    ASSERT_TRUE(readShown(*analysis));
    EXPECT_EQ(analysis->analysis().title, "Whole School");
    keepShot(&shell, QStringLiteral("analysis-missing-marks"));
    // Rows go subject by subject, then by pupil number, so Eliya comes before Gati under Science.
    EXPECT_EQ(rowsOf(analysis->table(QStringLiteral("Missing marks"))),
              (QStringList{"Maths|5|Eliya Elias|Standard IV|Red", "English|5|Eliya Elias|Standard IV|Red",
                           "Science|5|Eliya Elias|Standard IV|Red", "Science|6|Gati Gasper|Standard IV|Green"}));
    shell.select(MainShell::kDashboard);
    shell.select(MainShell::kAnalysis);
    QApplication::processEvents();
    keepShot(&shell, QStringLiteral("analysis-class"));
}

// Whole School is read on the reader's thread: while it is held there the window
// answers (another class can be chosen), and the school's analysis, let go after the
// class was shown, never replaces it.
TEST_F(AnalysisSection, AClassChosenWhileTheSchoolIsReadWinsOverIt)
{
    AnalysisScreen screen;
    screen.resize(1366, 700);
    screen.show();
    ASSERT_TRUE(readShown(screen));
    Gate gate;
    // Both values are changed in the hooks and read by the test's thread while a read may be
    // running, so they are atomic.
    std::atomic<int> ended{0};
    std::atomic<bool> held{false};
    BackgroundRead::setStartHook([&] {
        // exchange returns the old value: the first read to get here sees false and waits at the
        // gate, and later ones see true and pass. The screen's opening read must therefore be over
        // before the hook is set, or it could be the one held.
        if (!held.exchange(true)) {
            EXPECT_TRUE(gate.wait());
        }
    });
    BackgroundRead::setEndHook([&] { ++ended; });
    auto* classes = findControl<QComboBox>(&screen, QStringLiteral("Class"));
    ASSERT_NE(classes, nullptr);
    classes->setCurrentIndex(classes->findText(QStringLiteral("Whole School")));
    // The screen counts as loading as soon as the choice is made, before events are processed, and
    // saving is off until an analysis is shown.
    EXPECT_TRUE(screen.isLoading());
    EXPECT_FALSE(findControl<QPushButton>(&screen, QStringLiteral("Save PDF…"))->isEnabled());
    // The school's read is held before the class's begins, so the two never race to the hook.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.load(); }, kPatienceMs));
    classes->setCurrentIndex(classes->findText(QStringLiteral("Standard IV")));
    ASSERT_TRUE(readShown(screen));
    EXPECT_EQ(screen.analysis().title, "Standard IV");
    // The one read that has ended is the class's; the school's is still at the gate.
    EXPECT_EQ(ended.load(), 1);

    gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.load() == 2; }, kPatienceMs));
    QApplication::processEvents();  // its outcome was sent before it ended
    // The late outcome has been delivered by now, so an unchanged title shows that it was dropped.
    // Before the events were processed this check would prove nothing.
    EXPECT_EQ(screen.analysis().title, "Standard IV");
    EXPECT_TRUE(findControl<QPushButton>(&screen, QStringLiteral("Save PDF…"))->isEnabled());
    // Both hooks refer to locals of this test, so a read started after it must not find them still
    // set.
    BackgroundRead::setStartHook({});
    BackgroundRead::setEndHook({});
}

}  // namespace
