/*
 * Runs SheetGrid on an attendance sheet made up here, to show that the grid depends on its column
 * definitions and callbacks and not on marks or remarks. The fixture's SheetGridKind supplies the
 * texts, a reader that builds a ClassSheet from m_stored and a saver that writes changed rows back
 * to it. Typed text goes through the column's check and parse, and the second column is worked out
 * from the first. Because reader and saver share m_stored, a read after a save shows what was
 * really stored. The tests steer the grid with GridDriver keys and pastes and look at shown cells,
 * notices and the recorded saver calls.
 */
#include "grid_driver.h"
#include "model_watch.h"
#include "screen_helpers.h"
#include "screens/marks/class_sheet_model.h"
#include "screens/marks/marks_grid_view.h"
#include "screens/marks/sheet_grid.h"
#include "sheets/class_sheet.h"
#include "ui/notice.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

// A column set the grid has never seen, defined here only: the days each pupil was
// present out of a term's 60, and the days absent worked out from it. The same grid
// and model the marks and the remarks use must type, check, paste and save it with
// nothing but these column definitions and a saver.
namespace {

// Both the upper limit of the check and the total the absent days are taken from. The heading,
// tool tip and refusal text spell out 60 themselves, so they have to change with it.
constexpr int kDays = 60;

// The only column that is typed in. Its check answers with an empty string for accepted text and
// otherwise with the message shown to the user.
SheetColumn presentColumn()
{
    SheetColumn column;
    column.name = QStringLiteral("Days Present");
    column.heading = QStringLiteral("Days Present\n/ 60");
    column.toolTip = QStringLiteral("Days present out of 60");
    column.check = [](const QString& text) -> QString {
        const QString trimmed = text.trimmed();
        // An empty cell is allowed and means nothing recorded, which is not the same as 0 days.
        if (trimmed.isEmpty())
            return {};
        bool whole = false;
        // whole turns false for text such as "abc" or "5.5", and for a number too large for an
        // int, so the range test below sees real numbers only.
        const int days = trimmed.toInt(&whole);
        if (!whole)
            return QStringLiteral("Enter a whole number of days");
        // Both ends are allowed: 0 and 60 pass, 61 is refused.
        if (days < 0 || days > kDays)
            return QStringLiteral("Days must be 0-60");
        return {};
    };
    // Turns text into the value to keep, with nullopt for none. toInt gives 0 for text that is no
    // number, so such text has to be stopped by the check and not here.
    column.parse = [](const QString& text, const QString&) -> std::optional<QString> {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return std::nullopt;
        return QString::number(trimmed.toInt());  // "07" is kept as 7
    };
    return column;
}

// Never typed in: its text is made from the value in column 0, so presentColumn must stay first in
// the column list.
SheetColumn absentColumn()
{
    SheetColumn column;
    column.name = column.heading = column.toolTip = QStringLiteral("Absent");
    column.readOnly = true;
    column.format = [](const ClassSheet& sheet, int row) -> QString {
        // While the row holds refused text there is no number to subtract, so a dash is shown in
        // place of a wrong count.
        if (sheet.rowHasFault(row))
            return QStringLiteral("-");
        const std::optional<QString>& present = sheet.value(row, 0);
        // 58 present gives 2 absent. With no value the cell is empty, since 60 would claim that
        // the pupil missed the whole term.
        return present ? QString::number(kDays - present->toInt()) : QString();
    };
    return column;
}

// Leaves total unset, which makes a pupil without marks; readClass sets it for Baraka alone.
StudentRecord pupil(qint64 id, qint64 no, const char* name)
{
    StudentRecord record;
    record.id = id;
    record.no = no;
    record.name = QString::fromLatin1(name);
    record.surname = QStringLiteral("Mushi");
    return record;
}

class SheetGridTest : public ::testing::Test, public GridDriver {
public:
    // The records of the test: what each pupil's attendance is stored as, by pupil id.
    std::map<qint64, QString> m_stored{{11, QStringLiteral("58")}};
    std::vector<std::vector<std::optional<QString>>> m_saves;  // the saver's calls: values of the changed rows
    // Lets a test tell that a save was followed by exactly one fresh read.
    int m_reads = 0;
    QString m_refusal;  // when set, the saver refuses with it
    ModelWatch m_models;
    // Declared last and so destroyed first: its callbacks hold this fixture and use the members
    // above.
    std::unique_ptr<SheetGrid> m_grid;

