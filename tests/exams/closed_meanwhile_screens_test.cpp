// The window's marks grid, marks form, Remarks view and import check view left open
// while another program (kalvo-admin close-exam) closes the class's exam: the save is
// refused in a red notice that names the exam and says what to do, what was typed
// stays on screen, and nothing lands in either exam.
#include "exam_school.h"
#include "grid_driver.h"
#include "screen_helpers.h"

#include "exams/exam_service.h"
#include "remarks/remark_service.h"
#include "screens/marks/mark_field.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/marks/marks_form.h"
#include "screens/marks/marks_grid.h"
#include "screens/marks/marks_grid_view.h"
#include "screens/marks/sheet_grid.h"
#include "screens/shared/import_check_dialog.h"
#include "store/marks_store.h"
#include "ui/dialog_runner.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Drives the marks window through its widgets, has a separate process close the exam while typed
// work or a checked file waits, and checks the refusal and the stored records. The fixture holds
// the window and a way to run that process. A table of views supplies the callbacks for one
// parameterised test, which types, closes, saves and compares. Two further tests cover closing
// from the window itself and an import left at its check. A dump of the records taken after the
// close is the baseline that a refused save must leave unchanged.
class ClosedMeanwhileScreens : public ExamSchool {
public:
    // Null until openSection runs; the helpers and view callbacks use it unchecked, so openSection
    // has to come first.
    std::unique_ptr<MarksEntryScreen> m_screen;
    QTemporaryDir m_files;

