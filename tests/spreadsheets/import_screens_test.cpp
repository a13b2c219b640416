/*
 * Drives the import check view and the pupil, marks and report screens through their widgets, with
 * prepared answers in place of the file dialog and the modal dialog. An import test clicks the
 * screen's button, lets a driver copy the check view into a plain struct and press a button there,
 * then compares a database dump or the stored records. Each import runs twice on the same file:
 * first cancelled, to show that nothing is written, then confirmed. File name and driver must be
 * set before the click that uses them, and a screen must have finished loading before it is
 * clicked or read.
 */
#include "qstring_printer.h"
#include "screen_helpers.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/pupils/registration_screen.h"
#include "screens/report/report_screen.h"
#include "screens/shared/import_check_dialog.h"
#include "spreadsheet_fixture.h"
#include "spreadsheets/pupil_import.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "test_school.h"
#include "ui/dialog_runner.h"
#include "ui/file_dialog.h"
#include "ui/notice.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The assertion needs a void function and on a timeout leaves just this helper: the calling test
// is marked failed but carries on.
template <typename Screen>
void waitForLoad(Screen& screen)
{
    ASSERT_TRUE(spinUntil([&screen] { return !screen.isLoading(); }));
}

// What the check view showed, read from its widgets.
struct Seen {
    QString title;
    QString summary;
    int rows = 0;
    QStringList rowNumbers;
    QStringList problems;  // the Problems column, row by row
    QString importText;
    bool importEnabled = false;
    QString kept;  // the line about empty mark cells, '' while hidden
};

// Reads the check view, then presses the button with this label.
std::function<void(QDialog&)> readAndPress(Seen& seen, const QString& button)
{
    // Holds `seen` by reference and `button` by copy, so the struct must outlive the driver.
    // Everything is read before the click, since the click may close the dialog. The cast to a
    // reference throws std::bad_cast if some other dialog opens.
    return [&seen, button](QDialog& dialog) {
        auto& check = dynamic_cast<ImportCheckDialog&>(dialog);
        seen.title = check.windowTitle();
        seen.summary = check.summary()->text();
        QTableWidget* table = check.table();
        seen.rows = table->rowCount();
        for (int r = 0; r < table->rowCount(); ++r) {
            seen.rowNumbers.append(table->item(r, 0)->text());
            // Problems is found as the last column because the width follows the file: five pupil
            // columns make 7 with Row and Problems, four marks columns make 6.
            seen.problems.append(table->item(r, table->columnCount() - 1)->text());
        }
        seen.importText = check.importButton()->text();
        seen.importEnabled = check.importButton()->isEnabled();
        // isVisibleTo asks whether the label itself is hidden within the dialog, so the answer
        // does not depend on the dialog being on screen.
        seen.kept = check.keptCells()->isVisibleTo(&check) ? check.keptCells()->text() : QString();
        QPushButton* press = shownControl<QPushButton>(&check, button);
        ASSERT_NE(press, nullptr) << button.toStdString();
        press->click();
    };
}

// Chooses `file` through the screen's "Import…" button, reads the check view and
// presses the button with this label in it.
Seen importThrough(QPushButton* import, const QString& file, const QString& button)
{
    Seen seen;
    // Both answers are set first because the click runs the whole import. The driver writes into
    // the local `seen`, so it must have finished by the time mouseClick returns.
    FileDialog::setNextFileName(file);
    DialogRunner::setNextDriver(readAndPress(seen, button));
    QTest::mouseClick(import, Qt::LeftButton);
    return seen;
}

using ImportScreens = SpreadsheetTest;

