/*
 * Drives the pupil registration screen through its own widgets and checks the outcome both on
 * screen and in the store. Tests put their classes and pupils in place through m_school, then call
 * open(), which builds the screen and waits for its first load. Controls are found by their
 * visible text with shownControl, while the pencil and bin on a card are clicked by position.
 * Saving from the edit form, going back or deleting can leave a reload running, so tests spin
 * until isLoading() is false before they read the list. After each test TearDown fails it if the
 * watched models reported anything.
 */
#include "marks/marks_service.h"
#include "model_watch.h"
#include "screen_helpers.h"
#include "screens/pupils/registration_screen.h"
#include "screens/pupils/student_form.h"
#include "screens/shared/pupil_card_delegate.h"
#include "store/pupil_store.h"
#include "temp_database.h"
#include "test_school.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class RegistrationScreenTest : public ::testing::Test {
protected:
    // Member order matters: the database is built before the school that fills it, and m_screen,
    // declared last, is destroyed first, while the model watch and the database still exist.
    TempDatabase m_db;
    TestSchool m_school;
    ModelWatch m_models;
    std::unique_ptr<RegistrationScreen> m_screen;

    // Call this after the classes and pupils are added, since the tests expect the first load to
    // find them. A second call would replace the screen and leave pointers to the old widgets
    // dangling.
    RegistrationScreen& open()
    {
        m_screen = std::make_unique<RegistrationScreen>();
        // The watch is set before show(), so that it is already in place while the screen loads
        // its pupils.
        m_models.watchViews(m_screen.get());
        m_screen->resize(900, 640);
        m_screen->show();
        // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in
        // void functions. If the load times out, the test is marked failed but still runs on.
        EXPECT_TRUE(spinUntil([this] { return !m_screen->isLoading(); }));
        return *m_screen;
    }
    // Every model the screen showed stayed consistent through what the test did.
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the screen and its models are still
        // alive here. Comparing with an empty list makes a failure print the recorded messages.
        EXPECT_EQ(m_models.failures(), QStringList())
            << "models watched: " << m_models.watched().join(", ").toStdString();
    }
    // Asks the screen afresh each time, because the form comes and goes: null means that no form
    // is open. Tests use that both to see that a click opened it and to wait until it has closed.
    StudentForm* form() { return m_screen->form(); }
    // Finds the field inside the open form and replaces its whole text, blanks included. The
    // ASSERT leaves only this helper, so after a missing field the calling test continues.
    void type(const QString& field, const QString& text)
    {
        QLineEdit* edit = shownControl<QLineEdit>(form(), field);
        ASSERT_NE(edit, nullptr) << field.toStdString();
        edit->setText(text);
    }
    // The pencil and the bin are not looked up as widgets: the delegate gives their rectangles
    // within a card, and the click goes to the viewport, whose coordinates visualRect() uses. The
    // row counts the cards now shown, so under a filter row 0 is the first match, and it must be
    // scrolled into view.
    void clickCardControl(int row, bool deleteControl)
    {
        QListView* list = m_screen->listView();
        const QRect item = list->visualRect(list->model()->index(row, 0));
        const QRect control = deleteControl ? PupilCardDelegate::deleteRect(item) : PupilCardDelegate::editRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, control.center());
    }
    // Reads the card's accessible text, the line offered to screen readers, so the check does not
    // depend on how the card is painted.
    QString cardLine(int row) const
    {
        return m_screen->listView()->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
    }
};

TEST_F(RegistrationScreenTest, EmptySchoolOffersToRegisterTheFirstPupil)
{
    open();
    // ASSERT here, as the same button is dereferenced two lines below and a null would crash the
    // whole run.
    ASSERT_NE(shownControl<QPushButton>(m_screen.get(), QStringLiteral("Register First Pupil")), nullptr);
    // With no pupils the list itself is not shown, only the offer to register the first one.
    EXPECT_EQ(shownControl<QListView>(m_screen.get(), QStringLiteral("Pupils")), nullptr);
    shownControl<QPushButton>(m_screen.get(), QStringLiteral("Register First Pupil"))->click();
    ASSERT_NE(form(), nullptr);
}

