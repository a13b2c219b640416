#include "app/main_shell.h"
#include "calendar/calendar_service.h"
#include "qstring_printer.h"
#include "screen_helpers.h"
#include "screens/setup/settings_screen.h"
#include "screens/shared/close_exam_dialog.h"
#include "screens/year/term_card.h"
#include "screens/year/year_tab.h"
#include "store/structure_store.h"
#include "temp_database.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A calendar as one line per term and exam, so that a difference reads as one.
QString describe(const SchoolCalendar& calendar)
{
    QStringList lines;
    const auto weight = [](const std::optional<double>& w) { return w ? QString::number(*w) : QStringLiteral("-"); };
    for (const CalendarTerm& term : calendar.terms) {
        lines << QStringLiteral("%1 '%2' w=%3 %4..%5")
                     .arg(term.term)
                     .arg(term.name, weight(term.weight), term.closing_date, term.opening_date);
        for (const PlannedExam& exam : term.exams)
            lines << QStringLiteral("  '%1' '%2' w=%3%4")
                         .arg(exam.title, exam.short_title, weight(exam.weight),
                              exam.year_result ? QStringLiteral(" year") : QString());
    }
    return lines.join(QLatin1Char('\n'));
}

// A calendar of the school's own: three terms with dates, weights and the year's
// result from the terms.
SchoolCalendar ownCalendar()
{
    SchoolCalendar calendar;
    calendar.terms.push_back({1,
                              QStringLiteral("First Term"),
                              QStringLiteral("2026-04-03"),
                              QStringLiteral("2026-04-20"),
                              25.0,
                              {{QStringLiteral("OPENER"), QStringLiteral("Opener"), 1.0, false},
                               {QStringLiteral("END TERM"), QStringLiteral("End"), 2.0, false}}});
    calendar.terms.push_back({2,
                              QStringLiteral("Second Term"),
                              QStringLiteral("2026-08-07"),
                              {},
                              25.0,
                              {{QStringLiteral("MIDTERM"), QStringLiteral("Mid"), std::nullopt, false}}});
    calendar.terms.push_back({3,
                              QStringLiteral("Third Term"),
                              {},
                              {},
                              50.0,
                              {{QStringLiteral("FINAL"), QStringLiteral("Final"), 12.5, false}}});
    return calendar;
}

class YearTabTest : public ::testing::Test {
protected:
    void SetUp() override { MessageBox::setNextAnswer(false); }

    // Shows the tab as the active window, so that focus moves as the user sees it.
    static void showActive(QWidget* tab)
    {
        tab->show();
        QApplication::setActiveWindow(tab);
        ASSERT_TRUE(QTest::qWaitForWindowActive(tab, kPatienceMs));
    }

    static void type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        field->insert(text);  // as typed: textEdited is emitted
    }

    TempDatabase m_temp;
};

// The tab, as the window's Setup shows it, holds the calendar the records keep, field
// by field.
TEST_F(YearTabTest, ShowsTheRecordsCalendar)
{
    CalendarService::save(ownCalendar());
    MainShell shell([] {});
    shell.resize(1366, 768);
    shell.select(MainShell::kSetup);
    auto* setup = qobject_cast<SettingsScreen*>(shell.currentScreen());
    ASSERT_NE(setup, nullptr);
    setup->setCurrentTab(SettingsScreen::kYear);
    auto* shown = qobject_cast<YearTab*>(setup->currentContent());
    ASSERT_NE(shown, nullptr);
    YearTab& tab = *shown;
    shell.show();
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty()) {
        QApplication::processEvents();
        shell.grab().save(folder + QStringLiteral("/year-tab.png"));
    }
    ASSERT_EQ(tab.cards().size(), size_t(3));
    TermCard* first = tab.cards()[0];
    EXPECT_EQ(first->nameField()->text(), QStringLiteral("First Term"));
    EXPECT_EQ(first->weightField()->text(), QStringLiteral("25"));
    EXPECT_EQ(first->closingField()->text(), QStringLiteral("03/04/2026"));
    EXPECT_EQ(first->openingField()->text(), QStringLiteral("20/04/2026"));
    ASSERT_EQ(first->examCount(), size_t(2));
    EXPECT_EQ(first->titleField(1)->text(), QStringLiteral("END TERM"));
    EXPECT_EQ(first->shortTitleField(1)->text(), QStringLiteral("End"));
    EXPECT_EQ(first->examWeightField(1)->text(), QStringLiteral("2"));
    EXPECT_EQ(tab.cards()[1]->openingField()->text(), QString());
    EXPECT_EQ(tab.cards()[1]->examWeightField(0)->text(), QString());
    EXPECT_EQ(tab.cards()[2]->examWeightField(0)->text(), QStringLiteral("12.5"));
    EXPECT_FALSE(tab.cards()[2]->yearResultBox(0)->isChecked());
    EXPECT_EQ(describe(tab.edited()), describe(CalendarService::calendar()));
    EXPECT_FALSE(tab.hasUnsavedChanges());
    EXPECT_FALSE(findControl<QPushButton>(&tab, QStringLiteral("Undo Changes"))->isEnabled());
    EXPECT_FALSE(findControl<QPushButton>(&tab, QStringLiteral("Add Term"))->isEnabled());  // three already
}

