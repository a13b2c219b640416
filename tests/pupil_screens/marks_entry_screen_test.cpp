/*
 * Drives a MarksEntryScreen over a temporary records file and checks its list, its filters and the
 * marks form that opens from a row. A test usually fills the store through TestSchool and
 * MarksService first and then calls open(), which builds the screen and waits until it has loaded.
 * A save finishes later than the click that starts it, so tests wait until the form is gone and
 * loading is over before they read the store. Consistency of the models is recorded while a test
 * runs and judged in TearDown().
 */
#include "marks/marks_service.h"
#include "model_watch.h"
#include "screen_helpers.h"
#include "screens/marks/mark_field.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/marks/marks_form.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "temp_database.h"
#include "test_school.h"
#include "ui/notice.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order of declaration: the screen first, then the watch on its
// models, and the database last. Moving m_screen above m_db would leave a live screen whose
// database is already gone.
class MarksEntryScreenTest : public ::testing::Test {
protected:
    TempDatabase m_db;
    TestSchool m_school;
    ModelWatch m_models;
    std::unique_ptr<MarksEntryScreen> m_screen;

    MarksEntryScreen& open()
    {
        m_screen = std::make_unique<MarksEntryScreen>();
        // Watched before the screen is shown and the event loop runs, so that changes made to the
        // models while loading finishes are seen too.
        m_models.watchViews(m_screen.get());
        m_screen->resize(900, 700);
        m_screen->show();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void. After a timeout the test therefore goes on with a screen that is still loading.
        EXPECT_TRUE(spinUntil([this] { return !m_screen->isLoading(); }));
        return *m_screen;
    }
    // Every model the screen showed stayed consistent through what the test did.
    void TearDown() override
    {
        // gtest calls this before the fixture's members are destroyed, so the screen and its
        // models are still alive.
        EXPECT_EQ(m_models.failures(), QStringList())
            << "models watched: " << m_models.watched().join(", ").toStdString();
    }
    QListView* list() { return m_screen->listView(); }
    QStringList shownNames()
    {
        // Reads the view's own model, so these are the rows the filters let through, in shown
        // order. First and last name come out with two spaces between them, which the expected
        // strings repeat.
        QStringList names;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            names << list()->model()->index(row, 0).data().toString();
        return names;
    }
    QString rowLine(int row) { return list()->model()->index(row, 0).data(Qt::AccessibleTextRole).toString(); }
    // Opens the marks form of a shown row by clicking it, and waits for the stored marks.
    MarksForm* openRow(int row)
    {
        // visualRect() answers in viewport coordinates, so the click goes to the viewport and not
        // to the list. The row has to exist and lie in the visible part.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(list()->model()->index(row, 0)).center());
        // Null when the click opened nothing. It is handed back as it is, and callers assert on it
        // before touching the form.
        MarksForm* form = m_screen->form();
        if (form) {
            EXPECT_TRUE(spinUntil([form] { return form->marksLoaded(); }));
        }
        return form;
    }
    static QStringList fieldTexts(MarksForm* form)
    {
        QStringList texts;
        for (MarkField* field : form->fields())
            texts << field->text();
        return texts;
    }
    // A field without an error gives an empty string, so the position of a message tells which
    // field it belongs to.
    static QStringList fieldErrors(MarksForm* form)
    {
        QStringList errors;
        for (MarkField* field : form->fields())
            errors << field->error();
        return errors;
    }
    static void clickSave(MarksForm* form)
    {
        const auto buttons = form->findChildren<QPushButton*>();
        for (QPushButton* b : buttons) {
            // The form has two buttons with this name. The first one found is clicked, and the
            // return keeps the second from saving again.
            if (b->accessibleName() == QLatin1String("Save Marks")) {
                b->click();
                return;
            }
        }
        // FAIL() leaves this helper but not the calling test, which carries on to its next check.
        FAIL() << "no Save Marks button";
    }
};

TEST_F(MarksEntryScreenTest, EmptySchoolPointsToRegistration)
{
    open();
    // isVisibleTo() asks whether the list would show whenever the screen does, so a list hidden on
    // purpose is told apart from a window that is not on display.
    EXPECT_EQ(list()->isVisibleTo(m_screen.get()), false);
    bool found = false;
    for (QLabel* label : m_screen->findChildren<QLabel*>())
        found =
            found || (label->text() == QLatin1String("Go to Registration first") && label->isVisibleTo(m_screen.get()));
    EXPECT_TRUE(found);
}

