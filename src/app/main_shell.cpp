/*
 * Builds a fixed frame once and then swaps one screen at a time in and out of it. The constructor
 * makes the labels, the rail and the screen slot first, because loadDays and select write straight
 * into them. Rail clicks, the first display and the dashboard's links all go through select, which
 * asks mayLeaveScreen, updates the rail and title, drops the old screen and has makeScreen build
 * the next. Saving and guarding cast the current screen to an interface, so a screen takes part by
 * implementing it.
 */
#include "app/main_shell.h"

#include "access/login_service.h"
#include "app/about_dialog.h"
#include "app/help_dialog.h"
#include "school/school_structure.h"
#include "screens/analysis/analysis_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/login/change_password_dialog.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/pupils/registration_screen.h"
#include "screens/report/report_screen.h"
#include "screens/setup/settings_screen.h"
#include "screens/shared/close_exam_dialog.h"
#include "screens/year/promotion_tab.h"
#include "screens/year/year_tab.h"
#include "store/failure_text.h"
#include "ui/asks_before_leaving.h"
#include "ui/dialog_runner.h"
#include "ui/line_icon.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/records_changes.h"
#include "ui/saves_in_view.h"
#include "ui/theme.h"
#include "ui/widgets/rail_button.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {

struct Section {
    const char* label;
    LineIcon::Shape icon;
    const char* title;  // '' for none
};

// Rows are looked up by MainShell::Section value, so their order must follow that enum: Marks is
// row 2 because kMarks is 2. A section added to the enum without a row here would get null
// pointers, and select reads the first character of the title. The texts are only marked for
// translation; tr() translates them at the time of use, in the same "MainShell" context.
constexpr Section kSections[MainShell::kSectionCount] = {
    {QT_TRANSLATE_NOOP("MainShell", "Dashboard"), LineIcon::Shape::Dashboard, ""},
    {QT_TRANSLATE_NOOP("MainShell", "Register"), LineIcon::Shape::PersonAdd,
     QT_TRANSLATE_NOOP("MainShell", "Pupil Registration")},
    {QT_TRANSLATE_NOOP("MainShell", "Marks"), LineIcon::Shape::NoteEdit, QT_TRANSLATE_NOOP("MainShell", "Marks Entry")},
    {QT_TRANSLATE_NOOP("MainShell", "Report"), LineIcon::Shape::Printer, QT_TRANSLATE_NOOP("MainShell", "Exam Report")},
    {QT_TRANSLATE_NOOP("MainShell", "Analysis"), LineIcon::Shape::BarChart,
     QT_TRANSLATE_NOOP("MainShell", "Exam Analysis")},
    {QT_TRANSLATE_NOOP("MainShell", "Setup"), LineIcon::Shape::Gear, QT_TRANSLATE_NOOP("MainShell", "System Setup")},
};

// The line is made without a parent. It gets one, and with it an owner, when the layout holding it
// is added to the shell's own layout.
QFrame* divider(QFrame::Shape shape)
{
    auto* line = new QFrame;
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    Theme::apply(line, Theme::Style::Divider);
    return line;
}

}  // namespace

MainShell::MainShell(std::function<void()> onLogout, QWidget* parent) : QWidget(parent), m_onLogout(std::move(onLogout))
{
    // Before any section: every screen made below finds the window's announcements.
    new RecordsChanges(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_titleBar = new QLabel(this);
    m_titleBar->setMinimumHeight(52);
    Theme::apply(m_titleBar, Theme::Style::WindowTitle);

    // The title bar heads the content column only: the rail keeps its place on every
    // section, whether the section has a title or not, so a click lands where it aims.
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(buildRail());
    body->addWidget(divider(QFrame::VLine));

    auto* content = new QVBoxLayout;
    content->setSpacing(0);
    content->addWidget(m_titleBar);
    m_screenSlot = new QVBoxLayout;
    m_screenSlot->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the spare height to the screen, so the title bar and footer keep to the
    // height they need.
    content->addLayout(m_screenSlot, 1);
    content->addWidget(divider(QFrame::HLine));
    content->addWidget(buildFooter());
    body->addLayout(content, 1);
    layout->addLayout(body, 1);

    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &MainShell::saveInView);

    // Both calls need the widgets built above: loadDays fills the footer's labels, and select uses
    // the rail, the title bar and the slot.
    loadDays();
    select(0);
}

// A cross-cast from QWidget to an interface the screen may also inherit. It gives null both for a
// screen without that interface and for no screen at all, and the answer is then false.
bool MainShell::saveInView()
{
    auto* target = dynamic_cast<SavesInView*>(m_screen);
    return target && target->saveInView();
}