// Each starting calendar fills the form and keeps nothing until "Save Year"; saved, it
// is the records' calendar.
TEST_F(YearTabTest, StartingCalendarsFillTheFormAndAreKeptOnlyWhenSaved)
{
    const struct {
        const char* button;
        SchoolCalendar calendar;
    } cases[] = {{"Tanzanian two-term year", SchoolCalendar::tanzanianYear()},
                 {"Kenyan three-term year", SchoolCalendar::kenyanYear()}};
    CalendarService::save(ownCalendar());
    for (const auto& one : cases) {
        SCOPED_TRACE(one.button);
        YearTab tab;
        press(&tab, QString::fromLatin1(one.button));
        EXPECT_EQ(describe(tab.edited()), describe(one.calendar));
        EXPECT_TRUE(tab.hasUnsavedChanges());
        EXPECT_TRUE(findControl<QPushButton>(&tab, QStringLiteral("Undo Changes"))->isEnabled());
        EXPECT_EQ(describe(CalendarService::calendar()), describe(ownCalendar()));
        press(&tab, QStringLiteral("Save Year"));
        EXPECT_EQ(tab.message(), QString());
        EXPECT_EQ(describe(CalendarService::calendar()), describe(one.calendar));
        EXPECT_FALSE(tab.hasUnsavedChanges());
        CalendarService::save(ownCalendar());
    }
}