TEST_F(MarksEntryScreenTest, ClassFilterAndSearchNarrowTheList)
{
    // Joanna alone gets marks and Hannah alone is in Std 2, so the filters have pupils to keep and
    // pupils to drop. One subject with 30 makes Joanna's average 30.0.
    const qint64 one = m_school.addClass(QStringLiteral("Std 1"), {}, {50}, 1);
    m_school.addClass(QStringLiteral("Std 2"), {}, {50}, 2);
    const StudentRecord joanna =
        m_school.addPupil(1, QStringLiteral("Joanna"), QStringLiteral("Mushi"), QStringLiteral("Std 1"));
    m_school.addPupil(2, QStringLiteral("Ömer"), QStringLiteral("D'Souza"), QStringLiteral("Std 1"));
    m_school.addPupil(3, QStringLiteral("Hannah"), QStringLiteral("Kimaro"), QStringLiteral("Std 2"));
    m_school.addPupil(4, QStringLiteral("Saidi"), QStringLiteral("Athumani"), QStringLiteral("Std 1"));
    MarksService::saveStudentMarks(joanna, m_school.subjects(one), {QStringLiteral("30")});
    open();

    EXPECT_EQ(shownControl<QComboBox>(m_screen.get(), QStringLiteral("Class"))->currentText(), QStringLiteral("Std 1"));
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Joanna  Mushi"), QStringLiteral("Ömer  D'Souza"),
                                         QStringLiteral("Saidi  Athumani")}));
    EXPECT_EQ(rowLine(0), QStringLiteral("Joanna  Mushi, Avg: 30.0 | Grade: C"));
    EXPECT_EQ(rowLine(1), QStringLiteral("Ömer  D'Souza, No marks entered yet"));

    auto* search = shownControl<QLineEdit>(m_screen.get(), QStringLiteral("Search pupil..."));
    // ANN is found inside Joanna, so case is ignored and a match may start in the middle of a
    // name.
    QTest::keyClicks(search, QStringLiteral("ANN"));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Joanna  Mushi")}) << "Hannah is in another class";
    // The search runs across the gap between the names: its two spaces and apostrophe match the
    // text as shown, and a small ö finds the capital one.
    search->setText(QStringLiteral("ömer  d'"));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Ömer  D'Souza")});

    // Emptied first, or the search for Ömer would still hide Joanna when the marks filter is
    // tried.
    search->clear();
    auto* filter = shownControl<QComboBox>(m_screen.get(), QStringLiteral("Marks filter"));
    filter->setCurrentIndex(filter->findText(QStringLiteral("With Marks")));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Joanna  Mushi")});
    filter->setCurrentIndex(filter->findText(QStringLiteral("No Marks")));
    // Ömer and Saidi. Hannah has no marks either, but the class is still Std 1.
    EXPECT_EQ(shownNames().size(), 2);

    // Taken off "No Marks" before the class changes, so that Hannah is not found through that
    // condition.
    filter->setCurrentIndex(0);
    shownControl<QComboBox>(m_screen.get(), QStringLiteral("Class"))->setCurrentIndex(1);
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Hannah  Kimaro")});
}

