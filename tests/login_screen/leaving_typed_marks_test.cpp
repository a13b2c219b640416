#include "screen_helpers.h"

#include "access/login_service.h"
#include "app/kalvo_app.h"
#include "app/main_shell.h"
#include "app/main_window.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "screens/marks/mark_field.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/marks/marks_form.h"
#include "screens/marks/marks_grid.h"
#include "screens/marks/marks_grid_view.h"
#include "temp_database.h"
#include "test_school.h"
#include "ui/message_box.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QAbstractButton>
#include <functional>
#include <gtest/gtest.h>

// Typed marks are never thrown away without a word: Back, another rail section or
// closing the window asks "Discard the marks you typed?" first when the form holds
// changes, and leaves at once when it does not.
namespace {

const QString kQuestion = QStringLiteral("Discard the marks you typed?");

class LeavingTypedMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(AppSettings::filePath());
        Clock::set(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        LoginService::saveLoginTimestamp();
        m_school.addClass(QStringLiteral("Standard VI"), {QStringLiteral("A")}, {50, 50});
        m_pupil = m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Bakari"), QStringLiteral("Standard VI"));
    }
    void TearDown() override
    {
        m_window.reset();
        QFile::remove(AppSettings::filePath());
    }

    // A new window, logged in, on the Marks section with the pupil's form open.
    void openMarksForm()
    {
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return m_window->root()->state() == KalvoApp::State::LoggedIn; }, kPatienceMs));
        shell()->select(2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !marksScreen()->isLoading(); }, kPatienceMs));
        marksScreen()->enterMarks(m_pupil);
        ASSERT_NE(form(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form()->marksLoaded(); }, kPatienceMs));
    }

    // The same, with the class's marks grid shown instead of a form.
    void openMarksGrid()
    {
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return m_window->root()->state() == KalvoApp::State::LoggedIn; }, kPatienceMs));
        shell()->select(2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !marksScreen()->isLoading(); }, kPatienceMs));
        QTest::mouseClick(findControl<QAbstractButton>(marksScreen(), QStringLiteral("Grid")), Qt::LeftButton);
        ASSERT_TRUE(marksScreen()->gridShown());
    }

    MainShell* shell() const { return qobject_cast<MainShell*>(m_window->root()->currentPage()); }
    MarksEntryScreen* marksScreen() const { return qobject_cast<MarksEntryScreen*>(shell()->currentScreen()); }
    MarksForm* form() const
    {
        MarksEntryScreen* screen = shell() ? marksScreen() : nullptr;
        return screen ? screen->form() : nullptr;
    }
    // Marks the last question, so a test can tell whether a new one was asked.
    static void forgetQuestions()
    {
        MessageBox::setNextAnswer(true);
        MessageBox::inform(nullptr, QStringLiteral("(none)"), QStringLiteral("(none)"));
    }

    TempDatabase m_database;
    TestSchool m_school;
    StudentRecord m_pupil;
    std::unique_ptr<MainWindow> m_window;
};

// The three ways out of a marks form; each says whether the form is gone afterwards.
struct WayOut {
    const char* name;
    std::function<void(LeavingTypedMarks&, MainWindow&, MainShell&)> leave;
};

const WayOut kWaysOut[] = {
    {"Back",
     [](LeavingTypedMarks&, MainWindow&, MainShell& shell) {
         QTest::mouseClick(findControl<QAbstractButton>(shell.currentScreen(), QStringLiteral("Back")), Qt::LeftButton);
     }},
    {"another section",
     [](LeavingTypedMarks&, MainWindow&, MainShell& shell) {
         QTest::mouseClick(findControl<QAbstractButton>(&shell, QStringLiteral("Report")), Qt::LeftButton);
     }},
    {"closing the window", [](LeavingTypedMarks&, MainWindow& window, MainShell&) { window.close(); }},
};

TEST_F(LeavingTypedMarks, NothingTypedLeavesAtOnce)
{
    for (const WayOut& way : kWaysOut) {
        SCOPED_TRACE(way.name);
        openMarksForm();
        forgetQuestions();
        way.leave(*this, *m_window, *shell());
        EXPECT_EQ(MessageBox::lastText(), QStringLiteral("(none)"));
        EXPECT_TRUE(form() == nullptr || !m_window->isVisible());
        m_window.reset();
    }
}

