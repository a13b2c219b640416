/*
 * Makes the database refuse writes or lose a table, then works the screens as a user would and
 * checks the notice, the typed text and the stored rows. Each test sets up its records, and loads
 * its first screen, while the database still works, and breaks it only afterwards, except where
 * the reading itself is to fail. expectRefusal() compares the whole notice and its colour; the
 * stores and row counts then show that nothing was changed.
 */
#include "screen_helpers.h"
#include "temp_database.h"
#include "test_school.h"

#include "access/login_service.h"
#include "models/school_profile.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/login/login_screen.h"
#include "screens/login/records_file_panel.h"
#include "screens/marks/mark_field.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/marks/marks_form.h"
#include "screens/pupils/registration_screen.h"
#include "screens/pupils/student_form.h"
#include "screens/report/report_screen.h"
#include "screens/setup/classes_tab.h"
#include "screens/setup/profile_tab.h"
#include "screens/setup/streams_tab.h"
#include "screens/setup/subjects_tab.h"
#include "store/profile_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "ui/dialog_runner.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Every screen that writes or reads the records, on a real database whose writes
// fail (the connection is made query-only, so SQLite itself refuses with "attempt to
// write a readonly database") or whose tables cannot be read: the user gets a red
// notice naming what failed and why, never a success, and the records stay as they were.
namespace {

// The second line expected in a notice after a refused write; it is the default reason of
// expectRefusal().
const QString kReadOnly = QStringLiteral("The records file is read-only");

// Looks from the widget's window, so a form inside a screen finds the notice of the window it
// stands in. Only direct children of the window count, and the danger colour must appear in the
// style sheet, which tells a failure from a success.
bool isRedNotice(QWidget* widget)
{
    auto* notice = widget->window()->findChild<QLabel*>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly);
    return notice && notice->isVisible() && notice->styleSheet().contains(Theme::danger().name());
}

void refuseWrites() { RecordsFile::connection().exec(QStringLiteral("PRAGMA query_only = 1")); }

int pupilCount() { return RecordsFile::connection().scalar(QStringLiteral("SELECT COUNT(*) FROM students")).toInt(); }

class FailureNotices : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_classId = m_school.addClass(QStringLiteral("Standard VI"), {QStringLiteral("A")}, {50, 50});
        m_pupil = m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Bakari"), QStringLiteral("Standard VI"));
    }

    // Shows the widget as its own window, so its notices have somewhere to stand.
    template <typename T>
    T* show(std::unique_ptr<T>& holder, T* widget)
    {
        // Destroys the widget held before, so a pointer returned by an earlier call with the same
        // holder is no longer valid.
        holder.reset(widget);
        widget->resize(1000, 700);
        widget->show();
        QApplication::processEvents();
        return widget;
    }

    // The notice must match exactly: what failed, a line break, then the reason.
    static void expectRefusal(QWidget* widget, const QString& whatFailed, const QString& reason = kReadOnly)
    {
        EXPECT_EQ(Notice::current(widget), whatFailed + QLatin1Char('\n') + reason);
        EXPECT_TRUE(isRedNotice(widget));
    }

    // Declared before the school, so the database is constructed first and destroyed last. Screens
    // live in locals of the test body and are gone before either.
    TempDatabase m_database;
    TestSchool m_school;
    qint64 m_classId = 0;
    StudentRecord m_pupil;
};

TEST_F(FailureNotices, TypedMarksThatCannotBeSavedStayOnTheFormWithTheReason)
{
    std::unique_ptr<MarksEntryScreen> holder;
    MarksEntryScreen* screen = show(holder, new MarksEntryScreen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, kPatienceMs));
    screen->enterMarks(m_pupil);
    MarksForm* form = screen->form();
    ASSERT_NE(form, nullptr);
    // The form is filled only after its stored marks have arrived, so that loading cannot come
    // after the typing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->marksLoaded(); }, kPatienceMs));
    form->fields()[0]->setText(QStringLiteral("45"));
    form->fields()[1]->setText(QStringLiteral("38.5"));

    refuseWrites();
    press(form, QStringLiteral("Save Marks"));
    expectRefusal(form, QStringLiteral("Marks not saved"));
    EXPECT_EQ(screen->form(), form);  // still open, as typed
    EXPECT_EQ(form->fields()[0]->text(), QStringLiteral("45"));
    // No row at all may remain, not even for the first of the two subjects.
    EXPECT_TRUE(TestSchool::markRows(*m_pupil.id).empty());
    EXPECT_EQ(TestSchool::pupil(*m_pupil.id).total, 0.0);

    // Once the file takes writes again the same form saves, and only then says so.
    RecordsFile::connection().exec(QStringLiteral("PRAGMA query_only = 0"));
    // Nothing is typed again: the total of 45 + 38.5 = 83.5 shows that the refused save kept both
    // values.
    press(form, QStringLiteral("Save Marks"));
    EXPECT_EQ(Notice::current(screen), QStringLiteral("Marks saved successfully"));
    EXPECT_EQ(TestSchool::pupil(*m_pupil.id).total, 83.5);
}

