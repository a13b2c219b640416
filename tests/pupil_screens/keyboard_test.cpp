/*
 * Drives a real main shell with key events and checks what the stores hold and which notice and
 * form are shown afterwards. The fixture seeds a small school in a temporary database, opens the
 * shell at one section and waits for its screen to load; the tests then fill fields directly and
 * send the deciding key to the focused widget. Ctrl+S is tested from a table, where one function
 * prepares a screen and leaves the focus somewhere, the shared test body sends the key, and a
 * second function checks the result. The screen accessors go through the shell, so a test has to
 * open it before using them.
 */
#include "app/main_shell.h"
#include "marks/marks_service.h"
#include "screen_helpers.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/marks/marks_form.h"
#include "screens/marks/marks_grid.h"
#include "screens/marks/marks_grid_view.h"
#include "screens/pupils/registration_screen.h"
#include "screens/pupils/student_form.h"
#include "screens/setup/profile_tab.h"
#include "screens/setup/remarks_tab.h"
#include "screens/setup/settings_screen.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "temp_database.h"
#include "test_school.h"
#include "ui/notice.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// The window as a clerk drives it from the keyboard: Enter on a focused button or in a
// form, Ctrl+S for the form or grid in view, a class typed in one go. Keys are sent as
// the keyboard sends them, to the widget that holds the focus, in a real main shell
// over a real records file.
namespace {

// The members are public because the functions in the Ctrl+S table are plain lambdas outside the
// class and reach the fixture through a reference. Members are destroyed in reverse order of
// declaration, so the shell and its screens go before the school and the database they were shown
// over; keep the database first.
class KeyboardTest : public ::testing::Test {
public:
    TempDatabase m_db;
    TestSchool m_school;
    std::unique_ptr<MainShell> m_shell;
    qint64 m_std1 = 0;
    qint64 m_std2 = 0;

    // Std 1 with streams A and B and two subjects, Std 2 with stream A; one pupil in Std 1.
    void SetUp() override
    {
        // Std 1 is added first, and the tests rely on it being entry 0 of the class choice. Both
        // its subjects have a maximum of 50, so 50 is the highest mark accepted in either and 51
        // or 70 is refused.
        m_std1 = m_school.addClass(QStringLiteral("Std 1"), {QStringLiteral("A"), QStringLiteral("B")}, {50, 50});
        m_std2 = m_school.addClass(QStringLiteral("Std 2"), {QStringLiteral("A")}, {50});
        m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 1"));
    }

    // Returns once the section's screen has finished loading, so that callers can read lists and
    // open forms at once. A second call replaces the earlier shell, and pointers to its screens
    // are then dead.
    MainShell& openShell(int section)
    {
        m_shell = std::make_unique<MainShell>([] {});
        m_shell->resize(1366 - 16, 768 - 48);
        m_shell->show();
        // Qt gives the keyboard focus only to widgets of the active window. Without this line the
        // wait for the focus in keyTo could run out even for a control that accepts it.
        QApplication::setActiveWindow(m_shell.get());
        m_shell->select(section);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        // When the wait runs out the failure is recorded and the test still goes on.
        EXPECT_TRUE(spinUntil([this] {
            // The two screens that report a loading state are waited for; with another section in
            // view both casts give null and the wait ends at the first check.
            if (auto* pupils = qobject_cast<RegistrationScreen*>(m_shell->currentScreen()))
                return !pupils->isLoading();
            if (auto* marks = qobject_cast<MarksEntryScreen*>(m_shell->currentScreen()))
                return !marks->isLoading();
            return true;
        }));
        return *m_shell;
    }
    // Null when another section is in view. The tests use the result without a check, so they call
    // this only after opening the register section; marks() works the same way for the marks
    // section.
    RegistrationScreen* registration() { return qobject_cast<RegistrationScreen*>(m_shell->currentScreen()); }
    MarksEntryScreen* marks() { return qobject_cast<MarksEntryScreen*>(m_shell->currentScreen()); }
    // The form is read straight after the press, with no wait, so the screen has to open it while
    // handling the click. The result may be null, and callers assert on it before use.
    StudentForm* openStudentForm()
    {
        press(m_shell.get(), QStringLiteral("Register Pupil"));
        return registration()->form();
    }