TEST_F(ImportScreens, TheCheckViewListsEveryRowWithItsProblems)
{
    const PupilImport good(CsvFile::parse("First Name,Surname,Sex,Class,Stream\n"
                                          "Asha,Mushi,F,Standard VII,A\nJuma,Swai,Q,Standard VII,A\n"
                                          "Neema,Laizer,F,Standard VI,A\n"));
    ImportCheckDialog dialog(QStringLiteral("Import Pupils"), good.check(), QStringLiteral("Import 2 pupils"));
    QTableWidget* table = dialog.table();
    ASSERT_EQ(table->rowCount(), 3);
    ASSERT_EQ(table->columnCount(), 7);  // Row, the five columns, Problems
    EXPECT_EQ(table->horizontalHeaderItem(3)->text(), "Sex");
    // Table index 1 is file row 3: the index starts at 0 and the header line is file row 1.
    EXPECT_EQ(table->item(1, 0)->text(), "3");
    EXPECT_EQ(table->item(1, 3)->text(), "Q");
    EXPECT_EQ(table->item(1, 6)->text(), "Row 3, column 3 (Sex): the sex must be M or F, not \"Q\".");
    EXPECT_EQ(table->item(0, 6)->text(), "");
    EXPECT_EQ(dialog.summary()->text(),
              "2 of 3 rows are good; rows with problems are shown in red and are not imported.");
    EXPECT_TRUE(dialog.importButton()->isEnabled());
    EXPECT_EQ(dialog.importButton()->accessibleName(), "Import 2 pupils");

    // A missing column is a problem of the file, not of one row: it disables the button and
    // appears in a label of its own instead of the table.
    const PupilImport bad(CsvFile::parse("Name,Sex\nAsha,F\n"));
    ImportCheckDialog refused(QStringLiteral("Import Pupils"), bad.check(), QStringLiteral("Import 0 pupils"));
    EXPECT_FALSE(refused.importButton()->isEnabled());
    EXPECT_TRUE(refused.summary()->text().startsWith("The file cannot be imported as it is."));
    EXPECT_NE(shownControl<QLabel>(&refused, "Row 1: the column \"First Name\" is missing."), nullptr);
}

TEST_F(ImportScreens, RegisterSectionImportsOnlyWhenConfirmed)
{
    // This pupil makes file row 3 a duplicate; the file spells the name "asha MUSHI", so the match
    // has to ignore case. That leaves 2 of the 3 rows to import.
    m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Mushi"), QStringLiteral("Standard VII"));
    const QString file = writeFile("pupils.csv", "First Name;Surname;Sex;Class;Stream\r\n"
                                                 "Neema;Laizer;F;Standard VII;B\r\n"
                                                 "asha;MUSHI;F;Standard VII;A\r\n"
                                                 "Juma;Swai;M;Standard VI;A\r\n");
    RegistrationScreen screen;
    screen.show();
    waitForLoad(screen);
    QPushButton* import = shownControl<QPushButton>(&screen, QStringLiteral("Import…"));
    ASSERT_NE(import, nullptr);

    const QStringList before = dumpDatabase();
    const Seen seen = importThrough(import, file, QStringLiteral("Cancel"));
    EXPECT_EQ(seen.title, "Import Pupils");
    EXPECT_EQ(seen.rows, 3);
    EXPECT_EQ(seen.rowNumbers, (QStringList{"2", "3", "4"}));
    EXPECT_EQ(seen.problems, (QStringList{"", "Row 3: asha MUSHI is already registered in Standard VII (No 1).", ""}));
    EXPECT_EQ(seen.importText, "Import 2 pupils");
    EXPECT_EQ(seen.kept, "");
    EXPECT_EQ(dumpDatabase(), before) << "Cancel writes nothing";

    // The button is looked up by its label, so the count in the text must match the good rows, or
    // the driver finds no button to press.
    importThrough(import, file, QStringLiteral("Import 2 pupils"));
    waitForLoad(screen);
    QStringList names;
    // The file has no number column: the new pupils get 2 and 3, following the stored No 1, in
    // file order.
    for (const StudentRecord& pupil : PupilStore::all())
        names.append(QStringLiteral("%1 %2 %3").arg(pupil.no).arg(pupil.fullName().simplified(), pupil.class_name));
    EXPECT_EQ(names,
              (QStringList{"1 Asha Mushi Standard VII", "2 Neema Laizer Standard VII", "3 Juma Swai Standard VI"}));
    EXPECT_EQ(screen.listView()->model()->rowCount(), 3) << "the list shows the imported pupils";
}