TEST_F(FailureNotices, RegisteringEditingAndDeletingPupilsSayWhyTheyFailed)
{
    std::unique_ptr<RegistrationScreen> holder;
    RegistrationScreen* screen = show(holder, new RegistrationScreen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, kPatienceMs));
    refuseWrites();

    screen->openForm(std::nullopt);
    ASSERT_NE(screen->form(), nullptr);
    findControl<QLineEdit>(screen->form(), QStringLiteral("First Name *"))->setText(QStringLiteral("Baraka"));
    findControl<QLineEdit>(screen->form(), QStringLiteral("Surname *"))->setText(QStringLiteral("Moshi"));
    press(screen->form(), QStringLiteral("Register Pupil"));
    expectRefusal(screen, QStringLiteral("The pupil was not registered"));
    EXPECT_NE(screen->form(), nullptr);  // the form stays open with what was typed
    EXPECT_EQ(findControl<QLineEdit>(screen->form(), QStringLiteral("First Name *"))->text(), QStringLiteral("Baraka"));
    EXPECT_EQ(pupilCount(), 1);

    // Editing is tested on a form in its own window, so its notice is looked for there and not on
    // the screen.
    StudentForm edit(m_pupil, StructureStore::classes());
    edit.resize(600, 500);
    edit.show();
    findControl<QLineEdit>(&edit, QStringLiteral("Surname *"))->setText(QStringLiteral("Bakari-Juma"));
    edit.save();
    expectRefusal(&edit, QStringLiteral("The changes were not saved"));
    // Read back from the database, since m_pupil is only the copy made in SetUp().
    EXPECT_EQ(TestSchool::pupil(*m_pupil.id).surname, QStringLiteral("Bakari"));

    // The answer is set beforehand because deleteStudent() asks before it deletes; without a yes
    // the refused write would not be reached.
    MessageBox::setNextAnswer(true);
    screen->deleteStudent(m_pupil);
    expectRefusal(screen, QStringLiteral("The pupil was not deleted"));
    EXPECT_EQ(pupilCount(), 1);
}

TEST_F(FailureNotices, TheProfileAndTheStructureTabsSayWhyTheyFailed)
{
    std::unique_ptr<ProfileTab> profileHolder;
    ProfileTab* profile = show(profileHolder, new ProfileTab);
    // Taken from the store before anything is typed, for comparison after the refused save.
    const QString before = ProfileStore::first()->school_name;
    findControl<QLineEdit>(profile, QStringLiteral("School Name"))->setText(QStringLiteral("Mwenge Primary"));
    refuseWrites();
    press(profile, QStringLiteral("Save All"));
    expectRefusal(profile, QStringLiteral("The school profile was not saved"));
    EXPECT_EQ(findControl<QLineEdit>(profile, QStringLiteral("School Name"))->text(), QStringLiteral("Mwenge Primary"));
    EXPECT_EQ(ProfileStore::first()->school_name, before);

    MessageBox::setNextAnswer(true);
    profile->clearAllData();
    expectRefusal(profile, QStringLiteral("The pupil data was not cleared"));
    EXPECT_EQ(pupilCount(), 1);

    // Each tab's add goes through its dialog, filled in as a user would.
    struct TabCase {
        const char* name;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> add;
        QString field;
        QString whatFailed;
    };
    // Lives outside the loop, so each tab is replaced by the next one and the last stays until the
    // test ends.
    std::unique_ptr<QWidget> tab;
    const TabCase cases[] = {
        {"classes", [] { return new ClassesTab; }, [](QWidget* w) { static_cast<ClassesTab*>(w)->add(); },
         QStringLiteral("Class Name"), QStringLiteral("The class was not added")},
        {"streams", [] { return new StreamsTab; }, [](QWidget* w) { static_cast<StreamsTab*>(w)->add(); },
         QStringLiteral("Stream Name"), QStringLiteral("The stream was not added")},
        {"subjects", [] { return new SubjectsTab; }, [](QWidget* w) { static_cast<SubjectsTab*>(w)->add(); },
         QStringLiteral("Subject Name"), QStringLiteral("The subject was not added")},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* widget = show(tab, c.open());
        const QString field = c.field;
        DialogRunner::setNextDriver([field](QDialog& dialog) {
            findControl<QLineEdit>(&dialog, field)->setText(QStringLiteral("Zeta"));
            dialog.accept();
        });
        c.add(widget);
        expectRefusal(widget, c.whatFailed);
    }
    // The counts are those SetUp() made: one class, one stream, two subjects, and no "Zeta" among
    // them.
    EXPECT_EQ(StructureStore::classes().size(), 1u);
    EXPECT_EQ(StructureStore::streams(m_classId).size(), 1u);
    EXPECT_EQ(StructureStore::subjects(m_classId).size(), 2u);
}