    // The key, as the keyboard gives it: to the widget given the focus first.
    static void keyTo(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A failed ASSERT leaves this helper only, not the calling test: the failure is recorded,
        // no key is sent, and the test goes on with its next line.
        ASSERT_NE(widget, nullptr);
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(spinUntil([widget] { return widget->hasFocus(); })) << "the control takes no focus";
        // The key goes to the application's focus widget and not to the argument, because a widget
        // with a focus proxy reports having the focus while the proxy is the one that holds it.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Ctrl+S where the user's focus is, as the keyboard gives it.
    void ctrlS()
    {
        // The focus is left as it is, so each case decides by its last setFocus where the shortcut
        // lands. With no focus widget at all the shell itself gets the key.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_shell.get();
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    }
    static void type(QWidget* root, const QString& field, const QString& text)
    {
        // setText replaces the whole text and does not move the focus, so filling a field has no
        // influence on where a later key goes. As in keyTo, a missing field ends only this helper.
        auto* edit = shownControl<QLineEdit>(root, field);
        ASSERT_NE(edit, nullptr) << field.toStdString();
        edit->setText(text);
    }
    static QComboBox* choice(QWidget* root, const QString& name) { return shownControl<QComboBox>(root, name); }
    // Reads the store and not the form, so it shows what was really saved. Duplicates are all
    // returned, which lets a test tell one save from two by the size.
    static std::vector<StudentRecord> pupilsNamed(const QString& first)
    {
        std::vector<StudentRecord> found;
        for (const StudentRecord& pupil : PupilStore::all()) {
            if (pupil.name == first)
                found.push_back(pupil);
        }
        return found;
    }
};

// One form object serves the whole test, as it stays open after each registration. With Asha from
// the set-up the count goes 1, 2, 3, 4 and must stay at 4 after the refused save.
TEST_F(KeyboardTest, EnterRegistersFromAChoiceOrTheFocusedButtonAndLeavesFromTheFocusedBack)
{
    openShell(MainShell::kRegister);
    StudentForm* form = openStudentForm();
    ASSERT_NE(form, nullptr);

    // Enter on the drop-down list of the sex, closed: the form's default button.
    type(form, QStringLiteral("First Name *"), QStringLiteral("Baraka"));
    type(form, QStringLiteral("Surname *"), QStringLiteral("Ali"));
    keyTo(choice(form, QStringLiteral("Sex")), Qt::Key_Return);
    // keyClick delivers the event before it returns, so the store can be read at once. A save
    // moved to a later event would need a wait here.
    EXPECT_EQ(pupilsNamed(QStringLiteral("Baraka")).size(), 1u);

    // Enter on the focused "Register Pupil" button presses it, as Space does.
    type(form, QStringLiteral("First Name *"), QStringLiteral("Chausiku"));
    type(form, QStringLiteral("Surname *"), QStringLiteral("Mrema"));
    // Key_Enter is the Enter of the number pad and Key_Return the one of the main keys; using both
    // in this test covers the two.
    keyTo(shownControl<QPushButton>(form, QStringLiteral("Register Pupil")), Qt::Key_Enter);
    EXPECT_EQ(pupilsNamed(QStringLiteral("Chausiku")).size(), 1u);
    EXPECT_EQ(PupilStore::count(), 3);

    // Enter in a name saves once, not twice.
    type(form, QStringLiteral("First Name *"), QStringLiteral("Dora"));
    type(form, QStringLiteral("Surname *"), QStringLiteral("Kimaro"));
    keyTo(shownControl<QLineEdit>(form, QStringLiteral("Surname *")), Qt::Key_Return);
    EXPECT_EQ(pupilsNamed(QStringLiteral("Dora")).size(), 1u);

    // A refused form stays refused from the keyboard too.
    keyTo(shownControl<QLineEdit>(form, QStringLiteral("Surname *")), Qt::Key_Return);
    // Nothing is typed before this Enter: the save of Dora emptied both names, so the same key now
    // submits a blank form and is refused.
    EXPECT_EQ(Notice::current(form), QStringLiteral("First Name and Surname are required"));
    EXPECT_EQ(PupilStore::count(), 4);

    // Enter on the focused back control leaves the form; the list shows all four.
    keyTo(shownControl<QToolButton>(form, QStringLiteral("Back")), Qt::Key_Return);
    // The form may close after the key has been handled, hence the wait. From here on the old form
    // pointer must not be used.
    ASSERT_TRUE(spinUntil([this] { return registration()->form() == nullptr; }));
    EXPECT_EQ(registration()->listView()->model()->rowCount(), 4);
}

// The first pupil is entered as female and the next two with the sex left alone, which shows that
// class and stream carry over to the next pupil while the sex goes back to its default.
TEST_F(KeyboardTest, AClassIsTypedInOneGoWithItsClassAndStreamKept)
{
    openShell(MainShell::kRegister);
    StudentForm* form = openStudentForm();
    ASSERT_NE(form, nullptr);
    choice(form, QStringLiteral("Class"))->setCurrentIndex(0);   // Std 1
    choice(form, QStringLiteral("Stream"))->setCurrentIndex(1);  // Stream B
    choice(form, QStringLiteral("Sex"))->setCurrentIndex(1);     // Female
    const QStringList names = {QStringLiteral("Baraka"), QStringLiteral("Chausiku"), QStringLiteral("Dora")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Compares pointers, so a new form that merely looks the same would fail. Being in the
        // test body, this ASSERT does end the test, before a stale pointer is used.
        ASSERT_EQ(registration()->form(), form) << "the page stays for the next pupil";
        type(form, QStringLiteral("First Name *"), name);
        type(form, QStringLiteral("Surname *"), QStringLiteral("Mollel"));
        keyTo(shownControl<QLineEdit>(form, QStringLiteral("Surname *")), Qt::Key_Return);
        // Ready for the next one: names empty, the cursor in the first name, the class kept.
        EXPECT_EQ(shownControl<QLineEdit>(form, QStringLiteral("First Name *"))->text(), QString());
        EXPECT_EQ(shownControl<QLineEdit>(form, QStringLiteral("Surname *"))->text(), QString());
        EXPECT_TRUE(shownControl<QLineEdit>(form, QStringLiteral("First Name *"))->hasFocus());
        EXPECT_EQ(choice(form, QStringLiteral("Class"))->currentText(), QStringLiteral("Std 1"));
        EXPECT_EQ(choice(form, QStringLiteral("Stream"))->currentText(), QStringLiteral("Stream B"));
        // After the first save this differs from what was entered: Baraka was saved as female, yet
        // the choice is back at Male. That is why the stored sex is F for Baraka and M for
        // Chausiku below.
        EXPECT_EQ(choice(form, QStringLiteral("Sex"))->currentText(), QStringLiteral("Male"));
        const std::vector<StudentRecord> stored = pupilsNamed(name);
        // Has to be an ASSERT, since front() on an empty vector is undefined.
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored.front().class_name, QStringLiteral("Std 1"));
        EXPECT_EQ(stored.front().stream, QStringLiteral("B"));
        EXPECT_EQ(Notice::current(form),
                  QStringLiteral("%1 Mollel registered as No. %2 in Std 1").arg(name).arg(stored.front().no));
    }
    // A picture of the page ready for the next pupil, for a person to look at, when asked.
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty())
        m_shell->grab().save(folder + QStringLiteral("/register-next-pupil.png"));
    EXPECT_EQ(pupilsNamed(QStringLiteral("Baraka")).front().sex, QStringLiteral("F"));
    EXPECT_EQ(pupilsNamed(QStringLiteral("Chausiku")).front().sex, QStringLiteral("M"));
    // The numbers follow one another, and the list behind the page has every pupil.
    EXPECT_EQ(pupilsNamed(QStringLiteral("Dora")).front().no, 4);
    // Asha has number 1, so Baraka, Chausiku and Dora get 2, 3 and 4, and the list shows four
    // rows.
    EXPECT_EQ(registration()->listView()->model()->rowCount(), 4);