// Terms and exams are added, moved, removed and edited; Enter in a field saves the
// whole calendar, which a new tab shows again, and the exam Close Exam offers next
// follows it.
TEST_F(YearTabTest, EditsAreSavedByEnterAndReadBack)
{
    CalendarService::save(SchoolCalendar::tanzanianYear());
    YearTab tab;
    showActive(&tab);
    press(&tab, QStringLiteral("Add Term"));
    ASSERT_EQ(tab.cards().size(), size_t(3));
    EXPECT_EQ(tab.cards()[2]->nameField()->text(), QStringLiteral("Term 3"));
    EXPECT_FALSE(findControl<QPushButton>(&tab, QStringLiteral("Add Term"))->isEnabled());
    type(tab.cards()[2]->titleField(0), QStringLiteral("Final examination"));
    type(tab.cards()[2]->shortTitleField(0), QStringLiteral("Final"));
    type(tab.cards()[2]->weightField(), QStringLiteral("2"));
    type(tab.cards()[2]->closingField(), QStringLiteral("4/12/2026"));

    // Term 1 gets a third exam, moved up to be its first.
    press(tab.cards()[0], QStringLiteral("Add Exam"));
    TermCard* first = tab.cards()[0];
    ASSERT_EQ(first->examCount(), size_t(3));
    EXPECT_EQ(QApplication::focusWidget(), first->titleField(2));
    type(first->titleField(2), QStringLiteral("OPENER"));
    type(first->examWeightField(2), QStringLiteral("12,5"));
    for (int i = 0; i < 2; ++i) {
        QList<QPushButton*> ups;
        for (QPushButton* button : tab.cards()[0]->findChildren<QPushButton*>())
            if (button->accessibleName() == QStringLiteral("Move Exam Up") && button->isEnabled() &&
                button->accessibleDescription() == QStringLiteral("Term 1, exam %1").arg(3 - i))
                ups << button;
        ASSERT_EQ(ups.size(), 1);
        ups.front()->click();
    }
    EXPECT_EQ(tab.cards()[0]->titleField(0)->text(), QStringLiteral("OPENER"));
    // Term 2's midterm goes; the year's result moves to the new last term's exam.
    press(tab.cards()[1], QStringLiteral("Remove Exam"));
    ASSERT_EQ(tab.cards()[1]->examCount(), size_t(1));
    EXPECT_EQ(tab.cards()[1]->titleField(0)->text(), QStringLiteral("ANNUAL EXAMINATION"));
    EXPECT_TRUE(tab.cards()[1]->yearResultBox(0)->isChecked());
    tab.cards()[2]->yearResultBox(0)->click();
    EXPECT_FALSE(tab.cards()[1]->yearResultBox(0)->isChecked());  // one exam at most
    type(tab.cards()[1]->nameField(), QStringLiteral("Long Term"));
    EXPECT_TRUE(tab.hasUnsavedChanges());

    QLineEdit* field = tab.cards()[1]->nameField();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(tab.message(), QString());
    EXPECT_FALSE(tab.hasUnsavedChanges());
    const QString expected = QStringLiteral("1 'Term 1' w=- ..\n"
                                            "  'OPENER' 'Opener' w=12.5\n"
                                            "  'MIDTERM EXAMINATION' 'Midterm' w=40\n"
                                            "  'TERMINAL EXAMINATION' 'Terminal' w=60\n"
                                            "2 'Long Term' w=- ..\n"
                                            "  'ANNUAL EXAMINATION' 'Annual' w=60\n"
                                            "3 'Term 3' w=2 2026-12-04..\n"
                                            "  'Final examination' 'Final' w=- year");
    EXPECT_EQ(describe(CalendarService::calendar()), expected);
    YearTab again;
    EXPECT_EQ(describe(again.edited()), expected);

    // Close Exam offers what the saved calendar plans after the exam being marked.
    const struct {
        const char* title;
        qint64 term;
        const char* offered;
        int offeredTerm;
    } marked[] = {{"OPENER", 1, "MIDTERM EXAMINATION", 1}, {"ANNUAL EXAMINATION", 2, "Final examination", 3}};
    for (const auto& one : marked) {
        SchoolClass schoolClass = StructureStore::classes().front();
        schoolClass.exam_title = QLatin1String(one.title);
        schoolClass.exam_year = QStringLiteral("2026");
        schoolClass.exam_term = one.term;
        StructureStore::updateClass(schoolClass);
        CloseExamDialog dialog(StructureStore::classes(), 0);
        EXPECT_EQ(findControl<QLineEdit>(&dialog, QStringLiteral("Next Exam Title"))->text(),
                  QLatin1String(one.offered));
        EXPECT_EQ(findControl<QComboBox>(&dialog, QStringLiteral("Next Exam Term"))->currentIndex(), one.offeredTerm);
    }
}