TEST_F(FailureNotices, ScreensThatCannotReadTheRecordsSaySo)
{
    // A records file missing a table, as a damaged or foreign copy would be.
    RecordsFile::connection().exec(QStringLiteral("DROP TABLE student_marks"));
    const QString reason =
        QStringLiteral("The records file reported a problem (prepare failed: no such table: student_marks)");

    std::unique_ptr<ReportScreen> report;
    ReportScreen* screen = show(report, new ReportScreen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, kPatienceMs));
    expectRefusal(screen, QStringLiteral("The results could not be read"), reason);

    std::unique_ptr<MarksEntryScreen> marksHolder;
    MarksEntryScreen* marks = show(marksHolder, new MarksEntryScreen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !marks->isLoading(); }, kPatienceMs));
    marks->enterMarks(m_pupil);
    ASSERT_NE(marks->form(), nullptr);
    // Waits for the notice and not for marksLoaded(), as this reading is meant to fail.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Notice::current(marks).isEmpty(); }, kPatienceMs));
    expectRefusal(marks->form(), QStringLiteral("The stored marks could not be read"), reason);
    // With the stored marks unknown, saving is closed off, so an empty form cannot replace them.
    EXPECT_FALSE(findControl<QPushButton>(marks->form(), QStringLiteral("Save Marks"))->isEnabled());

    // Dropped last because the steps above still need the pupil. Two tables are now missing, so
    // only the first line of the notice is compared, whichever table the reason names.
    RecordsFile::connection().exec(QStringLiteral("DROP TABLE students"));
    std::unique_ptr<DashboardScreen> dashboard;
    DashboardScreen* figures = show(dashboard, new DashboardScreen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Notice::current(figures).isEmpty(); }, kPatienceMs));
    EXPECT_TRUE(Notice::current(figures).startsWith(QStringLiteral("The figures could not be read\n")));
    EXPECT_TRUE(isRedNotice(figures));
}

TEST_F(FailureNotices, ALoginThatCannotBeStoredSaysWhyAndStaysOnTheLoginScreen)
{
    // Storing the password is itself a write, so it comes before refuseWrites(). The same password
    // is typed below, which leaves the refused write as the reason for staying out.
    LoginService::updateAppPassword(QStringLiteral("kalvo-pass"));
    // Captured by reference in the screen's callback; declared before the holder, it outlives the
    // screen.
    int logins = 0;
    std::unique_ptr<LoginScreen> holder;
    LoginScreen* screen = show(holder, new LoginScreen([&] { ++logins; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, kPatienceMs));
    refuseWrites();
    findControl<QLineEdit>(screen, QStringLiteral("App Password"))->setText(QStringLiteral("kalvo-pass"));
    press(screen, QStringLiteral("Login"));
    // The write that records the login is refused: the screen explains the records
    // file in place, with its reason, and nobody is let in.
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(screen->showsFileProblem());
    QStringList shown;
    for (const QLabel* label : screen->fileProblemPanel()->findChildren<QLabel*>()) {
        // Hidden labels are left out, so only text the user can see counts.
        if (label->isVisible())
            shown << label->text();
    }
    // The list must hold this sentence as a whole label, while "read-only" may stand anywhere in
    // the joined text.
    EXPECT_TRUE(shown.contains(QStringLiteral("The records file cannot be written."))) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.join('\n').contains(QStringLiteral("read-only"))) << shown.join('|').toStdString();
}

}  // namespace