    // Back to the list and a new form again: it starts in the same class and stream.
    press(form, QStringLiteral("Back"));
    // The old form has to be gone before a new one is opened, or the checks that follow could read
    // the old form's choices and pass for the wrong reason.
    ASSERT_TRUE(spinUntil([this] { return registration()->form() == nullptr; }));
    form = openStudentForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(choice(form, QStringLiteral("Class"))->currentText(), QStringLiteral("Std 1"));
    EXPECT_EQ(choice(form, QStringLiteral("Stream"))->currentText(), QStringLiteral("Stream B"));
    // Editing a pupil still shows that pupil's own class and closes after its save.
    press(form, QStringLiteral("Back"));
    ASSERT_TRUE(spinUntil([this] { return registration()->form() == nullptr; }));
    // The first stored pupil is Asha, in stream A. New forms now start in stream B, so seeing
    // Stream A proves that an edit takes the pupil's own stream and not the one last used.
    registration()->openForm(TestSchool::pupil(*PupilStore::all().front().id));
    form = registration()->form();
    EXPECT_EQ(choice(form, QStringLiteral("Stream"))->currentText(), QStringLiteral("Stream A"));
    keyTo(shownControl<QPushButton>(form, QStringLiteral("Save Changes")), Qt::Key_Return);
    EXPECT_TRUE(spinUntil([this] { return registration()->form() == nullptr; }));
}