// Every refusal is said on the message line, the field at fault is focused where there
// is one, the form keeps what was typed and the records keep their calendar.
TEST_F(YearTabTest, RefusalsAreShownAndNothingIsSaved)
{
    struct Case {
        const char* name;
        std::function<QLineEdit*(YearTab&)> edit;  // the field at fault, or nullptr
        QString message;
    };
    const std::vector<Case> cases = {
        {"weight not a number",
         [](YearTab& tab) {
             type(tab.cards()[0]->examWeightField(1), QStringLiteral("sixty"));
             return tab.cards()[0]->examWeightField(1);
         },
         QStringLiteral("The weight of \"END TERM\" in First Term must be a number, such as 40; leave it empty for "
                        "equal exams.")},
        {"term weight not a number",
         [](YearTab& tab) {
             type(tab.cards()[2]->weightField(), QStringLiteral("half"));
             return tab.cards()[2]->weightField();
         },
         QStringLiteral(
             "The weight of Third Term in the year must be a number, such as 50; leave it empty for equal terms.")},
        {"no such day",
         [](YearTab& tab) {
             type(tab.cards()[1]->openingField(), QStringLiteral("31/04/2026"));
             return tab.cards()[1]->openingField();
         },
         QStringLiteral("Second Term: Write the opening date as day/month/year, for example 03/04/2026; \"31/04/2026\" "
                        "is not a date.")},
        {"term without a name",
         [](YearTab& tab) {
             type(tab.cards()[1]->nameField(), QStringLiteral("  "));
             return nullptr;
         },
         QStringLiteral("Term 2 has no name: give each term a name, such as \"Term 2\".")},
        {"exam twice in a term",
         [](YearTab& tab) {
             type(tab.cards()[0]->titleField(1), QStringLiteral(" opener "));
             return nullptr;
         },
         QStringLiteral("First Term plans \"opener\" twice: each exam of a term needs a title of its own.")},
        {"short title too long",
         [](YearTab& tab) {
             type(tab.cards()[1]->shortTitleField(0), QStringLiteral("Middle of term"));
             return nullptr;
         },
         QStringLiteral("The short title \"Middle of term\" of \"MIDTERM\" is longer than 12 characters: charts "
                        "print it under their points.")},
        {"every weight 0",
         [](YearTab& tab) {
             type(tab.cards()[0]->examWeightField(0), QStringLiteral("0"));
             type(tab.cards()[0]->examWeightField(1), QStringLiteral("0"));
             return nullptr;
         },
         QStringLiteral("Every weight of the exams of First Term is 0: at least one must be above 0.")},
        {"too many decimals",
         [](YearTab& tab) {
             type(tab.cards()[2]->examWeightField(0), QStringLiteral("12.55"));
             return nullptr;
         },
         QStringLiteral("The weight of \"FINAL\" in Third Term may have at most one decimal place.")},
        {"opens before it closes",
         [](YearTab& tab) {
             type(tab.cards()[0]->openingField(), QStringLiteral("01/04/2026"));
             return nullptr;
         },
         QString()},  // the order's sentence is ExamDates's: checked by its start below
        {"exam without a title",
         [](YearTab& tab) {
             press(tab.cards()[1], QStringLiteral("Add Exam"));
             return nullptr;
         },
         QStringLiteral("An exam of Second Term has no title: give each exam the title its documents print.")},
    };
    CalendarService::save(ownCalendar());
    const QString kept = describe(CalendarService::calendar());
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        YearTab tab;
        showActive(&tab);
        QLineEdit* atFault = one.edit(tab);
        const QString typed = describe(tab.edited());
        EXPECT_FALSE(tab.save());
        if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty()) {
            QApplication::processEvents();
            tab.grab().save(folder + QStringLiteral("/year-tab-refused-%1.png").arg(&one - cases.data()));
        }
        if (one.message.isEmpty()) {
            EXPECT_TRUE(tab.message().startsWith(QStringLiteral("First Term: The next term cannot open before")))
                << tab.message().toStdString();
        } else {
            EXPECT_EQ(tab.message(), one.message);
        }
        EXPECT_TRUE(shownControl<QLabel>(&tab, tab.message()) != nullptr);
        if (atFault) {
            EXPECT_EQ(QApplication::focusWidget(), atFault);
        }
        EXPECT_EQ(describe(tab.edited()), typed);
        EXPECT_TRUE(tab.hasUnsavedChanges());
        EXPECT_EQ(describe(CalendarService::calendar()), kept);
    }
}