QWidget* MainShell::buildRail()
{
    auto* rail = new QWidget(this);
    rail->setFixedWidth(92);
    Theme::apply(rail, Theme::Style::Rail);
    auto* layout = new QVBoxLayout(rail);
    layout->setContentsMargins(8, 16, 8, 16);
    layout->setSpacing(10);
    m_rail = new QButtonGroup(this);
    m_rail->setExclusive(true);
    for (int i = 0; i < kSectionCount; ++i) {
        auto* button = new RailButton(tr(kSections[i].label), rail);
        button->setIcon(LineIcon::icon(kSections[i].icon, Theme::accent(), 24));
        button->setIconSize(QSize(24, 24));
        // The button's id is its section number, so idClicked can pass it to select unchanged.
        m_rail->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    connect(m_rail, &QButtonGroup::idClicked, this, &MainShell::select);
    return rail;
}

QWidget* MainShell::buildFooter()
{
    auto* footer = new QWidget(this);
    auto* layout = new QVBoxLayout(footer);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(0);

    auto* daysRow = new QHBoxLayout;
    daysRow->setSpacing(6);
    m_daysIcon = new QLabel(footer);
    m_daysText = new QLabel(footer);
    daysRow->addStretch(1);
    daysRow->addWidget(m_daysIcon);
    daysRow->addWidget(m_daysText);
    daysRow->addStretch(1);
    layout->addLayout(daysRow);

    // Pairs each footer button with the member function its click runs. connect copies the
    // pointer, so the array may end with this function.
    struct Action {
        const char* label;
        LineIcon::Shape icon;
        void (MainShell::*run)();
    };
    const Action actions[] = {
        {QT_TR_NOOP("Help"), LineIcon::Shape::Help, &MainShell::showHelp},
        {QT_TR_NOOP("About"), LineIcon::Shape::Info, &MainShell::showAbout},
        {QT_TR_NOOP("Pwd"), LineIcon::Shape::Lock, &MainShell::changePassword},
        {QT_TR_NOOP("Logout"), LineIcon::Shape::Logout, &MainShell::logout},
    };
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addStretch(1);
    for (const Action& action : actions) {
        auto* button = new QToolButton(footer);
        const QString label = tr(action.label);
        button->setText(label);
        button->setAccessibleName(label);
        button->setIcon(LineIcon::icon(action.icon, Theme::grey(), 14));
        button->setIconSize(QSize(14, 14));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        Theme::apply(button, Theme::Style::FooterButton);
        connect(button, &QToolButton::clicked, this, action.run);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return footer;
}

QWidget* MainShell::makeScreen(int index)
{
    // connect keeps its own copy of this lambda, so it outlives the call. It only stores the id;
    // the screen in view is not rebuilt, and the next Marks or Report screen reads it when made.
    const auto remember = [this](qint64 classId) { m_chosenClassId = classId; };
    switch (index) {
    case kDashboard:
        return new DashboardScreen(this);
    case kRegister:
        return new RegistrationScreen(this);
    case kMarks: {
        auto* marks = new MarksEntryScreen(m_chosenClassId, this);
        connect(marks, &MarksEntryScreen::classChosen, this, remember);
        return marks;
    }
    case kReport: {
        auto* report = new ReportScreen(m_chosenClassId, this);
        connect(report, &ReportScreen::classChosen, this, remember);
        return report;
    }
    case kAnalysis:
        return new AnalysisScreen(this);
    default:
        // The Promote Pupils tab is made through the shell, which must connect to its request; the
        // Year tab needs nothing from the shell, so its lambda captures nothing.
        return new SettingsScreen([this](QWidget* parent) { return makePromotionTab(parent); },
                                  [](QWidget* parent) { return new YearTab(parent); }, this);
    }
}

QWidget* MainShell::makePromotionTab(QWidget* parent)
{
    auto* tab = new PromotionTab(parent);
    connect(tab, &PromotionTab::closeExamsRequested, this, [this, tab] { closeEveryExam(tab); });
    return tab;
}

void MainShell::closeEveryExam(QWidget* asking)
{
    // The Marks section's "Close Exam" dialog, on "Every class", asking for the next exam.
    std::vector<SchoolClass> classes;
    try {
        // Read anew at each request, so the dialog lists the classes as they are now. With no
        // classes there is nothing to close, and the request ends silently.
        classes = SchoolStructure::classes();
    } catch (const std::exception& error) {
        Notice::show(asking, FailureText::notice(tr("The exams could not be closed"), error), Notice::Kind::Error);
        return;
    }
    if (classes.empty())
        return;
    CloseExamDialog dialog(classes, 0, asking);
    dialog.chooseEveryClass();
    if (DialogRunner::exec(dialog))
        Notice::show(asking, dialog.outcome(), Notice::Kind::Success);
}

// isHidden tells whether the bar was hidden on purpose. isVisible would also be false while the
// window itself is not yet shown, and would lose the title then.
QString MainShell::title() const { return m_titleBar->isHidden() ? QString() : m_titleBar->text(); }

void MainShell::select(int index)
{
    // On the first call m_selected is -1 and m_screen is null, so select(0) passes. An index of 6,
    // equal to kSectionCount, is ignored.
    if (index < 0 || index >= kSectionCount || (index == m_selected && m_screen))
        return;
    if (!mayLeaveScreen()) {
        // The exclusive group has already checked the clicked button by now. Checking the old one
        // again unchecks it; setChecked does not emit idClicked, so select is not entered a second
        // time.
        m_rail->button(m_selected)->setChecked(true);
        return;
    }
    m_selected = index;
    m_rail->button(index)->setChecked(true);
    const QString title = *kSections[index].title ? tr(kSections[index].title) : QString();
    m_titleBar->setText(title);
    m_titleBar->setAccessibleName(title);
    m_titleBar->setVisible(!title.isEmpty());

    if (m_screen) {
        m_screenSlot->removeWidget(m_screen);
        m_screen->hide();
        // Deleted later, not at once: select can be running inside a signal of this very screen,
        // as with the dashboard's links below. It is hidden because it lives on until control
        // returns to the event loop.
        m_screen->deleteLater();
    }
    m_screen = makeScreen(index);
    m_screenSlot->addWidget(m_screen);
    m_screen->show();
    // The dashboard's count of missing marks opens their list in one click.
    if (auto* dashboard = qobject_cast<DashboardScreen*>(m_screen)) {
        connect(dashboard, &DashboardScreen::missingMarksRequested, this, [this] {
            select(kAnalysis);
            // select may have been refused, leaving another screen in place, so the cast checks
            // that the analysis screen is really there.
            if (auto* analysis = qobject_cast<AnalysisScreen*>(m_screen))
                analysis->showMissingMarks();
        });
        connect(dashboard, &DashboardScreen::setupRequested, this, [this] { select(kSetup); });
    }
}

// Without a screen both casts give null and the answer is true, which lets the first select
// through. The marks screen is asked through its own confirmLeave, before the general interface is
// tried.
bool MainShell::mayLeaveScreen()
{
    if (auto* marks = qobject_cast<MarksEntryScreen*>(m_screen))
        return marks->confirmLeave();
    auto* guarded = dynamic_cast<AsksBeforeLeaving*>(m_screen);
    return !guarded || guarded->mayLeave();
}

void MainShell::loadDays()
{
    try {
        // m_days changes only when the read succeeds; after a throw, the labels below are filled
        // from the value it already had.
        m_days = LoginService::daysRemaining();
    } catch (const std::exception& error) {
        // The line keeps its 30 days and the shell works on.
        Notice::show(this, FailureText::notice(tr("The days left of the login could not be read"), error),
                     Notice::Kind::Error);
    }
    const bool isShort = LoginService::isShort(m_days);
    const QColor color = isShort ? Theme::danger() : Theme::grey();
    m_daysIcon->setPixmap(LineIcon::pixmap(isShort ? LineIcon::Shape::Warning : LineIcon::Shape::Calendar, color, 14));
    m_daysText->setText(LoginService::daysText(m_days));
    m_daysText->setAccessibleName(m_daysText->text());
    Theme::apply(m_daysText, Theme::Style::FooterText, color);
}

void MainShell::logout()
{
    // Unsaved work is settled before the logout question, and the login time is cleared only after
    // both are agreed to. The callback comes last, so a cancelled or failed step leaves the user
    // logged in.
    if (!mayLeaveScreen())
        return;
    if (!MessageBox::confirm(this, tr("Logout"), tr("You will need to enter the app password to login again."),
                             tr("Logout")))
        return;
    try {
        LoginService::clearLoginTimestamp();
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("Could not log out"), error), Notice::Kind::Error);
        return;  // still logged in: the shell stays
    }
    if (m_onLogout)
        m_onLogout();
}

void MainShell::changePassword() { ChangePasswordDialog::run(this); }

void MainShell::showHelp()
{
    HelpDialog dialog(this);
    dialog.exec();
}

void MainShell::showAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}
