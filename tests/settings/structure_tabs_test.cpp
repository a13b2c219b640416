/*
 * Works the Classes, Streams and Subjects tabs through their buttons, dialogs, keys and list
 * moves, and compares the rows shown with the records stored. The answer to a dialog or question
 * has to be set before the press that opens it, because the results are checked as soon as press()
 * returns. The row helpers read the list anew on each call, so an expectation sees the rows as
 * they are after the last action. Triggers that refuse an update stand in for failed writes, and
 * one test follows a new subject order into the marks form and the report cards.
 */
#include "screen_helpers.h"
#include "pdf_probe.h"
#include "platform/clock.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "marks/marks_service.h"
#include "school/school_structure.h"
#include "school/subject_order.h"
#include "screens/marks/mark_field.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/marks/marks_form.h"
#include "screens/setup/classes_tab.h"
#include "screens/setup/streams_tab.h"
#include "screens/setup/structure_row.h"
#include "screens/setup/subjects_tab.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "temp_database.h"
#include "ui/widgets/circle_badge.h"
#include "ui/dialog_runner.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The rows of a tab's list, top to bottom.
std::vector<StructureRow*> rowsOf(QWidget* tab)
{
    std::vector<StructureRow*> rows;
    auto* list = tab->findChild<QListWidget*>();
    // A tab without a list gives no rows. An item whose widget is not a StructureRow gives a null
    // entry, which keeps the positions right but has to be checked by the caller.
    for (int i = 0; list && i < list->count(); ++i)
        rows.push_back(qobject_cast<StructureRow*>(list->itemWidget(list->item(i))));
    return rows;
}

// "circle title" of every row, for example "1 Standard VII"; a stream row has no
// title, so "A" alone.
QStringList rowTexts(QWidget* tab)
{
    // Missing parts become "?" so that a broken row shows up in the comparison and does not crash
    // the test; a null row reads "? ?".
    QStringList texts;
    for (StructureRow* row : rowsOf(tab)) {
        auto* badge = row ? row->findChild<CircleBadge*>() : nullptr;
        const QString title = row ? row->title() : QStringLiteral("?");
        texts << (badge ? badge->text() : QStringLiteral("?")) +
                     (title.isEmpty() ? QString() : QLatin1Char(' ') + title);
    }
    return texts;
}

// Searches by the accessible name, since a stream row has no title to search by. The first match
// wins. A missing row is recorded as a failure, but the test goes on with the null pointer
// returned here.
StructureRow* rowNamed(QWidget* tab, const QString& name)
{
    for (StructureRow* row : rowsOf(tab)) {
        if (row && row->accessibleName() == name)
            return row;
    }
    ADD_FAILURE() << "no row " << name.toStdString();
    return nullptr;
}

// Makes the next add/edit dialog come back with `values` typed into its fields
// (by field name) and the button `button` pressed.
void answerDialog(const QList<QPair<QString, QString>>& values, const QString& button = QStringLiteral("Save"))
{
    // The driver runs later, when the dialog opens, and by then the arguments of answerDialog()
    // may be gone; it therefore captures copies.
    DialogRunner::setNextDriver([values, button](QDialog& dialog) {
        for (const auto& [field, text] : values) {
            auto* line = findControl<QLineEdit>(&dialog, field);
            EXPECT_NE(line, nullptr) << "no field " << field.toStdString();
            // EXPECT_NE does not stop the driver, so a missing field must be skipped here. The
            // button below is still pressed, which keeps the dialog from waiting for an answer.
            if (line)
                line->setText(text);
        }
        press(&dialog, button);
    });
}

// Many tabs in these tests are never shown, so isVisible() would be false for all their labels.
// isVisibleTo() asks whether the label would be visible if `root` were. The whole text has to
// match, including spaces at the end.
bool visibleText(QWidget* root, const QString& text)
{
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisibleTo(root))
            return true;
    }
    return false;
}

// True when a label shows `text` and is named by it, so that a screen reader reads
// what the eye sees.
bool labelReads(QWidget* root, const QString& text)
{
    // The first visible label with this text decides the result; later ones with the same text are
    // not looked at.
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisibleTo(root)) {
            // Prints both texts if they differ, which the plain true or false returned to the
            // caller could not do.
            EXPECT_EQ(label->accessibleName(), text);
            return label->accessibleName() == text;
        }
    }
    ADD_FAILURE() << "no label shows \"" << text.toStdString() << '"';
    return false;
}

class StructureTabs : public ::testing::Test {
protected:
    // Do not call this once the only class has been deleted: it reads the first class without
    // checking that there is one.
    static qint64 firstClassId() { return *StructureStore::classes().front().id; }
    // The table name becomes part of the SQL text, as SQL binds values and not names.
    static int countOf(const char* table)
    {
        return RecordsFile::connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }
    // As a fixture member it outlives the tabs, which are local to the test bodies and so are
    // destroyed first.
    TempDatabase m_temp;
};