// Ctrl+S saves the form or grid in view, with the checks its button makes, and where
// nothing can be saved it does nothing at all.
struct CtrlSCase {
    // Also becomes part of the test's name, with everything but letters and digits turned into
    // underscores, so two cases must still differ after that change.
    const char* name;
    int section;
    // Has to leave the focus where Ctrl+S is to be pressed. An ASSERT that fails in here ends only
    // this function, and the test still sends the key.
    std::function<void(KeyboardTest&)> prepare;  // opens the form, types
    std::function<void(KeyboardTest&)> check;    // what was saved (or that nothing was)
    // True means there is something in view that can be saved, not that the save succeeds: the
    // case with a mark out of range is true, because it must answer with a notice. False turns on
    // the shared checks that nothing happened.
    bool saves;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const CtrlSCase& c, std::ostream* out) { *out << c.name; }

class CtrlS : public KeyboardTest, public ::testing::WithParamInterface<CtrlSCase> {};

TEST_P(CtrlS, SavesTheFormOrGridInView)
{
    const CtrlSCase& c = GetParam();
    openShell(c.section);
    c.prepare(*this);
    // Counted after the preparation, so that only a change made by the key itself can fail the
    // comparison.
    const int pupilsBefore = PupilStore::count();
    ctrlS();
    // Lets events posted while the key was handled run before the result is checked.
    QApplication::processEvents();
    c.check(*this);
    if (!c.saves) {
        EXPECT_EQ(PupilStore::count(), pupilsBefore);
        EXPECT_EQ(Notice::current(m_shell.get()), QString());
        // The shell's own answer agrees: there was nothing to save.
        EXPECT_FALSE(m_shell->saveInView());
    }
}