TEST_F(MarksEntryScreenTest, FormShowsStoredMarksExactlyAndAnUntouchedSaveChangesNothing)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 5"), {}, {50, 50, 50, 50}, 1);
    const StudentRecord pupil =
        m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"));
    const StudentRecord other =
        m_school.addPupil(2, QStringLiteral("Ali"), QStringLiteral("Said"), QStringLiteral("Std 5"));
    // The empty third mark has to come back as a blank and not as 0, and the decimals without
    // extra digits. The total is 45 + 37.5 + 12.3 = 94.8.
    MarksService::saveStudentMarks(pupil, m_school.subjects(classId),
                                   {QStringLiteral("45"), QStringLiteral("37.5"), QString(), QStringLiteral("12.3")});
    // A second pupil gives the positions something to rank. The two tie in the first and last
    // subjects and differ in the second.
    MarksService::saveStudentMarks(
        other, m_school.subjects(classId),
        {QStringLiteral("45"), QStringLiteral("40"), QStringLiteral("1"), QStringLiteral("12.3")});
    // The left join keeps a pupil who has no mark rows, and the fixed order lets two snapshots be
    // compared row by row. Grades and positions are included because a save could alter them even
    // where the marks stay the same.
    const auto snapshot = [] {
        return RecordsFile::connection().query(QStringLiteral(
            "SELECT st.id, st.total, st.average, st.overall_grade, st.overall_position, sm.subject_id, sm.marks,"
            " sm.grade, sm.position FROM students st LEFT JOIN student_marks sm ON sm.student_id = st.id"
            " ORDER BY st.id, sm.subject_id"));
    };
    const auto before = snapshot();
    open();

    MarksForm* form = openRow(0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(fieldTexts(form),
              (QStringList{QStringLiteral("45"), QStringLiteral("37.5"), QString(), QStringLiteral("12.3")}));
    EXPECT_EQ(form->summaryValue(QStringLiteral("Total")), QStringLiteral("94.8"));
    clickSave(form);
    // Waits for the form to close and for the loading to end. Checking straight after the click
    // could read the store before the save is through.
    ASSERT_TRUE(spinUntil([this] { return m_screen->form() == nullptr && !m_screen->isLoading(); }));
    EXPECT_EQ(Notice::current(m_screen.get()), QStringLiteral("Marks saved successfully"));
    EXPECT_EQ(snapshot(), before);
}

// A mark stored with two decimals before marks were limited to one is shown as it
// was stored; saving asks for one decimal and writes nothing until it is corrected.
TEST_F(MarksEntryScreenTest, OlderMarkWithTwoDecimalsIsShownAsStoredAndMustBeCorrected)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 5"), {}, {50, 50}, 1);
    const StudentRecord pupil =
        m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"));
    MarksService::saveStudentMarks(pupil, m_school.subjects(classId), {QStringLiteral("45"), QStringLiteral("12.3")});
    // Written straight into the table, because saving through the form refuses a second decimal.
    // The condition on 12.3 picks the second subject's row and leaves the 45 alone.
    RecordsFile::connection().execute(
        QStringLiteral("UPDATE student_marks SET marks = 12.34 WHERE student_id = ? AND marks = 12.3"), {*pupil.id});
    const auto before = TestSchool::markRows(*pupil.id);
    open();

    MarksForm* form = openRow(0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(fieldTexts(form), (QStringList{QStringLiteral("45"), QStringLiteral("12.34")}));
    clickSave(form);
    EXPECT_EQ(fieldErrors(form), (QStringList{QString(), QStringLiteral("Use at most one decimal place")}));
    EXPECT_EQ(m_screen->form(), form) << "the form stays open";
    EXPECT_EQ(TestSchool::markRows(*pupil.id), before);

    form->fields()[1]->setText(QStringLiteral("12.3"));
    clickSave(form);
    ASSERT_TRUE(spinUntil([this] { return m_screen->form() == nullptr && !m_screen->isLoading(); }));
    // The mark must be exactly the number typed, while the total, 45 + 12.3, is a sum of doubles
    // and is compared with a tolerance.
    EXPECT_EQ(std::get<1>(TestSchool::markRows(*pupil.id)[1]), 12.3);
    EXPECT_DOUBLE_EQ(TestSchool::pupil(*pupil.id).total, 57.3);
}