TEST_F(StructureTabs, NewDatabaseView)
{
    ClassesTab classes;
    // One class takes the singular; the tests below expect "2 classes" and "0 classes".
    EXPECT_TRUE(labelReads(&classes, QStringLiteral("1 class")));
    EXPECT_EQ(rowTexts(&classes), QStringList{QStringLiteral("1 Standard VII")});

    StreamsTab streams;
    auto* picker = findControl<QComboBox>(&streams, QStringLiteral("Streams for"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->currentText(), QStringLiteral("Standard VII"));
    // Nobody has chosen a class yet, so the tab starts with the first one.
    EXPECT_EQ(streams.selectedClass(), firstClassId());
    EXPECT_EQ(rowTexts(&streams), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    // The text ends with a space, which the exact comparison in visibleText() needs.
    EXPECT_TRUE(visibleText(&streams, QStringLiteral("Streams for ")));

    SubjectsTab subjects;
    EXPECT_EQ(rowTexts(&subjects),
              QStringList({QStringLiteral("1 Maths"), QStringLiteral("2 English"), QStringLiteral("3 Kiswahili"),
                           QStringLiteral("4 Sc/Tech"), QStringLiteral("5 CME"), QStringLiteral("6 SST"),
                           QStringLiteral("7 V/Skills")}));
    EXPECT_TRUE(visibleText(&subjects, QStringLiteral("Subjects for ")));
}

TEST_F(StructureTabs, AddClassDialogAndNumbering)
{
    // A fixed year lets the hint below show that it comes from the program clock and not from
    // today's date.
    Clock::set(QDateTime(QDate(2029, 2, 3), QTime(9, 0)));
    ClassesTab tab;
    QString yearHint;
    // Capturing yearHint by reference works because the driver runs during the press below, while
    // the variable still exists.
    DialogRunner::setNextDriver([&yearHint](QDialog& dialog) {
        // A placeholder is not part of the field's text, so it has to be read separately, and the
        // year is typed in further down.
        yearHint = findControl<QLineEdit>(&dialog, QStringLiteral("Exam Year"))->placeholderText();
        EXPECT_EQ(findControl<QLineEdit>(&dialog, QStringLiteral("Exam Title (Midterm, Terminal, Annual...)"))
                      ->placeholderText(),
                  QStringLiteral("TERMINAL EXAMINATION"));
        // The spaces around the name must be gone in the stored class; the row below reads "2
        // Standard VI".
        findControl<QLineEdit>(&dialog, QStringLiteral("Class Name"))->setText(QStringLiteral(" Standard VI "));
        findControl<QLineEdit>(&dialog, QStringLiteral("Exam Title (Midterm, Terminal, Annual...)"))
            ->setText(QStringLiteral("ANNUAL"));
        findControl<QLineEdit>(&dialog, QStringLiteral("Exam Year"))->setText(QStringLiteral("2029"));
        press(&dialog, QStringLiteral("Save"));
    });
    press(&tab, QStringLiteral("Add Class"));
    EXPECT_EQ(DialogRunner::lastTitle(), QStringLiteral("Add Class"));
    EXPECT_EQ(yearHint, QStringLiteral("2029"));
    EXPECT_TRUE(labelReads(&tab, QStringLiteral("2 classes")));
    EXPECT_EQ(rowTexts(&tab), QStringList({QStringLiteral("1 Standard VII"), QStringLiteral("2 Standard VI")}));
    // The row joins title and year into one line, looked for inside this row only so that another
    // class cannot satisfy the check.
    EXPECT_TRUE(visibleText(rowNamed(&tab, QStringLiteral("Standard VI")), QStringLiteral("ANNUAL 2029")));

    // An empty name is stored, and editing it later opens "Add Class".
    answerDialog({});
    press(&tab, QStringLiteral("Add Class"));
    // Saving the untouched dialog adds a third class, whereas a stream or subject with a blank
    // name is not stored.
    EXPECT_EQ(countOf("classes"), 3);
    answerDialog({}, QStringLiteral("Cancel"));
    // The nameless class cannot be told by its name, but as the newest it is the last row.
    press(rowsOf(&tab).back(), QStringLiteral("Edit"));
    EXPECT_EQ(DialogRunner::lastTitle(), QStringLiteral("Add Class"));

    // With classes 1, 2, 3 and class 2 deleted, the next one also gets 3.
    MessageBox::setNextAnswer(true);
    // This leaves the numbers 1 and 3. The next number is the count of classes plus one, 2 + 1 =
    // 3, so two rows then share a 3 and the older one is listed first.
    press(rowNamed(&tab, QStringLiteral("Standard VI")), QStringLiteral("Delete"));
    answerDialog({{QStringLiteral("Class Name"), QStringLiteral("Standard V")}});
    press(&tab, QStringLiteral("Add Class"));
    EXPECT_EQ(rowTexts(&tab),
              QStringList({QStringLiteral("1 Standard VII"), QStringLiteral("3"), QStringLiteral("3 Standard V")}));
    // The clock was set for the whole process, so later tests would otherwise still be in 2029.
    Clock::reset();
}

TEST_F(StructureTabs, EditClassKeepsItsNumberAndCancelKeepsEverything)
{
    ClassesTab tab;
    // A new name is typed before Cancel, so the check below shows that typed text is thrown away
    // and not merely that nothing was entered.
    answerDialog({{QStringLiteral("Class Name"), QStringLiteral("Std 7")}}, QStringLiteral("Cancel"));
    press(rowNamed(&tab, QStringLiteral("Standard VII")), QStringLiteral("Edit"));
    EXPECT_EQ(DialogRunner::lastTitle(), QStringLiteral("Edit Class"));
    EXPECT_EQ(StructureStore::classes().front().name, QStringLiteral("Standard VII"));

    answerDialog({{QStringLiteral("Class Name"), QStringLiteral("Std 7 ")},
                  {QStringLiteral("Exam Title (Midterm, Terminal, Annual...)"), QStringLiteral("MIDTERM")}});
    // The cancelled edit left the old name in place, so the row is still found under it.
    press(rowNamed(&tab, QStringLiteral("Standard VII")), QStringLiteral("Edit"));
    const SchoolClass stored = StructureStore::classes().front();
    EXPECT_EQ(stored.name, QStringLiteral("Std 7"));
    EXPECT_EQ(stored.exam_title, QStringLiteral("MIDTERM"));
    // The dialog has no field for the number, so the edit has to leave it at 1.
    EXPECT_EQ(stored.order_index, 1);
    EXPECT_EQ(rowTexts(&tab), QStringList{QStringLiteral("1 Std 7")});
}

TEST_F(StructureTabs, DeletingAClassRemovesItsStreamsAndSubjectsButNotItsPupils)
{
    // The pupil belongs to the class by its name as text and not by an id, so the record can stay
    // when the class row goes.
    StudentRecord pupil;
    pupil.no = 1;
    pupil.name = QStringLiteral("Neema");
    pupil.class_name = QStringLiteral("Standard VII");
    const qint64 pupilId = PupilStore::insert(pupil);
    StudentMark mark;
    mark.student_id = pupilId;
    // The mark points at a subject that is deleted together with the class further down.
    mark.subject_id = *StructureStore::subjects(firstClassId()).front().id;
    mark.marks = 30;
    MarksStore::replace(pupilId, {mark});

    ClassesTab tab;
    // The first press is answered with no, which must leave the class in place; the same press is
    // then answered with yes.
    MessageBox::setNextAnswer(false);
    press(rowNamed(&tab, QStringLiteral("Standard VII")), QStringLiteral("Delete"));
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Delete Class"));
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("Delete \"Standard VII\"? This also removes its streams and subjects."));
    EXPECT_EQ(countOf("classes"), 1);

    MessageBox::setNextAnswer(true);
    press(rowNamed(&tab, QStringLiteral("Standard VII")), QStringLiteral("Delete"));
    EXPECT_EQ(countOf("classes"), 0);
    EXPECT_EQ(countOf("streams"), 0);
    EXPECT_EQ(countOf("subjects"), 0);
    EXPECT_EQ(countOf("students"), 1);
    // The mark stays although its subject is gone. Deleting a single subject is different: that
    // removes its marks, as a later test checks.
    EXPECT_EQ(countOf("student_marks"), 1);
    EXPECT_TRUE(labelReads(&tab, QStringLiteral("0 classes")));
    EXPECT_TRUE(visibleText(&tab, QStringLiteral("No classes. Add one.")));

    // With no class left, the other tabs ask for one and offer no add button.
    StreamsTab streams;
    // Both tabs are built after the deletion, so they start from a database without classes.
    SubjectsTab subjects;
    // The casts give both pointers one type; a braced list in a range-for cannot mix StreamsTab*
    // and SubjectsTab*.
    for (QWidget* other : {static_cast<QWidget*>(&streams), static_cast<QWidget*>(&subjects)}) {
        EXPECT_TRUE(visibleText(other, QStringLiteral("Create a class first")));
        // findChildren() also returns hidden buttons, so each is asked whether it would be seen.
        // Its name is printed if so.
        for (QAbstractButton* button : other->findChildren<QAbstractButton*>())
            EXPECT_FALSE(button->isVisibleTo(other)) << button->accessibleName().toStdString();
    }
}

TEST_F(StructureTabs, StreamsAddRenameAndDelete)
{
    StreamsTab tab;
    // Three spaces look like input but are empty once trimmed, so Save adds nothing to the streams
    // A and B.
    answerDialog({{QStringLiteral("Stream Name"), QStringLiteral("   ")}});
    press(&tab, QStringLiteral("Add Stream"));
    EXPECT_EQ(DialogRunner::lastTitle(), QStringLiteral("Add Stream"));
    EXPECT_EQ(countOf("streams"), 2);  // a blank name is stored nowhere

    // The name is stored trimmed, as "C", and the new stream goes below the others.
    answerDialog({{QStringLiteral("Stream Name"), QStringLiteral(" C ")}});
    press(&tab, QStringLiteral("Add Stream"));
    EXPECT_EQ(rowTexts(&tab), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

    // Here the field is emptied and Save is pressed, so this is a refused rename and not a
    // cancelled one.
    answerDialog({{QStringLiteral("Stream Name"), QString()}});
    press(rowNamed(&tab, QStringLiteral("C")), QStringLiteral("Edit"));
    EXPECT_EQ(DialogRunner::lastTitle(), QStringLiteral("Edit Stream"));
    EXPECT_EQ(rowTexts(&tab).last(), QStringLiteral("C"));  // an emptied name changes nothing
    answerDialog({{QStringLiteral("Stream Name"), QStringLiteral("East")}});
    // Finding the row as "C" again depends on the emptied name having been ignored just above.
    press(rowNamed(&tab, QStringLiteral("C")), QStringLiteral("Edit"));
    EXPECT_EQ(rowTexts(&tab).last(), QStringLiteral("East"));

    MessageBox::setNextAnswer(true);
    press(rowNamed(&tab, QStringLiteral("East")), QStringLiteral("Delete"));
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Delete Stream"));
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Delete stream \"East\"?"));
    EXPECT_EQ(rowTexts(&tab), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(StructureTabs, ChoosingAClassShowsItsItems)
{
    // Added before the tab is built, so that its picker lists two classes from the start.
    const qint64 second = SchoolStructure::addClass({QStringLiteral("Standard VI"), {}, {}}, 1);
    SubjectsTab tab;
    auto* picker = findControl<QComboBox>(&tab, QStringLiteral("Subjects for"));
    // Stops the test if the second class is missing, as index 1 would then choose nothing.
    ASSERT_EQ(picker->count(), 2);
    EXPECT_EQ(rowsOf(&tab).size(), 7u);
    picker->setCurrentIndex(1);
    // Qt sends activated() only for a choice made by the user and not for setCurrentIndex(), so
    // the test has to send it itself.
    emit picker->activated(1);
    EXPECT_EQ(tab.selectedClass(), second);
    EXPECT_TRUE(rowsOf(&tab).empty());
    EXPECT_TRUE(visibleText(&tab, QStringLiteral("No subjects. Add one.")));

    // The first class already has a subject called Maths. Saving it here shows that a subject name
    // has to be unique only within its class.
    answerDialog({{QStringLiteral("Subject Name"), QStringLiteral("Maths ")}});
    press(&tab, QStringLiteral("Add Subject"));
    const auto subjects = StructureStore::subjects(second);
    ASSERT_EQ(subjects.size(), 1u);
    EXPECT_EQ(subjects.front().name, QStringLiteral("Maths"));
    // Numbers are counted for each class on its own: this one had no subjects, so its first gets 1
    // and not 8.
    EXPECT_EQ(subjects.front().order_index, 1);
    EXPECT_EQ(subjects.front().max_marks, 50);
    EXPECT_EQ(picker->currentText(), QStringLiteral("Standard VI"));  // the choice stays after the reload
}

TEST_F(StructureTabs, ClosingADialogAnyWayButSaveStoresNothing)
{
    // The name in each pair tells which way of closing failed, since all three go through the same
    // expectations.
    const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> ways{
        {"Cancel", [](QDialog& dialog) { press(&dialog, QStringLiteral("Cancel")); }},
        {"close", [](QDialog& dialog) { dialog.close(); }},
        {"Escape", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    // The same two tabs serve all three ways, so the counts must still be 7 and 1 after every
    // round.
    SubjectsTab subjects;
    ClassesTab classes;
    for (const auto& entry : ways) {
        // Named copies: the lambdas below capture them (clang cannot capture a structured binding).
        const char* const way = entry.first;
        const std::function<void(QDialog&)> closeDialog = entry.second;
        // A name that could be saved is typed first; with an empty field the count would stay the
        // same even if closing did save.
        DialogRunner::setNextDriver([closeDialog](QDialog& dialog) {
            findControl<QLineEdit>(&dialog, QStringLiteral("Subject Name"))->setText(QStringLiteral("French"));
            closeDialog(dialog);
        });
        press(&subjects, QStringLiteral("Add Subject"));
        DialogRunner::setNextDriver([closeDialog](QDialog& dialog) {
            findControl<QLineEdit>(&dialog, QStringLiteral("Class Name"))->setText(QStringLiteral("Standard I"));
            closeDialog(dialog);
        });
        press(&classes, QStringLiteral("Add Class"));
        EXPECT_EQ(countOf("subjects"), 7) << way;
        EXPECT_EQ(countOf("classes"), 1) << way;
    }
    // Enter in the field saves, as the default button.
    DialogRunner::setNextDriver([](QDialog& dialog) {
        dialog.show();  // the default button answers Enter only while it is shown
        // The dialog is used directly here, without answerDialog(), because no button is to be
        // pressed.
        auto* field = findControl<QLineEdit>(&dialog, QStringLiteral("Subject Name"));
        field->setText(QStringLiteral("French"));
        // The key goes to the field and not to the button, so the save depends on the dialog
        // passing Enter on to its default button.
        QTest::keyClick(field, Qt::Key_Return);
    });
    press(&subjects, QStringLiteral("Add Subject"));
    // "French" is free to be used because none of the closed dialogs above stored it: 7 + 1 = 8.
    EXPECT_EQ(countOf("subjects"), 8);
}

TEST_F(StructureTabs, SubjectsBlankNamesAndDelete)
{
    SubjectsTab tab;
    answerDialog({{QStringLiteral("Subject Name"), QStringLiteral("  ")}});
    press(&tab, QStringLiteral("Add Subject"));
    // Shows that a dialog did open; otherwise the unchanged count below would also fit a press
    // that did nothing.
    EXPECT_EQ(DialogRunner::lastTitle(), QStringLiteral("Add Subject"));
    EXPECT_EQ(countOf("subjects"), 7);

    answerDialog({{QStringLiteral("Subject Name"), QStringLiteral("Civics")}});
    press(rowNamed(&tab, QStringLiteral("CME")), QStringLiteral("Edit"));
    EXPECT_EQ(DialogRunner::lastTitle(), QStringLiteral("Edit Subject"));
    // Index 4 is the fifth row: the renamed subject keeps both its place and its number 5.
    EXPECT_EQ(rowTexts(&tab).at(4), QStringLiteral("5 Civics"));

    MessageBox::setNextAnswer(false);
    press(rowNamed(&tab, QStringLiteral("Civics")), QStringLiteral("Delete"));
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Delete Subject"));
    // With no marks stored the question says so; the wording for a subject that holds marks is
    // checked in a later test.
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Delete \"Civics\"? No marks have been entered for it."));
    EXPECT_EQ(countOf("subjects"), 7);
    MessageBox::setNextAnswer(true);
    press(rowNamed(&tab, QStringLiteral("Civics")), QStringLiteral("Delete"));
    EXPECT_EQ(countOf("subjects"), 6);
}

// A name already taken is refused in the dialog, which stays open with what was
// typed; nothing is stored until the name is changed or the dialog cancelled.
TEST_F(StructureTabs, TakenNamesAreRefusedInTheDialog)
{
    // Each typed name differs from a stored one only in case or outer spaces, for example "b " and
    // "B", so the comparison must ignore both. The message quotes the name as stored and not as
    // typed.
    const struct {
        const char* tab;
        const char* button;
        const char* field;
        const char* typed;
        const char* message;
        const char* table;
    } cases[] = {
        {"Classes", "Add Class", "Class Name", " standard vii", "A class named \"Standard VII\" already exists.",
         "classes"},
        {"Streams", "Add Stream", "Stream Name", "b ", "Standard VII already has a stream named \"B\".", "streams"},
        {"Subjects", "Add Subject", "Subject Name", "MATHS", "Standard VII already has a subject named \"Maths\".",
         "subjects"},
    };
    for (const auto& c : cases) {
        // A pointer to the base class lets one loop serve three tab types. Any name other than
        // "Classes" or "Streams" gives the Subjects tab, so a further kind of tab needs its own
        // branch.
        std::unique_ptr<QWidget> tab;
        if (qstrcmp(c.tab, "Classes") == 0)
            tab = std::make_unique<ClassesTab>();
        else if (qstrcmp(c.tab, "Streams") == 0)
            tab = std::make_unique<StreamsTab>();
        else
            tab = std::make_unique<SubjectsTab>();
        // Counted for each case, so the check does not depend on how many records a table starts
        // with.
        const int before = countOf(c.table);
        QString shown;
        QString kept;
        // The references stay valid because the driver runs inside the press below, before `shown`
        // and `kept` go out of scope.
        DialogRunner::setNextDriver([&c, &shown, &kept](QDialog& dialog) {
            findControl<QLineEdit>(&dialog, QLatin1String(c.field))->setText(QLatin1String(c.typed));
            press(&dialog, QStringLiteral("Save"));
            // The label is looked up by the very text it should show. If it is missing or hidden,
            // `shown` stays empty and the comparison after the press fails.
            if (auto* message = findControl<QLabel>(&dialog, QLatin1String(c.message));
                message && message->isVisibleTo(&dialog))
                shown = message->text();
            // Read after Save, to show that the field is neither cleared nor trimmed: " standard
            // vii" keeps its leading space.
            kept = findControl<QLineEdit>(&dialog, QLatin1String(c.field))->text();
            // A dialog's result is Rejected until accept() makes it Accepted, so this shows that
            // Save did not accept the dialog.
            EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.tab << ": the dialog stays open";
            // The refused dialog is still open, so the driver has to close it itself before the
            // press outside can return.
            press(&dialog, QStringLiteral("Cancel"));
        });
        press(tab.get(), QLatin1String(c.button));
        EXPECT_EQ(shown, QLatin1String(c.message)) << c.tab;
        EXPECT_EQ(kept, QLatin1String(c.typed)) << c.tab;
        EXPECT_EQ(countOf(c.table), before) << c.tab;
    }
}

TEST_F(StructureTabs, DeletingASubjectSaysHowManyMarksItHoldsAndRedoesTheTotals)
{
    const auto subjects = StructureStore::subjects(firstClassId());
    // Makes one empty text per subject, matched by position: index 0 is Maths, index 1 is English,
    // and the other five stay empty.
    QStringList marks(qsizetype(subjects.size()));
    marks[0] = QStringLiteral("50");
    marks[1] = QStringLiteral("26");
    std::vector<qint64> pupils;
    for (int i = 0; i < 2; ++i) {
        StudentRecord pupil;
        pupil.no = i + 1;
        pupil.name = QStringLiteral("P%1").arg(i);
        pupil.class_name = QStringLiteral("Standard VII");
        // The id has to be filled in before the marks are saved, since they are stored for this
        // pupil.
        pupil.id = PupilStore::insert(pupil);
        MarksService::saveStudentMarks(pupil, subjects, marks);
        pupils.push_back(*pupil.id);
    }
    SubjectsTab tab;
    MessageBox::setNextAnswer(false);
    press(rowNamed(&tab, QStringLiteral("Maths")), QStringLiteral("Delete"));
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("Delete \"Maths\"? It holds 2 marks, which will be removed; the class's "
                             "totals, averages and positions are then worked out again without this "
                             "subject."));
    // Two pupils with seven subjects each make 14 rows: a subject whose mark was left empty has a
    // row too.
    EXPECT_EQ(countOf("student_marks"), 14);

    MessageBox::setNextAnswer(true);
    press(rowNamed(&tab, QStringLiteral("Maths")), QStringLiteral("Delete"));
    EXPECT_EQ(countOf("subjects"), 6);
    // Only the two rows for Maths go: 14 - 2 = 12.
    EXPECT_EQ(countOf("student_marks"), 12);
    // The first pupil had 50 in Maths and 26 in English. Without Maths the stored total has to
    // fall from 76 to 26, with no one saving the marks again.
    const auto total =
        RecordsFile::connection().scalar(QStringLiteral("SELECT total FROM students WHERE id = ?"), {pupils[0]});
    EXPECT_EQ(total.toDouble(), 26) << "the class sheet's TOTAL adds up to its subjects";
}

TEST_F(StructureTabs, DraggingTheFirstOfFourSubjectsToTheEnd)
{
    const qint64 classId = firstClassId();
    for (const SchoolSubject& subject : StructureStore::subjects(classId)) {
        // Removes CME, SST and V/Skills (5 to 7) and leaves Maths, English, Kiswahili and Sc/Tech
        // with 1 to 4.
        if (subject.order_index > 4)
            StructureStore::deleteSubject(*subject.id);
    }
    // A pupil with a mark in each subject, so the marks' order can be followed.
    StudentRecord pupil;
    pupil.no = 1;
    pupil.name = QStringLiteral("Neema");
    pupil.class_name = QStringLiteral("Standard VII");
    pupil.total = 10;  // reported pupils are those with a total above 0
    const qint64 pupilId = PupilStore::insert(pupil);
    std::vector<StudentMark> marks;
    for (const SchoolSubject& subject : StructureStore::subjects(classId)) {
        StudentMark mark;
        mark.student_id = pupilId;
        mark.subject_id = *subject.id;
        // Each mark equals the subject's number before the move (Maths 1, English 2, Kiswahili 3,
        // Sc/Tech 4), so a list of marks read later shows the order of the subjects.
        mark.marks = double(subject.order_index);
        marks.push_back(mark);
    }
    MarksStore::replace(pupilId, marks);

    SubjectsTab tab;
    auto* list = tab.findChild<QListWidget*>();
    // The move below uses row 0 and destination 4, which only fit a list of exactly four rows.
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->dragDropMode(), QAbstractItemView::InternalMove);
    // What the list does on a drop of the first row below the last one.
    ASSERT_TRUE(list->model()->moveRow(QModelIndex(), 0, QModelIndex(), 4));
    // Qt counts the destination 4 with the moved row still in place, so it means "after the last
    // row" and Maths ends at index 3. Running the events lets the tab finish what the move set off
    // before rows and records are read.
    QApplication::processEvents();

    EXPECT_EQ(rowTexts(&tab), QStringList({QStringLiteral("1 English"), QStringLiteral("2 Kiswahili"),
                                           QStringLiteral("3 Sc/Tech"), QStringLiteral("4 Maths")}));
    // Number and name are read together from the store, so a list that only looks right on the
    // screen does not pass.
    QStringList stored;
    for (const SchoolSubject& subject : StructureStore::subjects(classId))
        stored << QString::number(subject.order_index) + QLatin1Char(' ') + subject.name;
    EXPECT_EQ(stored, QStringList({QStringLiteral("1 English"), QStringLiteral("2 Kiswahili"),
                                   QStringLiteral("3 Sc/Tech"), QStringLiteral("4 Maths")}));
    // The marks form and the reports read the marks in subject order: Maths now comes last.
    QList<double> markOrder;
    for (const StudentMark& mark : MarksStore::marksOf(pupilId))
        markOrder << mark.marks;
    // Maths, with mark 1, has moved to the end, and the other marks have kept their order.
    EXPECT_EQ(markOrder, QList<double>({2, 3, 4, 1}));
    markOrder.clear();
    // This reads the marks of the whole class and not of one pupil. With a single pupil both have
    // to give the same list.
    for (const StudentMark& mark : MarksStore::classMarks(classId))
        markOrder << mark.marks;
    EXPECT_EQ(markOrder, QList<double>({2, 3, 4, 1}));

    // The marks form lists its fields in the new order, each with its stored mark.
    MarksEntryScreen marksScreen;
    QApplication::processEvents();  // the screen reads its classes once it is shown
    // This pupil is the only one stored, so the front of the list is Neema.
    marksScreen.enterMarks(PupilStore::all().front());
    ASSERT_NE(marksScreen.form(), nullptr);
    // Fills the fields from the stored marks; the texts compared below come from here.
    marksScreen.form()->loadExistingMarks();
    QStringList fields;
    // The accessible name of a field is its subject, so "English=2" checks that the mark stands
    // beside the right subject as well as the order.
    for (MarkField* field : marksScreen.form()->fields())
        fields << field->lineEdit()->accessibleName() + QLatin1Char('=') + field->text();
    EXPECT_EQ(fields, QStringList({QStringLiteral("English=2"), QStringLiteral("Kiswahili=3"),
                                   QStringLiteral("Sc/Tech=4"), QStringLiteral("Maths=1")}));

    // The report card prints the subject rows in the new order.
    ReportState state;
    // Loaded after the move, so the state takes the subjects in their new order, and the report
    // below is made from it.
    state.load(classId);
    QStringList reportSubjects;
    for (const SchoolSubject& subject : state.subjects)
        reportSubjects << subject.name;
    EXPECT_EQ(reportSubjects, QStringList({QStringLiteral("English"), QStringLiteral("Kiswahili"),
                                           QStringLiteral("Sc/Tech"), QStringLiteral("Maths")}));
    const QByteArray pdf = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = PdfProbe(pdf).flatText();
    // indexOf() gives the first place of the name, or -1 if it is not in the text.
    const qsizetype english = text.indexOf(QStringLiteral("English"));
    const qsizetype kiswahili = text.indexOf(QStringLiteral("Kiswahili"));
    const qsizetype science = text.indexOf(QStringLiteral("Sc/Tech"));
    const qsizetype maths = text.indexOf(QStringLiteral("Maths"));
    // Checking the first place is enough to show that all four are there: each later one must be
    // greater, so none of them can be -1.
    EXPECT_GE(english, 0) << text.toStdString();
    EXPECT_LT(english, kiswahili);
    EXPECT_LT(kiswahili, science);
    EXPECT_LT(science, maths);
}