const CtrlSCase kCtrlSCases[] = {
    {"registration form", MainShell::kRegister,
     [](KeyboardTest& t) {
         StudentForm* form = t.openStudentForm();
         ASSERT_NE(form, nullptr);
         KeyboardTest::type(form, QStringLiteral("First Name *"), QStringLiteral("Neema"));
         KeyboardTest::type(form, QStringLiteral("Surname *"), QStringLiteral("Laizer"));
         // The focus goes to a field other than those typed in, so the shortcut is shown to save
         // the whole form and not just the field that holds the cursor.
         shownControl<QLineEdit>(form, QStringLiteral("Middle Name"))->setFocus();
     },
     [](KeyboardTest&) {
         ASSERT_EQ(KeyboardTest::pupilsNamed(QStringLiteral("Neema")).size(), 1u);
         // No class was chosen in this case, so a new form is expected to start with the first
         // class.
         EXPECT_EQ(KeyboardTest::pupilsNamed(QStringLiteral("Neema")).front().class_name, QStringLiteral("Std 1"));
     },
     true},
    {"marks form", MainShell::kMarks,
     [](KeyboardTest& t) {
         t.marks()->enterMarks(TestSchool::pupil(*PupilStore::all().front().id));
         MarksForm* form = t.marks()->form();
         ASSERT_NE(form, nullptr);
         // The stored marks arrive after the form has opened, so typing waits for them.
         ASSERT_TRUE(spinUntil([form] { return form->marksLoaded(); }));
         KeyboardTest::type(form, QStringLiteral("Subject 1"), QStringLiteral("44"));
         shownControl<QLineEdit>(form, QStringLiteral("Subject 2"))->setFocus();
     },
     [](KeyboardTest& t) {
         // Subject 2 was left empty and adds nothing, so the total is the 44 typed for Subject 1.
         EXPECT_EQ(PupilStore::all().front().total, 44);
         EXPECT_EQ(Notice::current(t.m_shell.get()), QStringLiteral("Marks saved successfully"));
     },
     true},
    {"marks grid", MainShell::kMarks,
     [](KeyboardTest& t) {
         ASSERT_TRUE(t.marks()->showGrid(true));
         MarksGridView* view = t.marks()->grid()->view();
         // Written through the model, as no cell editor is needed to make the change. Row 0 is the
         // one pupil of the set-up, and with the other cell empty the total becomes 37.
         view->model()->setData(view->model()->index(0, 1), QStringLiteral("37"));
         view->setFocus();
     },
     [](KeyboardTest& t) {
         EXPECT_EQ(PupilStore::all().front().total, 37);
         EXPECT_EQ(Notice::current(t.m_shell.get()), QStringLiteral("Marks saved for 1 pupil"));
     },
     true},
    {"marks grid with a mark out of range", MainShell::kMarks,
     [](KeyboardTest& t) {
         ASSERT_TRUE(t.marks()->showGrid(true));
         MarksGridView* view = t.marks()->grid()->view();
         // The model takes 70 although the maximum is 50; the refusal is expected at the save,
         // which leaves the stored total at 0 and shows a notice.
         view->model()->setData(view->model()->index(0, 0), QStringLiteral("70"));
         view->setFocus();
     },
     [](KeyboardTest& t) {
         EXPECT_EQ(PupilStore::all().front().total, 0);
         EXPECT_TRUE(Notice::current(t.m_shell.get()).startsWith(QStringLiteral("Marks not saved")));
     },
     true},
    {"school profile", MainShell::kSetup,
     [](KeyboardTest& t) {
         KeyboardTest::type(t.m_shell.get(), QStringLiteral("School Name"), QStringLiteral("MWANGAZA PRIMARY SCHOOL"));
         shownControl<QLineEdit>(t.m_shell.get(), QStringLiteral("Phone"))->setFocus();
     },
     [](KeyboardTest& t) {
         EXPECT_EQ(ProfileStore::first()->school_name, QStringLiteral("MWANGAZA PRIMARY SCHOOL"));
         EXPECT_EQ(Notice::current(t.m_shell.get()), QStringLiteral("School profile saved"));
     },
     true},
    {"default remarks", MainShell::kSetup,
     [](KeyboardTest& t) {
         // Tabs are chosen by position, so a change in their order breaks these cases. Here the
         // cast below gives null if tab 6 is not the remarks tab, and the assertion stops the
         // preparation.
         qobject_cast<SettingsScreen*>(t.m_shell->currentScreen())->setCurrentTab(6);
         auto* tab =
             qobject_cast<RemarksTab*>(qobject_cast<SettingsScreen*>(t.m_shell->currentScreen())->currentContent());
         ASSERT_NE(tab, nullptr);
         tab->classTeacherField(0)->setText(QStringLiteral("Excellent work, keep it up."));
         tab->classTeacherField(0)->setFocus();
     },
     [](KeyboardTest& t) { EXPECT_EQ(Notice::current(t.m_shell.get()), QStringLiteral("Default remarks saved")); },
     true},
    {"backup e-mail settings", MainShell::kSetup,
     [](KeyboardTest& t) {
         qobject_cast<SettingsScreen*>(t.m_shell->currentScreen())->setCurrentTab(4);
         QApplication::processEvents();  // the new tab is shown once the events run
         KeyboardTest::type(t.m_shell.get(), QStringLiteral("Backup Email"), QStringLiteral("office@mwangaza.example"));
         shownControl<QLineEdit>(t.m_shell.get(), QStringLiteral("SMTP Server"))->setFocus();
     },
     [](KeyboardTest& t) {
         EXPECT_EQ(ProfileStore::first()->backup_email, QStringLiteral("office@mwangaza.example"));
         EXPECT_EQ(Notice::current(t.m_shell.get()), QStringLiteral("Email settings saved"));
     },
     true},
    {"pupil list", MainShell::kRegister, [](KeyboardTest& t) { t.registration()->listView()->setFocus(); },
     [](KeyboardTest& t) { EXPECT_EQ(t.registration()->form(), nullptr); }, false},
    {"marks list", MainShell::kMarks, [](KeyboardTest& t) { t.marks()->listView()->setFocus(); },
     [](KeyboardTest& t) { EXPECT_EQ(t.marks()->form(), nullptr); }, false},
    {"dashboard", MainShell::kDashboard, [](KeyboardTest&) {}, [](KeyboardTest&) {}, false},
    {"report", MainShell::kReport, [](KeyboardTest&) {}, [](KeyboardTest&) {}, false},
    {"classes tab", MainShell::kSetup,
     [](KeyboardTest& t) { qobject_cast<SettingsScreen*>(t.m_shell->currentScreen())->setCurrentTab(1); },
     [](KeyboardTest&) {}, false},
};