TEST_F(RegistrationScreenTest, RegistersWithTheNextNumberAndTrimmedNames)
{
    // The numbers in use are 1, 2 and 7, so the next is 8: one above the highest. Filling the gap
    // would give 3, and counting the pupils would give 4.
    m_school.addClass(QStringLiteral("Std 1"), {QStringLiteral("A")}, {50});
    for (qint64 no : {1, 2, 7})
        m_school.addPupil(no, QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("Std 1"));
    open();
    EXPECT_NE(shownControl<QLabel>(m_screen.get(), QStringLiteral("3 pupils")), nullptr);

    // The screen and the form both have a button with this text, so the widget searched decides
    // which one is found: the screen here opens the form, the form below saves.
    shownControl<QPushButton>(m_screen.get(), QStringLiteral("Register Pupil"))->click();
    ASSERT_NE(form(), nullptr);
    type(QStringLiteral("First Name *"), QStringLiteral("  Zoë "));
    // A middle name of blanks only must be stored as empty, not as spaces.
    type(QStringLiteral("Middle Name"), QStringLiteral("   "));
    type(QStringLiteral("Surname *"), QStringLiteral(" O'Brien  "));
    // Index 1 is the entry stored as "F", which is checked below.
    shownControl<QComboBox>(form(), QStringLiteral("Sex"))->setCurrentIndex(1);
    shownControl<QPushButton>(form(), QStringLiteral("Register Pupil"))->click();

    // The page stays open for the next pupil, its names emptied; the list behind follows.
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(shownControl<QLineEdit>(form(), QStringLiteral("First Name *"))->text(), QString());
    shownControl<QToolButton>(form(), QStringLiteral("Back"))->click();
    // Back closes the form, and the list may still be reloading at that moment, so both conditions
    // are waited for.
    ASSERT_TRUE(spinUntil([this] { return form() == nullptr && !m_screen->isLoading(); }));
    const auto all = PupilStore::all();
    // Stops here on a wrong count, since back() on an empty list is undefined. The new pupil is
    // expected last, as it has the highest number.
    ASSERT_EQ(all.size(), 4u);
    const StudentRecord& added = all.back();
    EXPECT_EQ(added.no, 8);
    EXPECT_EQ(added.name, QStringLiteral("Zoë"));
    EXPECT_EQ(added.middle_name, QString());
    EXPECT_EQ(added.surname, QStringLiteral("O'Brien"));
    EXPECT_EQ(added.sex, QStringLiteral("F"));
    EXPECT_EQ(added.class_name, QStringLiteral("Std 1"));
    EXPECT_EQ(added.stream, QStringLiteral("A"));
    EXPECT_EQ(m_screen->listView()->model()->rowCount(), 4);
    // Two spaces stand between the names because the empty middle name still keeps its separators
    // on both sides.
    EXPECT_EQ(cardLine(3), QStringLiteral("Zoë  O'Brien, F | Std 1 Stream A"));
    EXPECT_NE(shownControl<QLabel>(m_screen.get(), QStringLiteral("4 pupils")), nullptr);
}

TEST_F(RegistrationScreenTest, MissingNamesAreRefusedWithARedNotice)
{
    m_school.addClass(QStringLiteral("Std 1"), {}, {});
    open();
    shownControl<QPushButton>(m_screen.get(), QStringLiteral("Register First Pupil"))->click();
    // Blanks alone count as no name: the surname is given, yet the pupil is refused, the form
    // stays open and nothing is stored.
    type(QStringLiteral("First Name *"), QStringLiteral("   "));
    type(QStringLiteral("Surname *"), QStringLiteral("Mushi"));
    shownControl<QPushButton>(form(), QStringLiteral("Register Pupil"))->click();
    EXPECT_EQ(Notice::current(m_screen.get()), QStringLiteral("First Name and Surname are required"));
    EXPECT_NE(form(), nullptr);
    EXPECT_EQ(PupilStore::count(), 0);
}