TEST_F(MarksEntryScreenTest, ValidationMessagesAppearUnderTheFieldsInError)
{
    // The second subject is out of 37.5, so 38 is refused and 37.5 is accepted further down. The
    // message prints that limit as a whole number.
    const qint64 classId = m_school.addClass(QStringLiteral("Std 5"), {}, {50, 37.5, 50, 50, 50}, 1);
    Q_UNUSED(classId);
    m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"));
    open();
    MarksForm* form = openRow(0);
    ASSERT_NE(form, nullptr);
    // One text for each of the five fields, in field order. Two spaces count as a wrong entry,
    // unlike a field left empty, and "inf" needs refusing because Qt's number parsing can accept
    // it.
    const QStringList typed{QStringLiteral("50"), QStringLiteral("38"), QStringLiteral("abc"), QStringLiteral("  "),
                            QStringLiteral("inf")};
    for (size_t i = 0; i < form->fields().size(); ++i)
        form->fields()[i]->setText(typed[qsizetype(i)]);
    // QStringList(5) is five null strings, which compare equal to empty ones.
    EXPECT_EQ(fieldErrors(form), QStringList(5)) << "no checking while typing";
    clickSave(form);
    EXPECT_EQ(fieldErrors(form),
              (QStringList{QString(), QStringLiteral("Marks must be 0-38"), QStringLiteral("Enter a number"),
                           QStringLiteral("Enter a number"), QStringLiteral("Enter a number")}));
    EXPECT_EQ(m_screen->form(), form) << "the form stays open";
    EXPECT_TRUE(TestSchool::markRows(1).empty());
    // Each message is readable by its text, under its own field.
    EXPECT_NE(shownControl<QLabel>(form->fields()[1], QStringLiteral("Marks must be 0-38")), nullptr);

    // Messages stay until the next save attempt checks again.
    form->fields()[1]->setText(QStringLiteral("37.5"));
    EXPECT_EQ(form->fields()[1]->error(), QStringLiteral("Marks must be 0-38"));
    form->fields()[2]->setText(QString());
    // Spaces around a number and the exponent form are accepted, so this counts as 10. With the
    // third field empty the total is 50 + 37.5 + 10 + 0 = 97.5.
    form->fields()[3]->setText(QStringLiteral(" 1e1 "));
    form->fields()[4]->setText(QStringLiteral("0"));
    clickSave(form);
    ASSERT_TRUE(spinUntil([this] { return m_screen->form() == nullptr && !m_screen->isLoading(); }));
    EXPECT_DOUBLE_EQ(PupilStore::all().front().total, 97.5);
}

TEST_F(MarksEntryScreenTest, SummaryFollowsTheFieldsAsTheyAreTyped)
{
    m_school.addClass(QStringLiteral("Std 5"), {}, {50, 50}, 1);
    m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"));
    open();
    MarksForm* form = openRow(0);
    ASSERT_NE(form, nullptr);
    // Reads the form anew at each call, so the same lambda shows the figures after each bit of
    // typing.
    const auto summary = [form] {
        return QStringList{form->summaryValue(QStringLiteral("Total")), form->summaryValue(QStringLiteral("Average")),
                           form->summaryValue(QStringLiteral("Grade")), form->summaryValue(QStringLiteral("Status"))};
    };
    // No field typed: the pupil has no marks in this exam yet, so no figures (not 0.0 and E).
    EXPECT_EQ(summary(), (QStringList{QString(), QString(), QString(), QStringLiteral("Empty")}));
    // A typed 0 is a mark, so figures appear where there were none, although the status still
    // reads "Empty".
    QTest::keyClicks(form->fields()[0]->lineEdit(), QStringLiteral("0"));
    EXPECT_EQ(summary(), (QStringList{QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("E"),
                                      QStringLiteral("Empty")}));
    // Without this the next keys would be added after the 0.
    form->fields()[0]->lineEdit()->clear();
    QTest::keyClicks(form->fields()[0]->lineEdit(), QStringLiteral("50"));
    // The blank second field still counts in the divisor: 50 / 2 = 25.0. Once 33 is typed there,
    // the average becomes 83 / 2 = 41.5.
    EXPECT_EQ(summary(), (QStringList{QStringLiteral("50.0"), QStringLiteral("25.0"), QStringLiteral("C"),
                                      QStringLiteral("Complete")}));
    QTest::keyClicks(form->fields()[1]->lineEdit(), QStringLiteral("33"));
    EXPECT_EQ(summary(), (QStringList{QStringLiteral("83.0"), QStringLiteral("41.5"), QStringLiteral("A"),
                                      QStringLiteral("Complete")}));
}