TEST_F(LeavingTypedMarks, TypedMarksAskFirstAndCancelKeepsThem)
{
    for (const WayOut& way : kWaysOut) {
        SCOPED_TRACE(way.name);
        openMarksForm();
        MarksForm* typed = form();
        typed->fields()[0]->setText(QStringLiteral("45"));
        forgetQuestions();
        MessageBox::setNextAnswer(false);  // "Cancel"
        way.leave(*this, *m_window, *shell());
        EXPECT_EQ(MessageBox::lastText(), kQuestion);
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_EQ(shell()->selectedSection(), 2);
        EXPECT_TRUE(findControl<QAbstractButton>(shell(), QStringLiteral("Marks"))->isChecked());
        ASSERT_EQ(form(), typed);
        EXPECT_EQ(typed->fields()[0]->text(), QStringLiteral("45"));

        MessageBox::setNextAnswer(true);  // "Discard"
        way.leave(*this, *m_window, *shell());
        EXPECT_TRUE(!m_window->isVisible() || form() == nullptr);
        EXPECT_TRUE(TestSchool::markRows(*m_pupil.id).empty());  // nothing was saved on the way out
        m_window.reset();
    }
}

TEST_F(LeavingTypedMarks, TheQuestionHasCancelAsItsDefault)
{
    openMarksForm();
    // A mark changed from what was stored counts as typed as well as a new one.
    form()->fields()[1]->setText(QStringLiteral("30"));
    QString text;
    QString defaultButton;
    whenModalOpens<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::mouseClick(findControl<QAbstractButton>(shell()->currentScreen(), QStringLiteral("Back")), Qt::LeftButton);
    EXPECT_EQ(text, kQuestion);
    EXPECT_EQ(defaultButton, QStringLiteral("Cancel"));
    ASSERT_NE(form(), nullptr);  // Escape is Cancel
    EXPECT_EQ(form()->fields()[1]->text(), QStringLiteral("30"));

    // Typing the stored text back leaves nothing to lose.
    form()->fields()[1]->setText(QString());
    forgetQuestions();
    QTest::mouseClick(findControl<QAbstractButton>(shell()->currentScreen(), QStringLiteral("Back")), Qt::LeftButton);
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("(none)"));
    EXPECT_EQ(form(), nullptr);
}

// The marks grid has no Back; another section and closing the window ask as a form does.
TEST_F(LeavingTypedMarks, MarksTypedIntoTheGridAskFirstToo)
{
    for (const WayOut& way : {kWaysOut[1], kWaysOut[2]}) {
        SCOPED_TRACE(way.name);
        openMarksGrid();
        forgetQuestions();
        way.leave(*this, *m_window, *shell());
        EXPECT_EQ(MessageBox::lastText(), QStringLiteral("(none)")) << "nothing typed, nothing asked";
        EXPECT_TRUE(!m_window->isVisible() || shell()->selectedSection() != 2);
        m_window.reset();

        openMarksGrid();
        MarksGrid* grid = marksScreen()->grid();
        grid->view()->model()->setData(grid->view()->model()->index(0, 0), QStringLiteral("45"));
        forgetQuestions();
        MessageBox::setNextAnswer(false);  // "Cancel"
        way.leave(*this, *m_window, *shell());
        EXPECT_EQ(MessageBox::lastText(), kQuestion);
        EXPECT_TRUE(m_window->isVisible());
        ASSERT_EQ(shell()->selectedSection(), 2);
        ASSERT_EQ(marksScreen()->grid(), grid);
        EXPECT_EQ(grid->view()->model()->index(0, 0).data().toString(), QStringLiteral("45"));

        MessageBox::setNextAnswer(true);  // "Discard"
        way.leave(*this, *m_window, *shell());
        EXPECT_TRUE(!m_window->isVisible() || shell()->selectedSection() != 2);
        EXPECT_TRUE(TestSchool::markRows(*m_pupil.id).empty());
        m_window.reset();
    }
}

}  // namespace