// Leaving the tab, or Setup, with edits not saved asks first: "Cancel" keeps the tab and
// its edits, agreeing drops them. Without edits nothing is asked. "Undo Changes" puts the
// kept calendar back.
TEST_F(YearTabTest, AsksBeforeEditsNotSavedAreLost)
{
    SettingsScreen screen({}, [](QWidget* parent) { return new YearTab(parent); });
    screen.setCurrentTab(SettingsScreen::kYear);
    auto* tab = qobject_cast<YearTab*>(screen.currentContent());
    ASSERT_NE(tab, nullptr);
    MessageBox::setNextAnswer(false);  // would keep the tab, were anything asked
    EXPECT_TRUE(screen.mayLeave());

    type(tab->cards()[0]->nameField(), QStringLiteral("Opening Term"));
    EXPECT_TRUE(findControl<QLabel>(tab, QStringLiteral("Changes not saved")) != nullptr);
    screen.setCurrentTab(SettingsScreen::kClasses);
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Unsaved Changes"));
    EXPECT_EQ(screen.currentTab(), int(SettingsScreen::kYear));
    EXPECT_EQ(screen.currentContent(), tab);
    EXPECT_EQ(tab->cards()[0]->nameField()->text(), QStringLiteral("Opening Term"));
    MessageBox::setNextAnswer(false);
    EXPECT_FALSE(screen.mayLeave());

    press(tab, QStringLiteral("Undo Changes"));
    EXPECT_EQ(tab->cards()[0]->nameField()->text(), QStringLiteral("Term 1"));
    EXPECT_FALSE(tab->hasUnsavedChanges());

    type(tab->cards()[0]->nameField(), QStringLiteral("Opening Term"));
    MessageBox::setNextAnswer(true);
    screen.setCurrentTab(SettingsScreen::kClasses);
    EXPECT_EQ(screen.currentTab(), int(SettingsScreen::kClasses));
    EXPECT_EQ(describe(CalendarService::calendar()), describe(SchoolCalendar::kenyanYear()));

    // Ctrl+S saves the Year tab in view, as its button does.
    screen.setCurrentTab(SettingsScreen::kYear);
    tab = qobject_cast<YearTab*>(screen.currentContent());
    ASSERT_NE(tab, nullptr);
    type(tab->cards()[2]->nameField(), QStringLiteral("Last Term"));
    EXPECT_TRUE(screen.saveInView());
    EXPECT_EQ(CalendarService::calendar().terms[2].name, QStringLiteral("Last Term"));
    MessageBox::setNextAnswer(false);
    EXPECT_TRUE(screen.mayLeave());
}

// The window asks too: choosing another section or logging out with the Year tab's
// changes not saved asks first, and "Cancel" keeps Setup on the tab with its changes.
TEST_F(YearTabTest, TheWindowAsksBeforeLeavingSetupWithChangesNotSaved)
{
    MainShell shell([] {});
    shell.select(MainShell::kSetup);
    auto* setup = qobject_cast<SettingsScreen*>(shell.currentScreen());
    ASSERT_NE(setup, nullptr);
    setup->setCurrentTab(SettingsScreen::kYear);
    auto* tab = qobject_cast<YearTab*>(setup->currentContent());
    ASSERT_NE(tab, nullptr);
    type(tab->cards()[1]->examWeightField(0), QStringLiteral("30"));

    MessageBox::setNextAnswer(false);
    shell.select(MainShell::kDashboard);
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Unsaved Changes"));
    EXPECT_EQ(shell.selectedSection(), int(MainShell::kSetup));
    EXPECT_EQ(setup->currentContent(), tab);
    EXPECT_EQ(tab->cards()[1]->examWeightField(0)->text(), QStringLiteral("30"));
    MessageBox::setNextAnswer(false);
    EXPECT_FALSE(shell.mayLeaveScreen());  // logging out or closing the window

    MessageBox::setNextAnswer(true);
    shell.select(MainShell::kDashboard);
    EXPECT_EQ(shell.selectedSection(), int(MainShell::kDashboard));
    EXPECT_EQ(describe(CalendarService::calendar()), describe(SchoolCalendar::kenyanYear()));
}

// The Tab key goes through a term as it reads: its fields, its buttons, then each exam's
// row from left to right, then "Add Exam" and on to the next term. Buttons that cannot
// be used are passed over.
TEST_F(YearTabTest, TabGoesThroughATermAsItReads)
{
    CalendarService::save(ownCalendar());
    YearTab tab;
    tab.resize(1366 - 220, 768 - 150);
    showActive(&tab);
    tab.cards()[0]->nameField()->setFocus();
    QStringList order;
    for (int i = 0; i < 19; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        order << focused->accessibleName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(order.join(QStringLiteral(", ")),
              QStringLiteral("Term Name, Weight in the Year, Term Closes, Next Term Opens, Move Term Down, "
                             "Remove Term, Exam Title, Short Title, Weight in the Term, Year's Result, "
                             "Move Exam Down, Remove Exam, Exam Title, Short Title, Weight in the Term, "
                             "Year's Result, Move Exam Up, Remove Exam, Add Exam"));
    EXPECT_EQ(QApplication::focusWidget(), tab.cards()[1]->nameField());

    // Cards made afresh keep the order: after the last one's "Add Exam" comes "Add Term".
    press(&tab, QStringLiteral("Tanzanian two-term year"));
    tab.cards().back()->addExamButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), findControl<QPushButton>(&tab, QStringLiteral("Add Term")));
}

}  // namespace