TEST_F(MarksEntryScreenTest, SaveUpdatesTheRowAndKeepsFilterAndSearch)
{
    m_school.addClass(QStringLiteral("Std 5"), {}, {50, 50}, 1);
    m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"));
    m_school.addPupil(2, QStringLiteral("Ali"), QStringLiteral("Said"), QStringLiteral("Std 5"));
    open();
    auto* search = shownControl<QLineEdit>(m_screen.get(), QStringLiteral("Search pupil..."));
    search->setText(QStringLiteral("asha"));
    ASSERT_EQ(shownNames(), QStringList{QStringLiteral("Asha  Juma")});
    // This role holds the flag behind the green circle, and its number has to match the list's
    // model. Reading it before the save as well shows that the save is what turns it on.
    EXPECT_FALSE(list()->model()->index(0, 0).data(Qt::UserRole + 3).toBool());

    MarksForm* form = openRow(0);
    ASSERT_NE(form, nullptr);
    form->fields()[0]->setText(QStringLiteral("45"));
    form->fields()[1]->setText(QStringLiteral("40"));
    clickSave(form);
    ASSERT_TRUE(spinUntil([this] { return m_screen->form() == nullptr && !m_screen->isLoading(); }));

    // Ali would be back in the list if the save had dropped the search. Asha's new average is (45
    // + 40) / 2 = 42.5.
    EXPECT_EQ(search->text(), QStringLiteral("asha"));
    ASSERT_EQ(shownNames(), QStringList{QStringLiteral("Asha  Juma")});
    EXPECT_EQ(rowLine(0), QStringLiteral("Asha  Juma, Avg: 42.5 | Grade: A"));
    EXPECT_TRUE(list()->model()->index(0, 0).data(Qt::UserRole + 3).toBool()) << "green circle";
}

TEST_F(MarksEntryScreenTest, FormCannotBeSavedBeforeTheStoredMarksAreIn)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 5"), {}, {50, 50}, 1);
    const StudentRecord pupil =
        m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"));
    MarksService::saveStudentMarks(pupil, m_school.subjects(classId), {QStringLiteral("45"), QStringLiteral("30")});

    // Built without the screen, so nothing runs the event loop before the first checks and the
    // form is caught while its marks are still on their way.
    MarksForm form(TestSchool::pupil(*pupil.id), m_school.subjects(classId));
    // Looked up again at each call. Both buttons have to follow the loading, since either of them
    // could start a save.
    const auto saveButtons = [&form] {
        QList<QPushButton*> found;
        for (QPushButton* b : form.findChildren<QPushButton*>())
            if (b->accessibleName() == QLatin1String("Save Marks"))
                found << b;
        return found;
    };
    ASSERT_EQ(saveButtons().size(), 2);
    EXPECT_FALSE(form.marksLoaded());
    for (QPushButton* b : saveButtons())
        EXPECT_FALSE(b->isEnabled());
    form.save();  // e.g. Enter pressed in a field before the marks arrived
    // 75 is the 45 + 30 stored above, still there although save() was called directly, past the
    // disabled buttons.
    EXPECT_DOUBLE_EQ(TestSchool::pupil(*pupil.id).total, 75) << "nothing overwritten with empty fields";

    ASSERT_TRUE(spinUntil([&form] { return form.marksLoaded(); }));
    for (QPushButton* b : saveButtons())
        EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(fieldTexts(&form), (QStringList{QStringLiteral("45"), QStringLiteral("30")}));
    EXPECT_EQ(form.summaryValue(QStringLiteral("Average")), QStringLiteral("37.5"));
}

TEST_F(MarksEntryScreenTest, PupilOfAMissingClassCannotBeOpened)
{
    m_school.addClass(QStringLiteral("Std 5"), {}, {50}, 1);
    m_school.addPupil(1, QStringLiteral("Lost"), QStringLiteral("Pupil"), QStringLiteral("Gone"));
    open();
    // The selected class hides it; with no class condition it shows but does not open.
    shownControl<QComboBox>(m_screen.get(), QStringLiteral("Class"))->setCurrentIndex(-1);
    ASSERT_EQ(shownNames().size(), 0) << "Std 5 stays selected";
    // Called directly because there is no row to click. The pupil's class "Gone" was never added,
    // so there are no subjects to make fields from.
    m_screen->enterMarks(PupilStore::all().front());
    EXPECT_EQ(m_screen->form(), nullptr);
}

}  // namespace