    // A picture of what is shown, for a person to look at, when asked.
    static void keepPicture(QWidget* widget, const QString& name)
    {
        if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty()) {
            // Lets pending layout and paint events run, so the grab shows the widget's present
            // state.
            QApplication::processEvents();
            widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    // The Marks section, Standard VII chosen (the first class).
    MarksEntryScreen* openSection()
    {
        m_screen = std::make_unique<MarksEntryScreen>();
        m_screen->resize(1180, 680);
        m_screen->show();
        // Loading finishes through the event loop, so the list and grid are ready only after this
        // wait. It is an EXPECT because gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(spinUntil([this] { return !m_screen->isLoading(); }));
        return m_screen.get();
    }
    // Every class's exam closed by another program, while this one keeps the records
    // file open as KALVO does.
    void closeElsewhere()
    {
        QProcess admin;
        // The close reaches this process only through the shared database directory, so no call in
        // this process tells the open window about it.
        admin.start(QStringLiteral(KALVO_ADMIN_PATH), {"close-exam", "--all", "--databases", m_database.directory()});
        ASSERT_TRUE(admin.waitForFinished(120000));
        ASSERT_EQ(admin.exitCode(), 0) << admin.readAllStandardError().toStdString();
        // Expects exactly one closed exam, so a test must call this before anything else has
        // closed an exam of Standard VII.
        ASSERT_EQ(ExamService::closedExams(m_seven).size(), 1u) << "the other program closed nothing";
    }
};

// One of the views that save what was typed: opened and typed in, saved, and what
// it still shows afterwards.
struct TypingView {
    // Serves as the test's name and part of the picture's file name, so it has to be unique and
    // made of characters gtest accepts in names.
    const char* name;
    // Returns void so that ASSERT macros work inside it. A failed one leaves only the callback, so
    // the test has to look for failures afterwards.
    std::function<void(ClosedMeanwhileScreens&)> openAndType;
    std::function<void(ClosedMeanwhileScreens&)> save;
    std::function<QStringList(ClosedMeanwhileScreens&)> typedShown;
    // What typedShown must return, in the same order, both before the close and after the refused
    // save.
    QStringList typed;
    QString notice;
};

// Clicks the first pupil in the list and waits until the form has its stored marks; text entered
// earlier could be overwritten by the load. May return null, which the caller has to check.
MarksForm* openAsha(ClosedMeanwhileScreens& t)
{
    QListView* list = t.m_screen->listView();
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the list
    // itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    MarksForm* form = t.m_screen->form();
    EXPECT_NE(form, nullptr);
    EXPECT_TRUE(form && spinUntil([form] { return form->marksLoaded(); }));
    return form;
}

QStringList fieldTexts(MarksForm* form)
{
    QStringList texts;
    // A null form gives an empty list, so a form that has gone shows up as a failed comparison and
    // not as a crash.
    for (MarkField* field : form ? form->fields() : std::vector<MarkField*>{})
        texts << field->text();
    return texts;
}

// The grid and the form share this text: %1 is the exam that was closed and %2 the one now
// current.
const QString kMarksRefused = QStringLiteral(
    "Marks not saved\nStandard VII's exam \"%1\" was closed meanwhile, after these marks were opened, so they were "
    "not saved: they would have gone into the next exam. Open the class again to enter the marks of its current exam, "
    "\"%2\".");

const TypingView kViews[] = {
    {"MarksGrid",
     [](ClosedMeanwhileScreens& t) {
         ASSERT_TRUE(t.openSection()->showGrid(true));
         // Columns 0, 1 and 2 of the first row get 11, 12 and 13, matching the typed list below.
         for (int s = 0; s < 3; ++s)
             TableDriver(t.m_screen->grid()->view()).typeCell(0, s, QString::number(11 + s));
     },
     [](ClosedMeanwhileScreens& t) { press(t.m_screen.get(), QStringLiteral("Save All")); },
     [](ClosedMeanwhileScreens& t) {
         QStringList texts;
         for (int s = 0; s < 3; ++s)
             texts << TableDriver(t.m_screen->grid()->view()).cell(0, s);
         return texts;
     },
     {"11", "12", "13"},
     kMarksRefused.arg(kClosed, kNext)},
    {"MarksForm",
     [](ClosedMeanwhileScreens& t) {
         t.openSection();
         MarksForm* form = openAsha(t);
         ASSERT_NE(form, nullptr);
         for (int s = 0; s < 3; ++s)
             form->fields()[size_t(s)]->lineEdit()->setText(QString::number(11 + s));
     },
     [](ClosedMeanwhileScreens& t) { press(t.m_screen->form(), QStringLiteral("Save Marks")); },
     [](ClosedMeanwhileScreens& t) { return fieldTexts(t.m_screen->form()); },
     {"11", "12", "13"},
     kMarksRefused.arg(kClosed, kNext)},
    {"RemarksView",
     [](ClosedMeanwhileScreens& t) {
         // The Remarks view belongs to the grid, so the grid is shown first and then switched over
         // to remarks.
         ASSERT_TRUE(t.openSection()->showGrid(true));
         t.m_screen->grid()->showRemarks(true);
         TableDriver(t.m_screen->grid()->remarks()->view()).typeCell(0, 0, QStringLiteral("Came back strong."));
     },
     [](ClosedMeanwhileScreens& t) { press(t.m_screen.get(), QStringLiteral("Save Remarks")); },
     [](ClosedMeanwhileScreens& t) {
         return QStringList{TableDriver(t.m_screen->grid()->remarks()->view()).cell(0, 0)};
     },
     {"Came back strong."},
     QStringLiteral("Remarks not saved\nStandard VII's exam \"%1\" was closed meanwhile, after these remarks were "
                    "opened, so they were not saved: they would have gone into the next exam. Open the class again to "
                    "type the remarks of its current exam, \"%2\".")
         .arg(kClosed, kNext)},
};

// gtest finds this by argument lookup and prints the view's name in failure messages, not the raw
// bytes of the struct.
void PrintTo(const TypingView& view, std::ostream* out) { *out << view.name; }

class TypedBeforeTheClose : public ClosedMeanwhileScreens, public ::testing::WithParamInterface<TypingView> {};

TEST_P(TypedBeforeTheClose, TheSaveIsRefusedSayingSoAndKeepsWhatWasTyped)
{
    const TypingView& view = GetParam();
    view.openAndType(*this);
    // Stops here if an ASSERT inside the callback failed, since that returned from the callback
    // alone.
    ASSERT_FALSE(HasFailure());
    // Proves the text was on screen before the close; without this the same check after the save
    // could not show that it was kept.
    ASSERT_EQ(view.typedShown(*this), view.typed);
    closeElsewhere();
    // Taken after the close, because closing changes the records itself; from here on any
    // difference comes from the save.
    const QStringList before = dump();

    view.save(*this);
    EXPECT_EQ(Notice::current(m_screen.get()), view.notice);
    keepPicture(m_screen.get(), QStringLiteral("closed-meanwhile-") + QLatin1String(view.name));
    EXPECT_EQ(view.typedShown(*this), view.typed) << "what was typed is still on screen";
    EXPECT_EQ(dump(), before) << "the refused save wrote something";
    // Closing leaves the class without current marks, so any found here were written by the save.
    EXPECT_TRUE(MarksStore::classMarks(m_seven).empty()) << "marks landed in the next exam";
    EXPECT_TRUE(RemarkService::typedOfClass(QStringLiteral("Standard VII")).empty());
}

INSTANTIATE_TEST_SUITE_P(Views, TypedBeforeTheClose, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

// Close Exam… in this window with remarks typed in the Remarks view: once the
// teacher agrees to discard them and the exam closes, they are gone, and nothing
// typed for the closed exam can be saved into the next one.
TEST_F(ClosedMeanwhileScreens, CloseExamInThisWindowLeavesNothingTypedForTheNextExam)
{
    ASSERT_TRUE(openSection()->showGrid(true));
    m_screen->grid()->showRemarks(true);
    // Kept across the close and used again below, so the test relies on the window reusing this
    // view when it reloads.
    MarksGridView* remarks = m_screen->grid()->remarks()->view();
    TableDriver(remarks).typeCell(0, 0, QStringLiteral("Came back strong."));
    // The answer and the dialog's driver are both set before the press, because the press is what
    // brings up the question and the dialog.
    MessageBox::setNextAnswer(true);
    DialogRunner::setNextDriver([](QDialog& dialog) { press(&dialog, QStringLiteral("Close Exam")); });
    press(m_screen.get(), QStringLiteral("Close Exam…"));
    ASSERT_TRUE(spinUntil([this] { return !m_screen->isLoading(); }));
    // Shows that the question was really asked, and the remarks not dropped silently.
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Discard the remarks you typed?"));
    ASSERT_EQ(ExamService::closedExams(m_seven).size(), 1u);

    EXPECT_FALSE(m_screen->grid()->hasUnsavedChanges());
    EXPECT_NE(TableDriver(remarks).cell(0, 0), QStringLiteral("Came back strong."));
    // With the typed text gone, saving finds nothing to write and says so.
    press(m_screen.get(), QStringLiteral("Save Remarks"));
    EXPECT_EQ(Notice::current(m_screen.get()), QStringLiteral("No remarks were changed"));
    EXPECT_TRUE(RemarkService::typedOfClass(QStringLiteral("Standard VII")).empty())
        << "remarks landed in the next exam";
}

// The import's check view, left open while another program closes the exam: "Import"
// then imports nothing and says why; checked again, the file goes into the exam now
// current, which the check view and the closing notice name.
TEST_F(ClosedMeanwhileScreens, TheImportCheckViewLeftOpenAcrossACloseImportsNothing)
{
    const QString file = m_files.filePath(QStringLiteral("marks.csv"));
    {
        // The inner block closes the file at its end, which flushes the text to disk before the
        // import reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("No,Maths,English,Kiswahili,Class Teacher Remark\n1,11,12,13,Came back strong.\n");
    }
    openSection();
    QPushButton* import = shownControl<QPushButton>(m_screen.get(), QStringLiteral("Import…"));
    ASSERT_NE(import, nullptr);

    // Both are filled in by the dialog's driver during each import and read after it, so they hold
    // the values of the latest run.
    QString destination;
    QStringList before;
    // Runs one whole import: picks the file, handles the check dialog, and waits for the window to
    // finish loading. With closeFirst, the exam closes while the dialog is open, after the file
    // was checked and before Import is pressed.
    const auto importWith = [&](bool closeFirst) {
        FileDialog::setNextFileName(file);
        DialogRunner::setNextDriver([&, closeFirst](QDialog& dialog) {
            // Casting to a reference throws if some other dialog opened, so a wrong dialog cannot
            // pass unnoticed.
            destination = dynamic_cast<ImportCheckDialog&>(dialog).destination()->text();
            dialog.show();
            keepPicture(&dialog, QStringLiteral("closed-meanwhile-import-check"));
            if (closeFirst)
                closeElsewhere();
            // Read after any close and just before Import, so a difference later can come only
            // from the import.
            before = dump();
            press(&dialog, QStringLiteral("Import marks of 1 pupil"));
        });
        QTest::mouseClick(import, Qt::LeftButton);
        EXPECT_TRUE(spinUntil([this] { return !m_screen->isLoading(); }));
    };

    importWith(true);
    // The destination was read before the close, so it still names the exam that has since been
    // closed.
    EXPECT_EQ(destination, QStringLiteral("The marks go into Standard VII's current exam, \"%1\".").arg(kClosed));
    EXPECT_EQ(Notice::current(m_screen.get()),
              QStringLiteral("Marks not imported\nStandard VII's exam \"%1\" was closed meanwhile, after the file was "
                             "checked, so nothing was imported: its marks would have gone into the next exam. Check "
                             "the file again if it is meant for the current exam, \"%2\".")
                  .arg(kClosed, kNext));
    keepPicture(m_screen.get(), QStringLiteral("closed-meanwhile-import-refused"));
    EXPECT_EQ(dump(), before) << "the refused import wrote something";
    EXPECT_TRUE(MarksStore::classMarks(m_seven).empty());

    // The same file again with no close in between: the new check is made against the exam now
    // current, so this import goes through.
    importWith(false);
    EXPECT_EQ(destination, QStringLiteral("The marks go into Standard VII's current exam, \"%1\".").arg(kNext));
    EXPECT_EQ(Notice::current(m_screen.get()), QStringLiteral("Marks saved for 1 pupil into %1").arg(kNext));
    // The file's single row has marks for three subjects, 11, 12 and 13, hence three stored marks.
    EXPECT_EQ(MarksStore::marksOf(m_sevenPupils[0]).size(), 3u);
}

}  // namespace