TEST_F(RegistrationScreenTest, ChangingTheClassReloadsTheStreams)
{
    // The Class box lists these in the order 1 to 4, so index 0 is Std 1 and index 3 is Std 4.
    // Between them they cover a stream the next class shares, one it lacks, and a class with no
    // streams.
    m_school.addClass(QStringLiteral("Std 1"), {QStringLiteral("A"), QStringLiteral("B")}, {}, 1);
    m_school.addClass(QStringLiteral("Std 2"), {QStringLiteral("B"), QStringLiteral("C")}, {}, 2);
    m_school.addClass(QStringLiteral("Std 3"), {QStringLiteral("Red"), QStringLiteral("Blue")}, {}, 3);
    m_school.addClass(QStringLiteral("Std 4"), {}, {}, 4);
    open();
    shownControl<QPushButton>(m_screen.get(), QStringLiteral("Register First Pupil"))->click();
    // Both pointers are kept for the whole test, which relies on the form refilling the Stream box
    // instead of replacing it when the class changes.
    auto* classBox = shownControl<QComboBox>(form(), QStringLiteral("Class"));
    auto* streamBox = shownControl<QComboBox>(form(), QStringLiteral("Stream"));
    EXPECT_EQ(classBox->currentText(), QStringLiteral("Std 1"));
    EXPECT_EQ(streamBox->currentText(), QStringLiteral("Stream A"));

    streamBox->setCurrentIndex(1);  // "Stream B"
    classBox->setCurrentIndex(1);   // Std 2 has B too: it stays
    // streamChoices() and chosenStream() give the bare name, such as "B", while the box displays
    // it as "Stream B".
    EXPECT_EQ(form()->streamChoices(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(streamBox->currentText(), QStringLiteral("Stream B"));
    classBox->setCurrentIndex(2);  // Std 3 has no B: its first stream
    EXPECT_EQ(form()->chosenStream(), QStringLiteral("Red"));
    EXPECT_EQ(streamBox->currentText(), QStringLiteral("Stream Red"));
    classBox->setCurrentIndex(3);  // no streams: the choice is kept
    EXPECT_EQ(form()->chosenStream(), QStringLiteral("Red"));

    type(QStringLiteral("First Name *"), QStringLiteral("Amani"));
    type(QStringLiteral("Surname *"), QStringLiteral("Kweka"));
    shownControl<QPushButton>(form(), QStringLiteral("Register Pupil"))->click();
    ASSERT_EQ(PupilStore::count(), 1);
    // Taken as a copy and not a reference, so the record stays valid once the list from all() is
    // gone.
    const StudentRecord stored = PupilStore::all().front();
    EXPECT_EQ(stored.class_name, QStringLiteral("Std 4"));
    // Std 4 has no streams of its own, so the stream stored is the one carried over from Std 3.
    EXPECT_EQ(stored.stream, QStringLiteral("Red"));
}

TEST_F(RegistrationScreenTest, EditingMovesAPupilAndKeepsItsNumber)
{
    m_school.addClass(QStringLiteral("Std 1"), {QStringLiteral("A")}, {}, 1);
    m_school.addClass(QStringLiteral("Std 2"), {QStringLiteral("A")}, {}, 2);
    m_school.addPupil(5, QStringLiteral("Neema"), QStringLiteral("Laizer"), QStringLiteral("Std 1"));
    open();
    clickCardControl(0, false);
    ASSERT_NE(form(), nullptr);
    // The form opened by the pencil is already filled with the pupil of that card.
    EXPECT_EQ(shownControl<QLineEdit>(form(), QStringLiteral("First Name *"))->text(), QStringLiteral("Neema"));
    shownControl<QComboBox>(form(), QStringLiteral("Class"))->setCurrentIndex(1);
    // When editing, the button reads "Save Changes", and a successful save closes the form by
    // itself. After registering, by contrast, the form stays open for the next pupil.
    shownControl<QPushButton>(form(), QStringLiteral("Save Changes"))->click();
    ASSERT_TRUE(spinUntil([this] { return form() == nullptr && !m_screen->isLoading(); }));
    const StudentRecord stored = PupilStore::all().front();
    // Only the class changes: the pupil remains No. 5 and is not numbered anew in Std 2.
    EXPECT_EQ(stored.no, 5);
    EXPECT_EQ(stored.class_name, QStringLiteral("Std 2"));
    EXPECT_EQ(cardLine(0), QStringLiteral("Neema  Laizer, F | Std 2 Stream A"));
}

TEST_F(RegistrationScreenTest, MovingAPupilWithMarksSaysTheyGoAndRemovesThem)
{
    // The id of Std 1 is kept to fetch its subjects, as the mark below must be saved against the
    // class the pupil is about to leave.
    const qint64 oneId = m_school.addClass(QStringLiteral("Std 1"), {QStringLiteral("A")}, {50}, 1);
    m_school.addClass(QStringLiteral("Std 2"), {QStringLiteral("A")}, {50}, 2);
    const StudentRecord pupil =
        m_school.addPupil(5, QStringLiteral("Neema"), QStringLiteral("Laizer"), QStringLiteral("Std 1"));
    MarksService::saveStudentMarks(pupil, m_school.subjects(oneId), {QStringLiteral("44")});
    open();
    clickCardControl(0, false);
    ASSERT_NE(form(), nullptr);
    // No note yet: the form still shows the pupil's own class, so saving now would remove no
    // marks.
    EXPECT_EQ(form()->moveNote(), QString());

    auto* classBox = shownControl<QComboBox>(form(), QStringLiteral("Class"));
    classBox->setCurrentIndex(1);
    const QString note = QStringLiteral("The marks entered in Std 1 will be removed when this pupil moves to Std 2.");
    EXPECT_EQ(form()->moveNote(), note);
    // Checks that the note is really displayed on the form, not merely returned by moveNote().
    EXPECT_NE(shownControl<QLabel>(form(), note), nullptr);
    classBox->setCurrentIndex(0);
    EXPECT_EQ(form()->moveNote(), QString()) << "back in its own class, nothing is removed";

    classBox->setCurrentIndex(1);
    shownControl<QPushButton>(form(), QStringLiteral("Save Changes"))->click();
    ASSERT_TRUE(spinUntil([this] { return form() == nullptr && !m_screen->isLoading(); }));
    // Read again from the store by id, since the pupil variable still holds the values from before
    // the move.
    const StudentRecord stored = TestSchool::pupil(*pupil.id);
    EXPECT_EQ(stored.class_name, QStringLiteral("Std 2"));
    // The total and the grade on the pupil's record must go together with the mark rows. If only
    // the rows went, the pupil would arrive in Std 2 with a result from Std 1.
    EXPECT_EQ(stored.total, 0);
    EXPECT_EQ(stored.overall_grade, QString());
    EXPECT_TRUE(TestSchool::markRows(*pupil.id).empty());
    EXPECT_EQ(cardLine(0), QStringLiteral("Neema  Laizer, F | Std 2 Stream A"));
}

TEST_F(RegistrationScreenTest, SecondPupilOfOneNameInAClassIsRegisteredOnlyWhenConfirmed)
{
    m_school.addClass(QStringLiteral("Std 1"), {QStringLiteral("A")}, {}, 1);
    m_school.addPupil(3, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 1"));
    open();
    shownControl<QPushButton>(m_screen.get(), QStringLiteral("Register Pupil"))->click();
    // Differs from the stored "Asha Juma" in case and in a leading blank, and must still be
    // recognised as the same name.
    type(QStringLiteral("First Name *"), QStringLiteral("asha"));
    type(QStringLiteral("Surname *"), QStringLiteral(" JUMA"));

    // The answer has to be set before the click, because the question is asked and answered while
    // the click is handled.
    MessageBox::setNextAnswer(false);
    shownControl<QPushButton>(form(), QStringLiteral("Register Pupil"))->click();
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Same Name"));
    // The question quotes the name as it was stored, not as it was just typed, and gives the
    // existing pupil's number.
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("\"Asha Juma\" is already registered in Std 1 as No. 3. Is this "
                                                     "another pupil with the same name?"));
    ASSERT_NE(form(), nullptr) << "Cancel keeps the form as typed";
    EXPECT_EQ(shownControl<QLineEdit>(form(), QStringLiteral("First Name *"))->text(), QStringLiteral("asha"));
    EXPECT_EQ(PupilStore::count(), 1);

    MessageBox::setNextAnswer(true);
    // The form was left as typed, so pressing the button again sends the same names, and this time
    // the answer is yes.
    shownControl<QPushButton>(form(), QStringLiteral("Register Pupil"))->click();
    EXPECT_EQ(PupilStore::count(), 2) << "twins exist";
    // Read without a wait and with the form still open, so the list behind must already hold the
    // second pupil.
    EXPECT_EQ(m_screen->listView()->model()->rowCount(), 2);
}

TEST_F(RegistrationScreenTest, DeleteAsksFirstAndCancelKeepsThePupil)
{
    m_school.addClass(QStringLiteral("Std 1"), {}, {});
    m_school.addPupil(1, QStringLiteral("Baraka"), QStringLiteral("Mollel"), QStringLiteral("Std 1"));
    m_school.addPupil(2, QStringLiteral("Upendo"), QStringLiteral("Shirima"), QStringLiteral("Std 1"));
    open();

    MessageBox::setNextAnswer(false);
    // The bin of the first card. The answer is no, so both pupils must remain and row 0 is still
    // Baraka for the second try.
    clickCardControl(0, true);
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Delete Pupil"));
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Delete Baraka  Mollel?"));
    EXPECT_EQ(PupilStore::count(), 2);

    MessageBox::setNextAnswer(true);
    clickCardControl(0, true);
    ASSERT_TRUE(spinUntil([this] { return !m_screen->isLoading(); }));
    ASSERT_EQ(PupilStore::count(), 1);
    EXPECT_EQ(PupilStore::all().front().name, QStringLiteral("Upendo"));
    EXPECT_EQ(m_screen->listView()->model()->rowCount(), 1);
    // The label drops its plural "s" for a single pupil.
    EXPECT_NE(shownControl<QLabel>(m_screen.get(), QStringLiteral("1 pupil")), nullptr);
}

TEST_F(RegistrationScreenTest, BackLeavesTheListUnchanged)
{
    m_school.addClass(QStringLiteral("Std 1"), {}, {});
    open();
    shownControl<QPushButton>(m_screen.get(), QStringLiteral("Register First Pupil"))->click();
    type(QStringLiteral("First Name *"), QStringLiteral("Not"));
    type(QStringLiteral("Surname *"), QStringLiteral("Saved"));
    // Back drops the typed names without storing them, and as the school is still empty the screen
    // returns to its offer of a first pupil.
    shownControl<QToolButton>(form(), QStringLiteral("Back"))->click();
    ASSERT_TRUE(spinUntil([this] { return form() == nullptr; }));
    EXPECT_EQ(PupilStore::count(), 0);
    EXPECT_NE(shownControl<QPushButton>(m_screen.get(), QStringLiteral("Register First Pupil")), nullptr);
}

}  // namespace

namespace {

// The Register list narrowed as the Marks list is: by class and by a search of the
// names that ignores case and accents; the cards' controls act on the pupil shown.
TEST_F(RegistrationScreenTest, TheListIsNarrowedByClassAndSearch)
{
    m_school.addClass(QStringLiteral("Std 1"), {QStringLiteral("A")}, {}, 1);
    m_school.addClass(QStringLiteral("Std 2"), {QStringLiteral("A")}, {}, 2);
    m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 1"));
    m_school.addPupil(2, QStringLiteral("Baraka"), QStringLiteral("Ali"), QStringLiteral("Std 1"));
    m_school.addPupil(3, QStringLiteral("Zoë"), QStringLiteral("Mushi"), QStringLiteral("Std 2"));
    open();
    auto* classes = shownControl<QComboBox>(m_screen.get(), QStringLiteral("Class filter"));
    auto* search = shownControl<QLineEdit>(m_screen.get(), QStringLiteral("Search pupil..."));
    ASSERT_NE(classes, nullptr);
    ASSERT_NE(search, nullptr);
    QStringList entries;
    for (int i = 0; i < classes->count(); ++i)
        entries << classes->itemText(i);
    // "All classes" takes index 0, which is why in the steps below 1 means Std 1 and 2 means Std
    // 2.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("All classes"), QStringLiteral("Std 1"), QStringLiteral("Std 2")}));
    // Collects the names in row order from the model the list shows, so pupils the filters hide
    // are left out.
    const auto shownNames = [this] {
        QStringList names;
        QAbstractItemModel* model = m_screen->listView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    };
    // True only while a label with exactly this text is shown, which lets one helper check both "3
    // pupils" and "2 of 3 pupils".
    const auto countReads = [this](const QString& text) {
        return shownControl<QLabel>(m_screen.get(), text) != nullptr;
    };
    EXPECT_TRUE(countReads(QStringLiteral("3 pupils")));

    // One setting of both filters with the names and the count it must leave. The count always
    // compares the cards shown with the whole school.
    struct Step {
        int classIndex;
        const char* search;
        QStringList names;
        const char* count;
    };
    // Class and search must both match. "ZOE" finds Zoë among all classes, but "zoe" within Std 1
    // finds nobody, as Zoë is in Std 2. The search "a" keeps Asha and Baraka and drops "Zoë
    // Mushi", which has no such letter.
    const Step steps[] = {
        {1, "", {QStringLiteral("Asha  Juma"), QStringLiteral("Baraka  Ali")}, "2 of 3 pupils"},
        {2, "", {QStringLiteral("Zoë  Mushi")}, "1 of 3 pupils"},
        {0, "ZOE", {QStringLiteral("Zoë  Mushi")}, "1 of 3 pupils"},
        {0, "a", {QStringLiteral("Asha  Juma"), QStringLiteral("Baraka  Ali")}, "2 of 3 pupils"},
        {1, "zoe", {}, "0 of 3 pupils"},
        {1, "ali", {QStringLiteral("Baraka  Ali")}, "1 of 3 pupils"},
    };
    for (const Step& step : steps) {
        // Names the step in any failure message, as all the steps share the same checks.
        SCOPED_TRACE(std::to_string(step.classIndex) + " " + step.search);
        // Each step sets both filters, so none depends on the one before. The result is read at
        // once, so the list must narrow without a delay.
        classes->setCurrentIndex(step.classIndex);
        search->setText(QString::fromUtf8(step.search));
        EXPECT_EQ(shownNames(), step.names);
        EXPECT_TRUE(countReads(QString::fromLatin1(step.count)));
    }

    // Runs only when the variable names a folder, in which case a picture of the narrowed list is
    // saved there.
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty()) {
        m_screen->resize(1366 - 100, 768 - 90);
        // Lets the new size reach the layout and the cards before the picture is taken.
        QApplication::processEvents();
        m_screen->grab().save(folder + QStringLiteral("/register-narrowed.png"));
        // Back to the size set by open(), so the clicks below meet the same layout whether or not
        // a picture was taken.
        m_screen->resize(900, 640);
    }
    // Std 1 and "ali": the one card shown is Baraka's, and its pencil opens Baraka.
    clickCardControl(0, false);
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(shownControl<QLineEdit>(form(), QStringLiteral("First Name *"))->text(), QStringLiteral("Baraka"));
    type(QStringLiteral("Middle Name"), QStringLiteral("Ally"));
    shownControl<QPushButton>(form(), QStringLiteral("Save Changes"))->click();
    ASSERT_TRUE(spinUntil([this] { return form() == nullptr && !m_screen->isLoading(); }));
    // The store knows nothing of the filters: Baraka is row 0 on screen but index 1 in the whole
    // school, after Asha.
    EXPECT_EQ(TestSchool::pupil(*PupilStore::all().at(1).id).middle_name, QStringLiteral("Ally"));
    // The class and the search survive the reload after the save.
    EXPECT_EQ(classes->currentText(), QStringLiteral("Std 1"));
    EXPECT_EQ(search->text(), QStringLiteral("ali"));
    // With a middle name present, single spaces separate the three parts. The card still matches
    // "ali", so it stays in view.
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Baraka Ally Ali")});

    // Its bin deletes Baraka, not the first pupil of the school.
    MessageBox::setNextAnswer(true);
    // Row 0 is still Baraka under the filters, whereas row 0 of the whole school would be Asha.
    clickCardControl(0, true);
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Delete Baraka Ally Ali?"));
    ASSERT_TRUE(spinUntil([this] { return !m_screen->isLoading(); }));
    EXPECT_EQ(PupilStore::count(), 2);
    for (const StudentRecord& pupil : PupilStore::all())
        EXPECT_NE(pupil.name, QStringLiteral("Baraka"));
    // Asha and Zoë remain, and neither is both in Std 1 and matched by "ali", so the filters still
    // in force show none of the two.
    EXPECT_TRUE(countReads(QStringLiteral("0 of 2 pupils")));
}

// History cannot open without a chosen pupil: the button is drawn greyed and its
// tooltip says what to do first; once a pupil is chosen it looks and acts enabled.
TEST_F(RegistrationScreenTest, AGreyedHistoryButtonLooksItAndSaysWhy)
{
    m_school.addClass(QStringLiteral("Std 1"), {QStringLiteral("A")}, {});
    m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 1"));
    open();
    auto* history = shownControl<QPushButton>(m_screen.get(), QStringLiteral("History"));
    ASSERT_NE(history, nullptr);
    // An invalid index clears the choice, so the test does not depend on whether opening the
    // screen had chosen a pupil.
    m_screen->listView()->setCurrentIndex(QModelIndex());  // no pupil chosen
    ASSERT_FALSE(history->isEnabled());
    EXPECT_EQ(history->toolTip(), QStringLiteral("Choose a pupil in the list first to see every exam they sat"));
    // The reason is also given as the accessible description, so it does not reach only those who
    // hover over the button.
    EXPECT_EQ(history->accessibleDescription(), history->toolTip());
    const QImage greyed = history->grab().toImage();

    m_screen->listView()->setCurrentIndex(m_screen->listView()->model()->index(0, 0));
    ASSERT_TRUE(history->isEnabled());
    EXPECT_EQ(history->toolTip(), QStringLiteral("Every exam of the chosen pupil"));
    const QImage usable = history->grab().toImage();
    // The same button, the same size, drawn differently: its label is greyed when it
    // cannot be pressed.
    ASSERT_EQ(greyed.size(), usable.size());
    EXPECT_NE(greyed, usable);
    // Returns the lowest grey value in the image, from 0 for black to 255 for white. This stands
    // for the label as long as the text is darker than everything around it.
    const auto darkestIn = [](const QImage& image) {
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
        return darkest;
    };
    // The darkest ink of the greyed label is clearly lighter than the usable one's.
    EXPECT_GT(darkestIn(greyed), darkestIn(usable) + 40) << darkestIn(greyed) << " vs " << darkestIn(usable);
}

}  // namespace