TEST_F(StructureTabs, FailedReorderShowsTheStoredOrderAgain)
{
    // The tab is built before the trigger exists and shows the normal order, so only the store of
    // the move can fail.
    SubjectsTab tab;
    RecordsFile::connection().execute(QStringLiteral("CREATE TRIGGER refuse_sst BEFORE UPDATE ON subjects WHEN "
                                                     "NEW.name = 'SST' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    auto* list = tab.findChild<QListWidget*>();
    // Moves V/Skills to the top. That pushes SST from 6 to 7, so the store has to update SST and
    // meets the trigger. The list already shows the new order at this point.
    ASSERT_TRUE(list->model()->moveRow(QModelIndex(), 6, QModelIndex(), 0));
    QApplication::processEvents();
    const QStringList original({QStringLiteral("1 Maths"), QStringLiteral("2 English"), QStringLiteral("3 Kiswahili"),
                                QStringLiteral("4 Sc/Tech"), QStringLiteral("5 CME"), QStringLiteral("6 SST"),
                                QStringLiteral("7 V/Skills")});
    // The rows must go back to the stored order by themselves; otherwise the tab would show an
    // order that was never saved.
    EXPECT_EQ(rowTexts(&tab), original);
    QStringList stored;
    for (const SchoolSubject& subject : StructureStore::subjects(firstClassId()))
        stored << QString::number(subject.order_index) + QLatin1Char(' ') + subject.name;
    EXPECT_EQ(stored, original);
}

TEST_F(StructureTabs, SubjectsMoveOnePlaceFromTheKeyboard)
{
    // The first four subjects are Maths, English, Kiswahili and Sc/Tech.
    enum class How { AltUp, AltDown, SpaceOnMoveUp, SpaceOnMoveDown };
    // A move can be made in two ways, by Alt with an arrow key or by Space on a move button. The
    // cases expect the same result from both.
    struct Case {
        const char* name;
        int row;
        How how;
        bool refused;           // a trigger refuses to store English's new number
        QStringList firstFour;  // the rows, and the stored order, afterwards
        int focusedRow;         // whose button then has the focus (-1: not checked)
        const char* focusedButton;
    };
    const QStringList unchanged = {"1 Maths", "2 English", "3 Kiswahili", "4 Sc/Tech"};
    // Each successful case swaps two neighbours. The focus follows the moved subject to the button
    // for the same direction, so the key can be pressed again; only when that button is off does
    // it go to the other one.
    const std::vector<Case> cases = {
        {"Alt+Down on the first row",
         0,
         How::AltDown,
         false,
         {"1 English", "2 Maths", "3 Kiswahili", "4 Sc/Tech"},
         1,
         "Move down"},
        {"Alt+Up on the third row",
         2,
         How::AltUp,
         false,
         {"1 Maths", "2 Kiswahili", "3 English", "4 Sc/Tech"},
         1,
         "Move up"},
        // Moved to the top, where "Move up" is off: the focus goes to "Move down".
        {"Move up on the second row",
         1,
         How::SpaceOnMoveUp,
         false,
         {"1 English", "2 Maths", "3 Kiswahili", "4 Sc/Tech"},
         0,
         "Move down"},
        {"Move down on the third row",
         2,
         How::SpaceOnMoveDown,
         false,
         {"1 Maths", "2 English", "3 Sc/Tech", "4 Kiswahili"},
         3,
         "Move down"},
        {"Alt+Up on the first row", 0, How::AltUp, false, unchanged, -1, ""},
        {"a refused write", 0, How::AltDown, true, unchanged, -1, ""},
    };
    // Kept from before the first move, so that each case can start from the same order.
    const std::vector<SchoolSubject> original = StructureStore::subjects(firstClassId());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to run before the tab is built, so that the tab reads this order, and before the
        // trigger is created, which would otherwise refuse this very update.
        SubjectOrder::store(original);
        // Moving Maths down needs English to go from 2 to 1, so the refusal hits the move being
        // tested.
        if (c.refused)
            RecordsFile::connection().execute(
                QStringLiteral("CREATE TRIGGER refuse_english BEFORE UPDATE ON subjects WHEN NEW.name = 'English'"
                               " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        SubjectsTab tab;
        tab.resize(900, 700);
        tab.show();
        tab.activateWindow();
        // A widget gets the keyboard focus only in an active window. Without this wait
        // focusWidget() could be null, and the key would have nowhere to go.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tab, kPatienceMs));
        StructureRow* row = rowsOf(&tab).at(size_t(c.row));
        switch (c.how) {
        case How::AltUp:
        case How::AltDown:
            // The focus is put on "Edit" to show that the keys move the row even when another of
            // its buttons has the focus.
            findControl<QAbstractButton>(row, QStringLiteral("Edit"))->setFocus();
            QTest::keyClick(QApplication::focusWidget(), c.how == How::AltUp ? Qt::Key_Up : Qt::Key_Down,
                            Qt::AltModifier);
            break;
        case How::SpaceOnMoveUp:
        case How::SpaceOnMoveDown:
            // The argument chooses the button: true is up, false is down. It has to be enabled
            // here, as a disabled button takes no focus.
            row->moveButton(c.how == How::SpaceOnMoveUp)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            break;
        }
        // Lets the move, the store and the change of focus finish before any of them is checked.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(rowTexts(&tab).mid(0, 4), c.firstFour);
        QStringList stored;
        for (const SchoolSubject& subject : StructureStore::subjects(firstClassId()))
            stored << QString::number(subject.order_index) + QLatin1Char(' ') + subject.name;
        EXPECT_EQ(stored.mid(0, 4), c.firstFour);
        // Only the first four are compared above, so this makes sure that no subject was lost or
        // doubled.
        EXPECT_EQ(stored.size(), 7);
        if (c.focusedRow >= 0) {
            // The rows are read again, because the moved subject now stands at another index than
            // the one it started from.
            StructureRow* moved = rowsOf(&tab).at(size_t(c.focusedRow));
            // The comparison yields true for "Move up", which is just the argument moveButton()
            // expects.
            EXPECT_EQ(QApplication::focusWidget(), moved->moveButton(QLatin1String(c.focusedButton) == "Move up"));
            EXPECT_TRUE(moved->isAncestorOf(QApplication::focusWidget()));
        }
        // The trigger would also refuse the store() that puts the order back for a following case.
        if (c.refused)
            RecordsFile::connection().execute(QStringLiteral("DROP TRIGGER refuse_english"));
    }
    // The first and last rows cannot move further, and say so by their buttons.
    SubjectsTab tab;
    // The last case was refused, so the order is still the original one with all seven subjects.
    const std::vector<StructureRow*> rows = rowsOf(&tab);
    EXPECT_FALSE(rows.front()->moveButton(true)->isEnabled());
    EXPECT_TRUE(rows.front()->moveButton(false)->isEnabled());
    EXPECT_TRUE(rows.back()->moveButton(true)->isEnabled());
    EXPECT_FALSE(rows.back()->moveButton(false)->isEnabled());
}

// The classes' order is set on the Classes tab with two buttons per row that show
// their names, which Tab reaches and Alt+Up / Alt+Down press, and each move is saved
// at once.
TEST_F(StructureTabs, ClassesMoveOnePlaceWithNamedButtonsAndKeys)
{
    // The count passed grows with the loop, 1 and then 2, so the classes get the numbers 2 and 3.
    for (const char* name : {"Standard VI", "Standard V"}) {
        SchoolStructure::ClassValues values;
        values.name = QString::fromLatin1(name);
        SchoolStructure::addClass(values, int(StructureStore::classes().size()));
    }
    // Writes the numbers directly and finds the classes by name, so it works from whatever order
    // the last case left.
    const auto putBack = [] {
        int place = 1;
        for (const char* name : {"Standard VII", "Standard VI", "Standard V"})
            RecordsFile::connection().execute(QStringLiteral("UPDATE classes SET order_index = ? WHERE name = ?"),
                                              {qint64(place++), QString::fromLatin1(name)});
    };
    // Lists the classes as the store returns them, in the same form as rowTexts(), so both can be
    // compared with one expected list.
    const auto stored = [] {
        QStringList order;
        for (const SchoolClass& schoolClass : StructureStore::classes())
            order << QString::number(schoolClass.order_index) + QLatin1Char(' ') + schoolClass.name;
        return order;
    };
    const QStringList unchanged = {"1 Standard VII", "2 Standard VI", "3 Standard V"};

    enum class How { AltUp, AltDown, SpaceOnMoveUp, SpaceOnMoveDown };
    // Here a row is given by its name and not by its index, which lets the same text find it
    // before and after the move.
    struct Case {
        const char* name;
        const char* row;
        How how;
        bool refused;               // a trigger refuses every new number
        QStringList order;          // the rows, and the stored order, afterwards
        const char* focusedButton;  // on the moved row ('': not checked)
    };
    const std::vector<Case> cases = {
        {"Move Down on the first class",
         "Standard VII",
         How::SpaceOnMoveDown,
         false,
         {"1 Standard VI", "2 Standard VII", "3 Standard V"},
         "Move Down"},
        {"Alt+Up on the last class",
         "Standard V",
         How::AltUp,
         false,
         {"1 Standard VII", "2 Standard V", "3 Standard VI"},
         "Move Up"},
        // Moved to the top, where "Move Up" is off: the focus goes to "Move Down".
        {"Move Up on the second class",
         "Standard VI",
         How::SpaceOnMoveUp,
         false,
         {"1 Standard VI", "2 Standard VII", "3 Standard V"},
         "Move Down"},
        {"Alt+Down on the last class", "Standard V", How::AltDown, false, unchanged, ""},
        {"a refused write", "Standard VII", How::AltDown, true, unchanged, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the trigger, which refuses any update of order_index, and before the
        // tab, which reads the order when it is built.
        putBack();
        if (c.refused)
            RecordsFile::connection().execute(QStringLiteral("CREATE TRIGGER refuse_order BEFORE UPDATE OF order_index "
                                                             "ON classes BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // A new tab for each case starts without the focus or the notice of the case before.
        ClassesTab tab;
        tab.resize(900, 700);
        tab.show();
        tab.activateWindow();
        // The focus checks below need an active window, so the case cannot go on without one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tab));
        // Each button shows the name a screen reader reads, and Tab stops at it.
        for (StructureRow* row : rowsOf(&tab)) {
            for (const bool up : {true, false}) {
                QToolButton* button = row->moveButton(up);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->text(), up ? QStringLiteral("Move Up") : QStringLiteral("Move Down"));
                EXPECT_EQ(button->accessibleName(), button->text());
                // The policy is a set of flags, so this tests the Tab bit alone; a button that
                // also takes the focus by a click passes too.
                EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
            }
        }
        // At the top there is nothing to move above, and at the bottom nothing to move below, so
        // those two buttons are off from the start.
        EXPECT_FALSE(rowsOf(&tab).front()->moveButton(true)->isEnabled());
        EXPECT_FALSE(rowsOf(&tab).back()->moveButton(false)->isEnabled());

        StructureRow* row = rowNamed(&tab, QString::fromLatin1(c.row));
        ASSERT_NE(row, nullptr);
        switch (c.how) {
        case How::AltUp:
        case How::AltDown:
            // The keys are sent while "Edit" has the focus, so they have to work for the whole row
            // and not only on the move buttons.
            findControl<QAbstractButton>(row, QStringLiteral("Edit"))->setFocus();
            QTest::keyClick(QApplication::focusWidget(), c.how == How::AltUp ? Qt::Key_Up : Qt::Key_Down,
                            Qt::AltModifier);
            break;
        case How::SpaceOnMoveUp:
        case How::SpaceOnMoveDown:
            row->moveButton(c.how == How::SpaceOnMoveUp)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            break;
        }
        // The order, the rows and the focus are read only after the work set off by the key has
        // run.
        QApplication::processEvents();
        QApplication::processEvents();
        // For a refused write both lists must show the old order, so the rows cannot run ahead of
        // what is stored.
        EXPECT_EQ(rowTexts(&tab), c.order);
        EXPECT_EQ(stored(), c.order);
        if (*c.focusedButton) {
            // Looked up again by name, since the class now stands at another place in the list.
            StructureRow* moved = rowNamed(&tab, QString::fromLatin1(c.row));
            ASSERT_NE(moved, nullptr);
            EXPECT_EQ(QApplication::focusWidget(), moved->moveButton(QLatin1String(c.focusedButton) == "Move Up"));
        }
        if (c.refused) {
            // Putting the rows back is not enough, as the user has to be told why the move did not
            // stay. Only the start of the message is compared, and all of it is printed on
            // failure.
            EXPECT_TRUE(Notice::current(&tab).startsWith(QStringLiteral("The new class order was not saved")))
                << Notice::current(&tab).toStdString();
            // Removed so that putBack() can write the numbers again if another case follows.
            RecordsFile::connection().execute(QStringLiteral("DROP TRIGGER refuse_order"));
        }
    }
}

}  // namespace