    // Builds the sheet afresh from m_stored on each call, so a value reaches a reloaded grid only
    // if the saver put it there.
    ClassSheet readClass(qint64 classId)
    {
        ++m_reads;
        std::vector<StudentRecord> pupils{pupil(10, 1, "Asha"), pupil(11, 2, "Baraka"), pupil(12, 3, "Chausiku")};
        pupils[1].total = 120;  // Baraka has marks
        // One entry per pupil, in the same order. It is sized and filled before the pupils are
        // moved into the sheet, as the vector can't be relied on afterwards.
        ClassSheet::StoredCells stored(pupils.size());
        for (size_t row = 0; row < pupils.size(); ++row) {
            // A pupil with nothing stored keeps an empty entry. A stored one gets a single value,
            // for column 0; the computed column stores none.
            if (const auto found = m_stored.find(*pupils[row].id); found != m_stored.end())
                stored[row] = {found->second};
        }
        return ClassSheet(classId, {presentColumn(), absentColumn()}, std::move(pupils), stored);
    }
    // The refusal is thrown before anything is touched, so a refused save leaves both m_stored and
    // m_saves as they were.
    void save(const ClassSheet& sheet)
    {
        if (!m_refusal.isEmpty())
            throw SheetRefusal(m_refusal);
        std::vector<std::optional<QString>> values;
        for (const int row : sheet.changedRows()) {
            values.push_back(sheet.value(row, 0));
            // A cleared cell removes the pupil's record, so that the next read finds no value and
            // not an empty text.
            if (sheet.value(row, 0))
                m_stored[*sheet.pupil(row).id] = *sheet.value(row, 0);
            else
                m_stored.erase(*sheet.pupil(row).id);
        }
        m_saves.push_back(values);
    }

    void SetUp() override
    {
        SheetGridKind kind;
        kind.read = [this](qint64 classId) { return readClass(classId); };
        kind.save = [this](const ClassSheet& sheet) { save(sheet); };
        kind.noClass = {presentColumn(), absentColumn()};
        kind.tableName = QStringLiteral("Class attendance");
        kind.help = QStringLiteral("Type the days each pupil was present.");
        kind.saveText = QStringLiteral("Save Attendance");
        kind.notSaved = QStringLiteral("Attendance not saved");
        kind.noneChanged = QStringLiteral("No attendance was changed");
        kind.savedFor = QStringLiteral("Attendance saved for %1");
        kind.readFailed = QStringLiteral("The attendance of this class could not be read");
        kind.pasteWhere = QStringLiteral("Choose the cell the pasted days start from first");
        // The filled count comes first and the ignored count second; the paste test expects
        // "Pasted 2, left out 2".
        kind.pastedPartly = [](int filled, int ignored) {
            return QStringLiteral("Pasted %1, left out %2").arg(filled).arg(ignored);
        };
        kind.discardTitle = QStringLiteral("Discard Attendance");
        kind.discardQuestion = QStringLiteral("Discard the attendance you typed?");
        // Column 1 is the computed one. For a pupil without a value its text is empty, which is
        // where the double space in "No. 1:  absent" comes from.
        kind.status = [](const ClassSheet& sheet, int row, int) {
            return QStringLiteral("No. %1: %2 absent").arg(sheet.pupil(row).no).arg(sheet.text(row, 1));
        };
        m_grid = std::make_unique<SheetGrid>(std::move(kind));
        m_models.watchViews(m_grid.get());
        m_grid->resize(900, 500);
        m_grid->show();
        QApplication::setActiveWindow(m_grid.get());
        // Loaded after the watch is set, so the first fill is watched. The id 7 is what the saved
        // signal must carry later.
        m_grid->loadClass(7);
    }
    void TearDown() override
    {
        EXPECT_EQ(m_models.failures(), QStringList())
            << "models watched: " << m_models.watched().join(", ").toStdString();
    }
    MarksGridView* view() override { return m_grid->view(); }
    // Finds the label by its words, so it does not depend on where the grid puts it. An empty
    // result means that no label speaks of unsaved changes.
    QString changeCount()
    {
        for (QLabel* label : m_grid->findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("changed, not saved yet")))
                return label->text();
        }
        return {};
    }
};