INSTANTIATE_TEST_SUITE_P(KeyboardTest, CtrlS, ::testing::ValuesIn(kCtrlSCases),
                         [](const ::testing::TestParamInfo<CtrlSCase>& info) {
                             // Test names may hold only letters, digits and underscores: "backup
                             // e-mail settings" becomes "backup_e_mail_settings". The cast to
                             // unsigned char is needed because isalnum is undefined for negative
                             // values.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Follows one pupil through two saves and a refusal: 41 in Subject 1 gives a total of 41, 51 in
// Subject 2 is refused and leaves 41, and 9 gives 41 + 9 = 50, so the first mark survives the
// second save.
TEST_F(KeyboardTest, EnterOnTheFocusedSaveMarksButtonSavesAndInAFieldToo)
{
    openShell(MainShell::kMarks);
    // A copy taken before any marks are saved. Its id stays good, but its total does not follow
    // the store, so each check below reads the pupil again.
    const StudentRecord pupil = TestSchool::pupil(*PupilStore::all().front().id);
    marks()->enterMarks(pupil);
    MarksForm* form = marks()->form();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(spinUntil([form] { return form->marksLoaded(); }));
    type(form, QStringLiteral("Subject 1"), QStringLiteral("41"));
    // Both "Save Marks" buttons, the title bar's first, take Enter when focused.
    const QList<QPushButton*> buttons = [form] {
        QList<QPushButton*> found;
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            if (button->accessibleName() == QStringLiteral("Save Marks"))
                found << button;
        }
        return found;
    }();
    ASSERT_EQ(buttons.size(), 2);
    keyTo(buttons.front(), Qt::Key_Return);
    // Waits for the list to finish loading as well as for the form to close, so that the next form
    // opens on a settled screen.
    ASSERT_TRUE(spinUntil([this] { return marks()->form() == nullptr && !marks()->isLoading(); }));
    EXPECT_EQ(TestSchool::pupil(*pupil.id).total, 41);

    // Enter in a mark field saves as the buttons do, after the same checks.
    marks()->enterMarks(TestSchool::pupil(*pupil.id));
    form = marks()->form();
    ASSERT_TRUE(spinUntil([form] { return form->marksLoaded(); }));
    type(form, QStringLiteral("Subject 2"), QStringLiteral("51"));
    keyTo(shownControl<QLineEdit>(form, QStringLiteral("Subject 2")), Qt::Key_Return);
    EXPECT_EQ(marks()->form(), form) << "a mark over the maximum is refused";
    EXPECT_EQ(TestSchool::pupil(*pupil.id).total, 41);
    type(form, QStringLiteral("Subject 2"), QStringLiteral("9"));
    keyTo(shownControl<QLineEdit>(form, QStringLiteral("Subject 2")), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([this] { return marks()->form() == nullptr && !marks()->isLoading(); }));
    EXPECT_EQ(TestSchool::pupil(*pupil.id).total, 50);
}

TEST_F(KeyboardTest, EnterInTheGridMovesDownAndNeverSavesWhileTheFocusedSaveAllSaves)
{
    // Added before the shell opens, so that the grid has two rows when it is first shown and Enter
    // has a row to move down to.
    m_school.addPupil(2, QStringLiteral("Baraka"), QStringLiteral("Ali"), QStringLiteral("Std 1"));
    openShell(MainShell::kMarks);
    ASSERT_TRUE(marks()->showGrid(true));
    MarksGridView* view = marks()->grid()->view();
    QAbstractItemModel* model = view->model();
    model->setData(model->index(0, 0), QStringLiteral("30"));
    // Fixes the starting cell, so the row goes from 0 to 1 with the first Enter and stays at 1
    // with the second.
    view->setCurrentIndex(model->index(0, 0));
    keyTo(view, Qt::Key_Return);
    EXPECT_EQ(view->currentIndex().row(), 1);
    // On the last row Enter stays there: nothing is saved by it.
    keyTo(view, Qt::Key_Return);
    EXPECT_EQ(view->currentIndex().row(), 1);
    // The 30 is in the grid's model but not in the store: the total is still 0 and the grid
    // reports unsaved changes until Save All is pressed.
    EXPECT_EQ(PupilStore::all().front().total, 0);
    EXPECT_TRUE(marks()->grid()->hasUnsavedChanges());

    keyTo(shownControl<QPushButton>(marks()->grid(), QStringLiteral("Save All")), Qt::Key_Return);
    EXPECT_EQ(PupilStore::all().front().total, 30);
    EXPECT_FALSE(marks()->grid()->hasUnsavedChanges());
}

}  // namespace