TEST_F(ImportScreens, MarksSectionImportsTheChosenClassOnlyWhenConfirmed)
{
    TestSchool& school = m_school;
    const StudentRecord asha =
        school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Mushi"), QStringLiteral("Standard VII"));
    const StudentRecord juma =
        school.addPupil(2, QStringLiteral("Juma"), QStringLiteral("Swai"), QStringLiteral("Standard VII"));
    // Row 2 is good with an empty Science cell, the one counted as kept; row 3 fails on "4x"
    // alone, so its valid 30 and 30 must not be stored either.
    const QString file = writeFile("marks.csv", "No,Mathematics,English,Science\n1,45,40,\n2,4x,30,30\n");
    MarksEntryScreen screen;
    screen.show();
    waitForLoad(screen);
    QPushButton* import = shownControl<QPushButton>(&screen, QStringLiteral("Import…"));
    ASSERT_NE(import, nullptr);

    const QStringList before = dumpDatabase();
    const Seen seen = importThrough(import, file, QStringLiteral("Cancel"));
    EXPECT_EQ(seen.title, "Import Marks for Standard VII");
    EXPECT_EQ(seen.problems, (QStringList{"", "Row 3, column 2 (Mathematics): \"4x\" is not a mark: Enter a number."}));
    EXPECT_EQ(seen.importText, "Import marks of 1 pupil");
    EXPECT_EQ(seen.kept, "1 empty mark cell leaves the stored mark as it is.");
    EXPECT_EQ(dumpDatabase(), before) << "Cancel writes nothing";

    importThrough(import, file, QStringLiteral("Import marks of 1 pupil"));
    waitForLoad(screen);
    // 45 + 40 = 85; the empty Science cell adds nothing.
    EXPECT_EQ(TestSchool::pupil(*asha.id).total, 85);
    EXPECT_EQ(TestSchool::markRows(*asha.id).size(), 2u) << "the empty Science cell gives no mark";
    EXPECT_EQ(TestSchool::pupil(*asha.id).overall_position, 1);
    EXPECT_EQ(TestSchool::pupil(*juma.id).total, 0);
    EXPECT_EQ(TestSchool::markRows(*juma.id).size(), 0u) << "the row with a problem is left out";
}

TEST_F(ImportScreens, ReportSectionExportsByTheChosenExtension)
{
    TestSchool& school = m_school;
    const StudentRecord asha =
        school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Mushi"), QStringLiteral("Standard VII"));
    // Stores a result directly, without mark rows: grade B, total 90 and average 30, so the report
    // has a pupil with results to export.
    MarksStore::replace(*asha.id, {});
    MarksStore::saveTotals(*asha.id, QStringLiteral("B"), 90, 30);
    ReportScreen screen;
    screen.show();
    waitForLoad(screen);
    QPushButton* exportButton = shownControl<QPushButton>(&screen, QStringLiteral("Export…"));
    ASSERT_NE(exportButton, nullptr);

    // The upper-case "CSV" shows that the extension is matched in any case. The suggested name
    // ends in .xlsx both times, whatever was chosen.
    for (const QString& name : {QStringLiteral("results.xlsx"), QStringLiteral("results.CSV")}) {
        SCOPED_TRACE(name.toStdString());
        FileDialog::setNextFileName(path(name));
        QTest::mouseClick(exportButton, Qt::LeftButton);
        EXPECT_TRUE(FileDialog::lastSuggestedName().startsWith("Standard_VII_Results_"));
        EXPECT_TRUE(FileDialog::lastSuggestedName().endsWith(".xlsx"));
        EXPECT_GT(QFileInfo(path(name)).size(), 0);
    }
    QFile csv(path(QStringLiteral("results.CSV")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file opens with the UTF-8 byte-order mark. The escape \xBF ends there only because "N"
    // is no hex digit; a header starting with A to F would be swallowed into it.
    EXPECT_TRUE(csv.readAll().startsWith("\xEF\xBB\xBFNo,Name,"));

    // An extension that names neither format is refused with a notice on the screen, and no file
    // is created.
    FileDialog::setNextFileName(path(QStringLiteral("results.txt")));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("results.txt"))));
    EXPECT_EQ(Notice::current(&screen), "Choose a file name ending in .xlsx or .csv");
}

}  // namespace