TEST_F(SheetGridTest, ShowsTheColumnSetWithItsStoredValuesAndComputedColumn)
{
    EXPECT_EQ(m_models.watched(), (QStringList{"ClassMarksFilterModel", "ClassSheetModel"}));
    ASSERT_EQ(shown()->rowCount(), 3);
    ASSERT_EQ(shown()->columnCount(), 2);
    EXPECT_EQ(shown()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Days Present\n/ 60"));
    EXPECT_EQ(rowName(1), QStringLiteral("2  Baraka Mushi"));
    EXPECT_EQ(rowTexts(1), (QStringList{QStringLiteral("58"), QStringLiteral("2")}));
    // Two empty texts: Asha has no stored days, so there is no absent count either.
    EXPECT_EQ(rowTexts(0), QStringList(2));
    EXPECT_FALSE(shown()->flags(shown()->index(0, 1)) & Qt::ItemIsEditable) << "a computed column is never typed in";
    // Two columns are shown but only the one to type in is counted.
    EXPECT_EQ(view()->subjectColumns(), 1);
    EXPECT_TRUE(showsControl<QPushButton>(m_grid.get(), QStringLiteral("Save Attendance")));
    EXPECT_EQ(m_grid->messageLine(), QStringLiteral("No. 1:  absent"));
}

TEST_F(SheetGridTest, TypingChecksTheCellAndTheComputedColumnFollows)
{
    goTo(0, 0);
    type(QStringLiteral("07"));
    press(Qt::Key_Return);
    // "07" is parsed to 7, and 60 less 7 leaves 53.
    EXPECT_EQ(rowTexts(0), (QStringList{QStringLiteral("7"), QStringLiteral("53")})) << "kept as the column parses it";
    EXPECT_EQ(current(), std::make_pair(1, 0)) << "Enter moves down";
    press(Qt::Key_Tab);
    EXPECT_EQ(current(), std::make_pair(2, 0)) << "Tab passes over the computed column to the next pupil";

    type(QStringLiteral("61"));
    press(Qt::Key_Return);
    const QModelIndex bad = shown()->index(2, 0);
    EXPECT_TRUE(bad.data(ClassSheetModel::InvalidRole).toBool());
    EXPECT_EQ(bad.data(Qt::ToolTipRole).toString(), QStringLiteral("Days must be 0-60"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("61")) << "the refused text stays for the teacher to put right";
    EXPECT_EQ(cell(2, 1), QStringLiteral("-"));
    goTo(2, 0);
    EXPECT_EQ(m_grid->messageLine(), QStringLiteral("No. 3 Chausiku Mushi, Days Present: Days must be 0-60"));
    // Asha's good value and Chausiku's refused one both count: text that fails the check is still
    // a change not saved.
    EXPECT_EQ(changeCount(), QStringLiteral("2 pupils changed, not saved yet"));

    // Refused while a cell is invalid: nothing reaches the saver, the cursor goes there.
    goTo(0, 0);
    // The cursor was moved to the first row just before, so finding it on the bad cell afterwards
    // is the work of saveAll.
    EXPECT_FALSE(m_grid->saveAll());
    EXPECT_TRUE(m_saves.empty());
    EXPECT_EQ(current(), std::make_pair(2, 0));
    EXPECT_EQ(Notice::current(m_grid.get()),
              QStringLiteral("Attendance not saved\nNo. 3 Chausiku Mushi, Days Present: Days must be 0-60"));
    EXPECT_TRUE(m_grid->hasUnsavedChanges());
}

TEST_F(SheetGridTest, APastedBlockFillsTheCellsToTypeInAndLeavesTheRestOut)
{
    goTo(1, 0);
    // From (1,0): 30 fills Baraka's cell, 9 meets the computed column, "abc" fills Chausiku's cell
    // and 40 has no row left. That is two filled and two left out; text that fails the check still
    // counts as filled.
    pasteBlock(QStringLiteral("30\t9\r\nabc\r\n40\r\n"));
    // The second 30 is 60 less 30, not the pasted 9.
    EXPECT_EQ(rowTexts(1), (QStringList{QStringLiteral("30"), QStringLiteral("30")}));
    EXPECT_EQ(cell(2, 0), QStringLiteral("abc"));
    EXPECT_EQ(shown()->index(2, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Enter a whole number of days"));
    EXPECT_EQ(Notice::current(m_grid.get()), QStringLiteral("Pasted 2, left out 2"))
        << "one cell fell on the computed column, one row past the last pupil";
    EXPECT_EQ(rowTexts(0), QStringList(2)) << "the row above is untouched";

    // A block is pasted from a cell to type in, never from a computed one.
    goTo(0, 1);
    // The cursor is on the computed column. The 5 must not slip into the cell beside it, which the
    // last check confirms.
    m_grid->pasteText(QStringLiteral("5"));
    EXPECT_EQ(Notice::current(m_grid.get()), QStringLiteral("Choose the cell the pasted days start from first"));
    EXPECT_EQ(rowTexts(0), QStringList(2));
}

TEST_F(SheetGridTest, SaveHandsTheChangedRowsToTheSaverAndReadsTheClassAgain)
{
    goTo(0, 0);
    // Enter moves down a row each time, so the three entries fall on Asha, Baraka and Chausiku in
    // turn. Only Asha's differs from what is stored.
    type(QStringLiteral("55"));
    press(Qt::Key_Return);
    type(QStringLiteral("58"));  // Baraka's stored value again: not a change
    press(Qt::Key_Return);
    press(Qt::Key_Delete);  // Chausiku's empty cell emptied: not a change either
    EXPECT_EQ(changeCount(), QStringLiteral("1 pupil changed, not saved yet"));

    // A refusal keeps everything typed and says why.
    m_refusal = QStringLiteral("The class changed under the sheet.");
    // The SheetRefusal thrown by the saver does not leave saveAll; it comes back as false, with
    // its text below the title in the notice.
    EXPECT_FALSE(m_grid->saveAll());
    EXPECT_EQ(Notice::current(m_grid.get()),
              QStringLiteral("Attendance not saved\nThe class changed under the sheet."));
    EXPECT_EQ(cell(0, 0), QStringLiteral("55"));
    EXPECT_TRUE(m_grid->hasUnsavedChanges());

    m_refusal.clear();
    // Set up after the refused attempt, so the count of 1 belongs to the save that goes through.
    QSignalSpy saved(m_grid.get(), &SheetGrid::saved);
    const int readsBefore = m_reads;
    ASSERT_TRUE(m_grid->saveAll());
    ASSERT_EQ(m_saves.size(), 1u);
    // One row with one value: the two pupils whose entries matched the store are not handed over.
    EXPECT_EQ(m_saves[0], (std::vector<std::optional<QString>>{QStringLiteral("55")}));
    EXPECT_EQ(Notice::current(m_grid.get()), QStringLiteral("Attendance saved for 1 pupil"));
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.at(0).at(0).toLongLong(), 7);
    EXPECT_EQ(m_reads, readsBefore + 1) << "read back as stored";
    EXPECT_FALSE(m_grid->hasUnsavedChanges());
    EXPECT_EQ(rowTexts(0), (QStringList{QStringLiteral("55"), QStringLiteral("5")}));
    EXPECT_FALSE(shown()->index(0, 0).data(Qt::BackgroundRole).isValid()) << "no longer marked as changed";

    // Having nothing to save counts as success, but the saver is not called, so m_saves stays at
    // one.
    EXPECT_TRUE(m_grid->saveAll());
    EXPECT_EQ(Notice::current(m_grid.get()), QStringLiteral("No attendance was changed"));
    EXPECT_EQ(m_saves.size(), 1u);
}

// The marks list's search and marks choice narrow any sheet, and a paste goes down the
// rows shown, not the sheet's neighbours.
TEST_F(SheetGridTest, TheSearchAndMarksChoiceNarrowTheRowsAndAPasteGoesDownTheRowsShown)
{
    // Lower case "ch" finds "Chausiku", so case does not matter; "mushi" then matches the surname
    // all three share.
    m_grid->setSearch(QStringLiteral("ch"));
    ASSERT_EQ(shown()->rowCount(), 1);
    EXPECT_EQ(rowName(0), QStringLiteral("3  Chausiku Mushi"));
    m_grid->setSearch(QStringLiteral("mushi"));
    EXPECT_EQ(shown()->rowCount(), 3);
    m_grid->setMarksFilter(PupilFilter::Marks::NoMarks);  // Baraka alone has marks
    ASSERT_EQ(shown()->rowCount(), 2);
    goTo(0, 0);
    // The shown rows 0 and 1 are now sheet rows 0 and 2, so 12 goes to Asha and 13 to Chausiku.
    pasteBlock(QStringLiteral("12\n13\n"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("13"));
    // Both limits are lifted before checking, since Baraka's row can't be read while it is hidden.
    m_grid->setMarksFilter(PupilFilter::Marks::All);
    m_grid->setSearch(QString());
    ASSERT_EQ(shown()->rowCount(), 3);
    EXPECT_EQ(rowTexts(0), (QStringList{QStringLiteral("12"), QStringLiteral("48")}));
    EXPECT_EQ(rowTexts(1), (QStringList{QStringLiteral("58"), QStringLiteral("2")})) << "the hidden row took nothing";
    EXPECT_EQ(rowTexts(2), (QStringList{QStringLiteral("13"), QStringLiteral("47")}));
}

}  // namespace
