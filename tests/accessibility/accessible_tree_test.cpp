/*
 * Checks that the window can be read and worked through Qt's accessibility interfaces. treeOf()
 * flattens a widget's accessible tree into nodes with printable paths, and the helpers around it
 * find a node by role and name, list unnamed controls or press one. everyScreen() returns a table
 * of factories that make their records and widget when called, and two tests walk that table, one
 * in English and one in Kiswahili. The remaining tests build particular screens and check names,
 * roles, descriptions and the effect of a press. A widget has to be shown, and its events settled,
 * before its tree is read, since the walk skips invisible nodes.
 */
#include "access/login_service.h"
#include "app/about_dialog.h"
#include "app/main_shell.h"
#include "platform/clock.h"
#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "qstring_printer.h"
#include "screens/login/change_password_dialog.h"
#include "screens/login/first_password_panel.h"
#include "screens/login/login_screen.h"
#include "screens/shared/close_exam_dialog.h"
#include "screens/marks/mark_field.h"
#include "screens/marks/marks_entry_screen.h"
#include "screens/marks/marks_form.h"
#include "screens/shared/reopen_exam_dialog.h"
#include "screens/report/report_screen.h"
#include "school/promotion_service.h"
#include "screens/pupils/former_pupils_dialog.h"
#include "screens/pupils/student_form.h"
#include "school/school_structure.h"
#include "screens/setup/class_dialog.h"
#include "screens/setup/classes_tab.h"
#include "screens/year/promotion_tab.h"
#include "screens/setup/settings_screen.h"
#include "screens/setup/streams_tab.h"
#include "screens/setup/subjects_tab.h"
#include "screens/shared/pupil_history_dialog.h"
#include "screens/shared/chart_view.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "temp_database.h"
#include "test_school.h"
#include "ui/dialog_runner.h"
#include "ui/window_language.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QTest>
#include <QMetaEnum>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// The screens as a screen reader meets them: through Qt's accessibility interfaces
// only, walking from a window down its children, reading names and roles and
// pressing through actions, never touching the widgets themselves.
namespace {

// Gives the enum's own key, such as "Button"; a role the enum has no key for yields a null pointer
// and is printed as its number instead.
QString roleName(QAccessible::Role role)
{
    const char* key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return key ? QString::fromLatin1(key) : QString::number(int(role));
}

// "Role \"name\" (Class)", the class telling a reader of a failure which widget it is.
QString describe(QAccessibleInterface* node)
{
    // An interface may stand for something that is no QObject, such as a cell of an item view. Its
    // object() is then null, and the class part of the description stays empty.
    const QString kind = node->object() ? QString::fromLatin1(node->object()->metaObject()->className()) : QString();
    return roleName(node->role()) + QStringLiteral(" \"") + node->text(QAccessible::Name) + QStringLiteral("\" (") +
           kind + QLatin1Char(')');
}

// Every node under `root` that is not invisible, depth first, with its path of
// descriptions from the root ("Client \"\" / List \"\" / ListItem \"Maths\"").
struct Node {
    // Not owned and never to be deleted here: Qt's accessibility cache holds the interface, which
    // stays valid only while the widget behind it lives. Nodes must therefore not be used after
    // their screen is destroyed.
    QAccessibleInterface* face;
    QString path;
};

// Appends a node before its children, so the root of the walk comes first in `out`; namesUnder()
// relies on that. A node that is null, invalid or invisible is dropped together with all beneath
// it, which keeps the controls of a hidden page out of the results. An empty `path` marks the
// root, whose description then starts the path without a separator.
void collect(QAccessibleInterface* node, const QString& path, int depth, std::vector<Node>* out)
{
    // The depth limit ends the recursion if an interface should list one of its own ancestors as a
    // child.
    if (!node || !node->isValid() || node->state().invisible || depth > 60)
        return;
    const QString here = path.isEmpty() ? describe(node) : path + QStringLiteral(" / ") + describe(node);
    out->push_back({node, here});
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), here, depth + 1, out);
}

// Walks the tree afresh at each call, so a call made after a press sees the new state. The result
// is empty for a widget that is not shown, because the walk stops at an invisible root.
std::vector<Node> treeOf(QWidget* root)
{
    std::vector<Node> nodes;
    collect(QAccessible::queryAccessibleInterface(root), QString(), 0, &nodes);
    return nodes;
}

// The focusable nodes that a screen reader could only call by their role.
QStringList unnamedControls(QWidget* root)
{
    QStringList unnamed;
    for (const Node& node : treeOf(root)) {
        // Trimming makes a name of nothing but spaces count as no name. Nodes that cannot take the
        // focus, such as layout containers, may stay unnamed and are not reported.
        if (node.face->state().focusable && node.face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << node.path;
    }
    return unnamed;
}

// Returns the first match in depth-first order, or null. The name has to match exactly, so "Reopen
// Exam…" is not found without its ellipsis. Where several controls share a name, as the "Edit"
// buttons of a list do, a caller must search below the right row instead.
QAccessibleInterface* findNode(QWidget* root, QAccessible::Role role, const QString& name)
{
    for (const Node& node : treeOf(root)) {
        if (node.face->role() == role && node.face->text(QAccessible::Name) == name)
            return node.face;
    }
    return nullptr;
}

// The names of every node under `node`, depth first.
QStringList namesUnder(QAccessibleInterface* node)
{
    QStringList names;
    std::vector<Node> nodes;
    collect(node, QString(), 0, &nodes);
    // The first entry is `node` itself, so the names start at the second. If the walk found
    // nothing, the loop does not run and the list stays empty.
    for (size_t i = 1; i < nodes.size(); ++i)
        names << nodes[i].face->text(QAccessible::Name);
    return names;
}

// Takes the result of findNode() as it is, and turns a null into a test failure instead of a
// crash. A fatal check here leaves only press(), not the test that called it, so the caller goes
// on and its next checks fail as well. The action's name is looked for first, so that a control
// offering something else, such as a toggle, fails with the list of what it does offer.
void press(QAccessibleInterface* node)
{
    ASSERT_NE(node, nullptr);
    QAccessibleActionInterface* actions = node->actionInterface();
    ASSERT_NE(actions, nullptr) << describe(node).toStdString();
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        << describe(node).toStdString() << " offers " << actions->actionNames().join(QLatin1Char(',')).toStdString();
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// Handling one event can post others, as showing a widget leads to layout and paint requests, so
// the queue is processed several times. It does not wait for a timer or another thread to finish;
// a screen that loads in the background needs qWaitFor() on its isLoading() as well.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// With KALVO_SCREENSHOT_DIR set, saves a PNG of `widget` there named after the
// screen, for a person to look at every screen the walk visits; a screen that reads
// its records off the window's thread is shown once it has them. Nothing is saved
// without the variable.
void saveScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("KALVO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    const auto loading = [widget] {
        QList<QWidget*> widgets = widget->findChildren<QWidget*>();
        // findChildren() gives descendants without the widget itself, and a LoginScreen, for one,
        // is passed in directly as the top widget, so it has to be added by hand.
        widgets.prepend(widget);
        for (QWidget* child : widgets) {
            if (auto* marks = qobject_cast<MarksEntryScreen*>(child); marks && marks->isLoading())
                return true;
            if (auto* report = qobject_cast<ReportScreen*>(child); report && report->isLoading())
                return true;
            if (auto* login = qobject_cast<LoginScreen*>(child); login && login->isLoading())
                return true;
        }
        return false;
    };
    // qWaitFor() runs the event loop between its polls, which lets a result from another thread be
    // delivered. When its time runs out the failure is recorded and the picture is still taken,
    // showing how far the screen got.
    EXPECT_TRUE(QTest::qWaitFor([&loading] { return !loading(); })) << name.toStdString();
    settle();
    QString file = name;
    // Each run of other characters becomes a single hyphen: "Setup: School Profile" is saved as
    // "Setup-School-Profile.png". Two screens whose names differ only in punctuation would write
    // to the same file.
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    const QString path = QDir(folder).filePath(file + QStringLiteral(".png"));
    EXPECT_TRUE(widget->grab().save(path)) << path.toStdString();
}

// A school whose class has pupils with marks, and a shell showing `section` with its
// screen loaded.
std::unique_ptr<MainShell> shellWithMarks(int section)
{
    TestSchool school;
    const qint64 classId = school.addClass(QStringLiteral("Std 7"), {QStringLiteral("A")}, {50, 50});
    const StudentRecord asha =
        school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 7"));
    const StudentRecord ali =
        school.addPupil(2, QStringLiteral("Baraka"), QStringLiteral("Ali"), QStringLiteral("Std 7"));
    // The totals are 70 for Asha and 79 for Baraka. The test of the Report section expects Asha
    // first in the list of pupils all the same, so that list does not follow the totals.
    MarksService::saveClassMarks(classId, {{*asha.id, {QStringLiteral("40"), QStringLiteral("30")}},
                                           {*ali.id, {QStringLiteral("35"), QStringLiteral("44")}}});
    // The shell is made after the marks are saved, so that its screens find the records when they
    // load.
    auto shell = std::make_unique<MainShell>([] {});
    shell->select(section);
    // On a section other than the report the cast gives null, and the screen stays as select()
    // left it.
    if (auto* report = qobject_cast<ReportScreen*>(shell->currentScreen()))
        report->showView(ReportScreen::View::Card);
    return shell;
}

class AccessibleTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed moment keeps whatever is worked out from Clock the same on every run, whichever
        // day the tests are started.
        Clock::set(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        // The test of the first password clears this timestamp again, because it plays a start
        // before anyone has logged in.
        LoginService::saveLoginTimestamp();
    }
    // As a member it is constructed before SetUp() runs and destroyed after TearDown(), so both
    // can use the records. GoogleTest makes a new fixture object for each test, which gives each
    // one its own TempDatabase.
    TempDatabase m_database;
};

// Every screen and dialog the walks below read, each built on records of its own.
struct Screen {
    QString name;
    // Writes the records the screen needs and then builds it, both at the moment of the call. The
    // caller owns the widget and destroys it before asking for the next one.
    std::function<std::unique_ptr<QWidget>()> make;
    // Names a reader must meet on this screen (a drop-down list is read by its choice).
    QStringList mustRead = {};
};

// Building the table writes no records and makes no widget; that happens as each make() is called.
// Within one test the entries run one after another on the same fixture, so an entry can meet what
// an earlier one stored, and their order matters.
std::vector<Screen> everyScreen()
{
    const auto shellAt = [](int section, int settingsTab) {
        // The two numbers are captured by value because the returned function runs after shellAt()
        // has ended, when references to its parameters would dangle.
        return [section, settingsTab]() -> std::unique_ptr<QWidget> {
            auto shell = std::make_unique<MainShell>([] {});
            shell->select(section);
            // Elsewhere than in Setup the cast gives null, so the tab number passed with those
            // sections has no effect.
            if (auto* settings = qobject_cast<SettingsScreen*>(shell->currentScreen()))
                settings->setCurrentTab(settingsTab);
            return shell;
        };
    };
    return std::vector<Screen>{
        {QStringLiteral("login on first start"),
         [] {
             // This has to come before the next entry, which stores a password: from then on the
             // login asks for it, and entry() would no longer be FirstPassword.
             auto login = std::make_unique<LoginScreen>([] {});
             login->loadDays();
             // The factories use the EXPECT_ checks because a fatal ASSERT_ returns without a
             // value, which does not compile in a function that returns a widget.
             EXPECT_EQ(login->entry(), LoginService::Entry::FirstPassword);
             return std::unique_ptr<QWidget>(std::move(login));
         }},
        {QStringLiteral("login"),
         [] {
             LoginService::updateAppPassword(QStringLiteral("chalk"));
             auto login = std::make_unique<LoginScreen>([] {});
             login->loadDays();
             EXPECT_EQ(login->entry(), LoginService::Entry::Password);
             return std::unique_ptr<QWidget>(std::move(login));
         }},
        {QStringLiteral("Dashboard"), shellAt(0, 0)},
        {QStringLiteral("Register"), shellAt(1, 0)},
        {QStringLiteral("Marks"), shellAt(2, 0)},
        {QStringLiteral("Report"), shellAt(3, 0)},
        {QStringLiteral("Analysis"), shellAt(MainShell::kAnalysis, 0)},
        {QStringLiteral("Setup: School Profile"), shellAt(MainShell::kSetup, 0)},
        {QStringLiteral("Setup: Classes"), shellAt(MainShell::kSetup, 1)},
        {QStringLiteral("Setup: Streams"), shellAt(MainShell::kSetup, 2)},
        {QStringLiteral("Setup: Subjects"), shellAt(MainShell::kSetup, 3)},
        {QStringLiteral("Setup: Backup"), shellAt(MainShell::kSetup, 4)},
        {QStringLiteral("Setup: Promote Pupils"), shellAt(MainShell::kSetup, 5)},
        {QStringLiteral("Setup: Remarks"), shellAt(MainShell::kSetup, 6)},
        {QStringLiteral("Setup: Year"), shellAt(MainShell::kSetup, SettingsScreen::kYear)},
        {QStringLiteral("login with pupils and no password"),
         [] {
             TestSchool school;
             school.addClass(QStringLiteral("Std 5"), {QStringLiteral("A")}, {50});
             school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"));
             RecordsFile::connection().execute(QStringLiteral("UPDATE school_profile SET app_password = ''"));
             auto login = std::make_unique<LoginScreen>([] {});
             login->loadDays();
             // With a pupil on record the login must ask for the recovery code, where the table's
             // first entry, which adds no pupil, expects a first password to be chosen.
             EXPECT_EQ(login->entry(), LoginService::Entry::RecoveryCodeOnly);
             return std::unique_ptr<QWidget>(std::move(login));
         }},
        {QStringLiteral("promotion plan with a stream to choose"),
         [] {
             TestSchool school;
             // Asha is in stream B of Std 5, while Std 6 has only stream A. Her stream has no
             // namesake in the class above, which is what leaves a choice open in the plan.
             school.addClass(QStringLiteral("Std 5"), {QStringLiteral("A"), QStringLiteral("B")}, {50});
             school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50});
             school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"),
                             QStringLiteral("B"));
             school.addPupil(2, QStringLiteral("Baraka"), QStringLiteral("Ali"), QStringLiteral("Std 6"));
             return std::unique_ptr<QWidget>(std::make_unique<PromotionTab>());
         }},
        {QStringLiteral("promotion done, with its undo"),
         [] {
             TestSchool school;
             // Clears the register first, so that Asha is the one pupil the plan promotes.
             PupilStore::removeAll();
             school.addClass(QStringLiteral("Std 5"), {QStringLiteral("A")}, {50});
             school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50});
             school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"));
             // The promotion is carried out before the tab exists, so the tab has to recognise it
             // from the records when it opens; showsDone() confirms that it did.
             PromotionService::promote(PromotionService::buildPlan());
             auto tab = std::make_unique<PromotionTab>();
             EXPECT_TRUE(tab->showsDone());
             return std::unique_ptr<QWidget>(std::move(tab));
         }},
        {QStringLiteral("Former Pupils"),
         [] {
             TestSchool school;
             school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50});
             school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 6"));
             // No class is added above Std 6, so promoting takes Asha out of the school's last
             // class and gives the dialog a former pupil to list.
             PromotionService::promote(PromotionService::buildPlan());
             auto dialog = std::make_unique<FormerPupilsDialog>();
             return std::unique_ptr<QWidget>(std::move(dialog));
         }},
        {QStringLiteral("pupil history"),
         [] {
             TestSchool school;
             const qint64 classId = school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50, 50});
             const StudentRecord pupil =
                 school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 6"));
             MarksService::saveClassMarks(classId, {{*pupil.id, {QStringLiteral("40"), QStringLiteral("30")}}});
             // Closing the exam between the two saves keeps 40 and 30 as the marks of one exam and
             // makes 45 and 32 those of the next. Without it the chart would not have the two
             // exams its description must count.
             ExamService::closeExam(classId);
             MarksService::saveClassMarks(classId, {{*pupil.id, {QStringLiteral("45"), QStringLiteral("32")}}});
             auto dialog = std::make_unique<PupilHistoryDialog>(*pupil.id);
             // The chart is read as text: each exam with its average.
             // "Average over 2 exams: ", in the language the walk reads the window in.
             const QString averageOverTwo =
                 QCoreApplication::translate("TrendChart", "%1 over %n exam(s): ", nullptr, 2)
                     .arg(QCoreApplication::translate("TrendChart", "Average"));
             EXPECT_TRUE(dialog->chart()->accessibleDescription().startsWith(averageOverTwo))
                 << dialog->chart()->accessibleDescription().toStdString();
             return std::unique_ptr<QWidget>(std::move(dialog));
         }},
        {QStringLiteral("marks form"),
         [] {
             TestSchool school;
             const qint64 classId = school.addClass(QStringLiteral("Std 5"), {QStringLiteral("A")}, {50, 50, 50});
             const StudentRecord pupil =
                 school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"));
             return std::unique_ptr<QWidget>(std::make_unique<MarksForm>(pupil, school.subjects(classId)));
         }},
        {QStringLiteral("Close Exam dialog"),
         [] {
             TestSchool school;
             school.addClass(QStringLiteral("Std 5"), {QStringLiteral("A")}, {50});
             return std::unique_ptr<QWidget>(std::make_unique<CloseExamDialog>(StructureStore::classes(), 0));
         }},
        {QStringLiteral("Marks with a closed exam, and the Reopen Exam dialog of every class closed at once"),
         [] {
             TestSchool school;
             qint64 no = 0;
             // Each class gets a pupil with one mark, numbered 1 and 2 by the counter, so that
             // closeAll() has two exams to close together.
             for (const char* name : {"Std 5", "Std 6"}) {
                 const qint64 classId = school.addClass(QLatin1String(name), {QStringLiteral("A")}, {50});
                 const StudentRecord pupil =
                     school.addPupil(++no, QStringLiteral("Asha"), QStringLiteral("Juma"), QLatin1String(name));
                 MarksService::saveClassMarks(classId, {{*pupil.id, {QStringLiteral("40")}}});
             }
             ExamService::closeAll();
             // A factory can hand back one widget, and here that is the dialog. The Marks screen
             // behind it is therefore shown, waited for and checked inside the factory, and is
             // destroyed when the factory returns.
             auto marks = std::make_unique<MarksEntryScreen>();
             marks->resize(1100, 760);
             marks->show();
             settle();
             EXPECT_TRUE(QTest::qWaitFor([&marks] { return !marks->isLoading(); }));
             EXPECT_EQ(unnamedControls(marks.get()), QStringList()) << "Marks with a closed exam";
             // In the language the walk reads the window in.
             EXPECT_NE(findNode(marks.get(), QAccessible::Button,
                                QCoreApplication::translate("MarksEntryScreen", "Reopen Exam…")),
                       nullptr);
             // The dereference below relies on closeAll() having closed an exam of this class;
             // reopeningOfClass() has to find one to describe.
             const qint64 classId = StructureStore::classes().front().id.value();
             return std::unique_ptr<QWidget>(
                 std::make_unique<ReopenExamDialog>(*ExamService::reopeningOfClass(classId)));
         }},
        {QStringLiteral("About"), [] { return std::unique_ptr<QWidget>(std::make_unique<AboutDialog>()); }},
        // The Register with pupils: its tool bar's class filter and search.
        {QStringLiteral("Register with pupils"),
         [] {
             TestSchool school;
             school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50});
             school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 6"));
             auto shell = std::make_unique<MainShell>([] {});
             shell->select(MainShell::kRegister);
             return std::unique_ptr<QWidget>(std::move(shell));
         },
         {QStringLiteral("All classes"), QStringLiteral("Search pupil..."), QStringLiteral("History"),
          QStringLiteral("Register Pupil")}},
        {QStringLiteral("registration form"),
         [] {
             TestSchool school;
             school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A"), QStringLiteral("B")}, {50});
             return std::unique_ptr<QWidget>(std::make_unique<StudentForm>(std::nullopt, SchoolStructure::classes()));
         },
         {QStringLiteral("First Name *"), QStringLiteral("Class"), QStringLiteral("Stream"),
          QStringLiteral("Register Pupil"), QStringLiteral("Back")}},
        {QStringLiteral("Add Class dialog"),
         [] { return std::unique_ptr<QWidget>(std::make_unique<ClassDialog>(SchoolStructure::ClassValues{})); }},
        {QStringLiteral("Change App Password"),
         [] { return std::unique_ptr<QWidget>(std::make_unique<ChangePasswordDialog>()); }},
        {QStringLiteral("Report with a pupil's report card"), [] { return shellWithMarks(MainShell::kReport); }},
        {QStringLiteral("Marks with its exam heading"), [] { return shellWithMarks(MainShell::kMarks); }},
    };
}

// Shows each screen at one size, lets it settle and reads its tree once it is visible. The check
// on the number of nodes comes first, because an empty tree has no unnamed controls either and
// would pass the second check without showing anything. The screen's name is added to each
// failure, as all screens share these checks.
TEST_F(AccessibleTree, EveryFocusableControlOnEveryScreenHasAName)
{
    const std::vector<Screen> screens = everyScreen();
    for (const Screen& screen : screens) {
        std::unique_ptr<QWidget> widget = screen.make();
        widget->resize(1100, 760);
        widget->show();
        settle();
        saveScreenshot(widget.get(), screen.name);
        const std::vector<Node> nodes = treeOf(widget.get());
        EXPECT_GT(nodes.size(), 3u) << screen.name.toStdString();
        EXPECT_EQ(unnamedControls(widget.get()), QStringList()) << screen.name.toStdString();
        QStringList names;
        for (const Node& node : nodes)
            names << node.face->text(QAccessible::Name);
        // These names are written in English, so they are checked in this walk and not in the
        // Kiswahili one.
        for (const QString& name : screen.mustRead)
            EXPECT_TRUE(names.contains(name)) << screen.name.toStdString() << ": " << name.toStdString();
    }
}

// The Kiswahili translation as its source reads: the window's English texts that
// Kiswahili says otherwise, and what it says instead (texts with a %1 or a count are
// never shown as they are, so they are left out).
struct Translation {
    QSet<QString> english;
    QSet<QString> kiswahili;
};

Translation kiswahiliTranslation()
{
    QFile file(QStringLiteral(KALVO_SOURCE_DIR "/translations/kalvo_sw.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QXmlStreamReader xml(&file);
    Translation translation;
    // Holds the text the next translation belongs to: within a message of the .ts format the
    // source element precedes its translation, so one forward pass is enough.
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"source") {
            source = xml.readElementText().trimmed();
        } else if (xml.name() == u"translation") {
            // A counted text keeps its forms in child elements. Without IncludeChildElements the
            // reader would raise an error at the first of them and stop there.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            // A text that reads the same in both languages is left out, since meeting it on a
            // screen would not tell which language was shown. The sets also merge a text that
            // several contexts repeat.
            if (!source.contains(QLatin1Char('%')) && text != source) {
                translation.english.insert(source);
                translation.kiswahili.insert(text);
            }
        }
    }
    // atEnd() is true after an error as well, so the loop above ends quietly on a damaged file
    // with the sets half filled; this check tells the two endings apart.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return translation;
}

// The window in Kiswahili from the start of a test to its end, English again after.
class KiswahiliTree : public AccessibleTree {
protected:
    void SetUp() override
    {
        AccessibleTree::SetUp();
        // install() falls back to "en" when the translation cannot be loaded, and the walk would
        // then read English screens. A fatal failure in SetUp() keeps the test's body from
        // running.
        ASSERT_EQ(WindowLanguage::install(QStringLiteral("sw")), QStringLiteral("sw"));
    }
    // The translator lives in a static of the process and not in the fixture, so without this line
    // the tests that follow would build their windows in Kiswahili. GoogleTest calls TearDown()
    // even after a failed SetUp().
    void TearDown() override { WindowLanguage::install(QStringLiteral("en")); }
};

// Compares each visible name and description, trimmed, with the English sources that have a
// different translation. Only a whole text counts: an English word inside a longer text, or a text
// with values filled in, is not noticed. The screens are made inside the loop, after SetUp() has
// installed the language, because a text is translated when its widget is built.
TEST_F(KiswahiliTree, NoVisibleControlOnAnyScreenShowsAnEnglishText)
{
    const Translation translation = kiswahiliTranslation();
    // With few or no texts to look for, the walk below would find nothing untranslated and pass,
    // so a translation read only in part has to fail here.
    ASSERT_GT(translation.english.size(), 400);
    for (const Screen& screen : everyScreen()) {
        std::unique_ptr<QWidget> widget = screen.make();
        widget->resize(1100, 760);
        widget->show();
        settle();
        saveScreenshot(widget.get(), QStringLiteral("Kiswahili - ") + screen.name);
        QStringList untranslated;
        int inKiswahili = 0;
        for (const Node& node : treeOf(widget.get())) {
            // Both kinds are tried on each node, so a path appears twice in the failure if its
            // name and its description are both in English.
            for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
                const QString text = node.face->text(kind).trimmed();
                if (translation.english.contains(text))
                    untranslated << node.path;
                inKiswahili += translation.kiswahili.contains(text) ? 1 : 0;
            }
        }
        EXPECT_EQ(untranslated, QStringList()) << screen.name.toStdString();
        // The walk read a screen built in Kiswahili.
        EXPECT_GT(inKiswahili, 0) << screen.name.toStdString();
    }
}

// A new school's first start through a screen reader: the two fields are read by
// their names, take the typed password, and the button's press logs in.
TEST_F(AccessibleTree, TheFirstPasswordIsChosenThroughTheNamesAlone)
{
    LoginService::clearLoginTimestamp();
    int logins = 0;
    // The callback counts instead of setting a flag, so that the comparison with 1 further down
    // also fails if a single press logs in twice.
    LoginScreen login([&logins] { ++logins; });
    login.resize(900, 760);
    login.show();
    login.loadDays();
    settle();
    for (const char* name : {"New App Password", "Confirm App Password"}) {
        QAccessibleInterface* field = findNode(&login, QAccessible::EditableText, QString::fromUtf8(name));
        ASSERT_NE(field, nullptr) << name;
        // An interface without editable text returns null here, so this check comes before the
        // call that uses it.
        ASSERT_NE(field->editableTextInterface(), nullptr) << name;
        // The same text goes into both fields through the interface an assistive tool would type
        // with. The two have to agree for the press to succeed, and the panel's error text is
        // compared afterwards.
        field->editableTextInterface()->insertText(0, QStringLiteral("Mwangaza 2026"));
    }
    EXPECT_NE(findNode(&login, QAccessible::StaticText, QStringLiteral("Welcome to KALVO")), nullptr);
    press(findNode(&login, QAccessible::Button, QStringLiteral("Set Password and Log In")));
    // A pressed button clicks a moment later, as it shows itself pressed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return logins > 0; }));
    EXPECT_EQ(login.firstPasswordPanel()->errorText(), QString());
    EXPECT_EQ(logins, 1);
    // Asks the service itself, so that the test proves the password was stored and not merely that
    // the callback ran.
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("Mwangaza 2026")));
}

// Presses one rail entry after another and compares three things each time: the shell's selected
// section, its title and the selected state of all six tabs. The order of the presses covers each
// section once and ends with a jump from 0 to 3, so a switch between entries that are not
// neighbours is tried too.
TEST_F(AccessibleTree, RailEntriesArePageTabsWhosePressSwitchesTheScreen)
{
    MainShell shell([] {});
    shell.resize(1100, 760);
    shell.show();
    settle();
    // Both lists are indexed by section number, so they must keep the shell's order: labels[2],
    // "Marks", goes with titles[2], "Marks Entry".
    const QStringList labels = {QStringLiteral("Dashboard"), QStringLiteral("Register"), QStringLiteral("Marks"),
                                QStringLiteral("Report"),    QStringLiteral("Analysis"), QStringLiteral("Setup")};
    const QStringList titles = {QString(),
                                QStringLiteral("Pupil Registration"),
                                QStringLiteral("Marks Entry"),
                                QStringLiteral("Exam Report"),
                                QStringLiteral("Exam Analysis"),
                                QStringLiteral("System Setup")};
    // Round the rail and back to the start, each entry chosen by its press action.
    for (int step : {1, 2, 3, 4, 5, 0, 3}) {
        QAccessibleInterface* entry = findNode(&shell, QAccessible::PageTab, labels[step]);
        ASSERT_NE(entry, nullptr) << labels[step].toStdString();
        EXPECT_FALSE(entry->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        press(entry);
        settle();
        EXPECT_EQ(shell.selectedSection(), step);
        EXPECT_EQ(shell.title(), titles[step]);
        // The rail says what the screen shows: only the pressed entry is selected.
        for (int other = 0; other < labels.size(); ++other) {
            // Looked up again after the press, by walking the tree anew, so that a tab that has
            // dropped out of the tree fails here.
            QAccessibleInterface* face = findNode(&shell, QAccessible::PageTab, labels[other]);
            ASSERT_NE(face, nullptr);
            // The state is a one-bit integer field; the cast makes it a bool like the comparison
            // beside it.
            EXPECT_EQ(bool(face->state().selected), other == step) << labels[other].toStdString();
        }
    }
}

// The Analysis section as a screen reader meets it: its controls by their visible
// labels, each table by its caption, and each chart by its caption with its text
// alternative as the description.
TEST_F(AccessibleTree, AnalysisControlsTablesAndChartsAreReadAsText)
{
    TestSchool school;
    const qint64 classId = school.addClass(QStringLiteral("Std 5"), {QStringLiteral("A")}, {50, 50});
    const StudentRecord pupil =
        school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"));
    // Baraka is given no marks, and the means expected below leave him out: the first subject's
    // mean is Asha's own 45.0, not the 22.5 that counting him as zero would give.
    school.addPupil(2, QStringLiteral("Baraka"), QStringLiteral("Ali"), QStringLiteral("Std 5"));
    MarksService::saveClassMarks(classId, {{*pupil.id, {QStringLiteral("40"), QStringLiteral("30")}}});
    // Closes the exam with 40 and 30, so that 45 and 32 belong to a second one. The subject means
    // below come from the second, and the chart of recent exams has to count both.
    ExamService::closeExam(classId);
    MarksService::saveClassMarks(classId, {{*pupil.id, {QStringLiteral("45"), QStringLiteral("32")}}});
    MainShell shell([] {});
    shell.select(MainShell::kAnalysis);
    shell.resize(1100, 760);
    shell.show();
    settle();
    EXPECT_EQ(unnamedControls(&shell), QStringList());
    // A combo box reads out its current item as its name; its label is the widget's
    // accessible name and the label's buddy.
    for (const QString& name : {QStringLiteral("Class"), QStringLiteral("Exam")}) {
        bool found = false;
        for (const Node& node : treeOf(&shell)) {
            // The cast gives null for a node without an object as well as for one that is no
            // widget, and the condition below tests it before reading the accessible name.
            auto* widget = qobject_cast<QWidget*>(node.face->object());
            found |= node.face->role() == QAccessible::ComboBox && widget && widget->accessibleName() == name;
        }
        EXPECT_TRUE(found) << name.toStdString();
    }
    for (const QString& name : {QStringLiteral("Save PDF…"), QStringLiteral("Save Spreadsheet…")})
        EXPECT_NE(findNode(&shell, QAccessible::Button, name), nullptr) << name.toStdString();
    for (const QString& name :
         {QStringLiteral("Subjects"), QStringLiteral("Overall"), QStringLiteral("Streams"), QStringLiteral("Top ten"),
          QStringLiteral("Most improved"), QStringLiteral("Missing marks")})
        EXPECT_NE(findNode(&shell, QAccessible::Table, name), nullptr) << name.toStdString();
    // Each description is compared by its beginning. The last one stops at the colon, so the
    // figures that follow it are not checked here.
    const struct {
        QString name;
        QString description;
    } charts[] = {
        {QStringLiteral("Subject means"), QStringLiteral("Subject means: Subject 1 45.0 (A); Subject 2 32.0 (B).")},
        {QStringLiteral("Grades in each subject"),
         QStringLiteral(
             "Grades in each subject: Subject 1 A 1, B 0, C 0, D 0, E 0; Subject 2 A 0, B 1, C 0, D 0, E 0.")},
        {QStringLiteral("Class mean over recent exams"), QStringLiteral("Class mean over 2 exams: ")},
    };
    for (const auto& chart : charts) {
        QAccessibleInterface* node = nullptr;
        for (const Node& candidate : treeOf(&shell)) {
            // Another node, such as a visible caption, may carry the same name as the chart, so
            // the description decides: a node without one is passed over. If several remain, the
            // last in depth-first order is taken.
            if (candidate.face->text(QAccessible::Name) == chart.name &&
                !candidate.face->text(QAccessible::Description).isEmpty())
                node = candidate.face;
        }
        ASSERT_NE(node, nullptr) << chart.name.toStdString();
        EXPECT_TRUE(node->text(QAccessible::Description).startsWith(chart.description))
            << node->text(QAccessible::Description).toStdString();
    }
}

// The Report and Marks sections as a screen reader names their controls: a button by
// its label, or by its tooltip when it shows only an icon; a box or list with a label
// beside it by that label. The report card view and the exam heading are there.
TEST_F(AccessibleTree, ReportAndMarksControlsAreNamedByTheirLabels)
{
    for (const int section : {int(MainShell::kReport), int(MainShell::kMarks)}) {
        // Adds the section's number to the failures, since both sections run through the same
        // checks.
        SCOPED_TRACE(section);
        std::unique_ptr<MainShell> shell = shellWithMarks(section);
        shell->resize(1366, 768);
        shell->show();
        settle();
        QWidget* screen = shell->currentScreen();
        // The screen is one of the two kinds, so one cast is null and the other decides. If it
        // were neither, the condition would never hold and the wait would end as a failure.
        ASSERT_TRUE(QTest::qWaitFor([screen] {
            auto* report = qobject_cast<ReportScreen*>(screen);
            auto* marks = qobject_cast<MarksEntryScreen*>(screen);
            return (report && !report->isLoading()) || (marks && !marks->isLoading());
        }));
        // The load ended inside the wait; this lets the changes it made to the widgets be laid out
        // before the tree is read.
        settle();
        std::vector<Node> nodes = treeOf(shell.get());
        int buttons = 0;
        int labelled = 0;
        for (const Node& node : nodes) {
            const QString name = node.face->text(QAccessible::Name);
            if (auto* button = qobject_cast<QAbstractButton*>(node.face->object())) {
                // The tree starts at the shell, so it also holds buttons outside the current
                // screen, such as the rail's entries. They are neither compared nor counted here.
                if (!screen->isAncestorOf(button))
                    continue;
                ++buttons;
                // An ampersand marks the shortcut letter and is not read out, so "&Print" must be
                // named "Print". text() returns a copy, which leaves the button's own label
                // untouched.
                const QString label = button->text().remove(QLatin1Char('&'));
                EXPECT_EQ(name, label.isEmpty() ? button->toolTip() : label) << node.path.toStdString();
            }
            if (auto* label = qobject_cast<QLabel*>(node.face->object());
                label && label->buddy() && label->isVisible()) {
                ++labelled;
                // Compares the buddy's accessibleName property and not the name its interface
                // gives, because a combo box answers there with its current choice.
                EXPECT_EQ(label->buddy()->accessibleName(), label->text().remove(QLatin1Char('&')))
                    << node.path.toStdString();
            }
        }
        // The comparisons above run per button, so a walk that met none would pass without having
        // checked anything; the minimum rules that out.
        EXPECT_GE(buttons, 5);
        if (section == MainShell::kReport) {
            EXPECT_GE(labelled, 3);  // Class, Exam, the pupils of the card view
            // The two views are a switch, each checked or not.
            for (const QString& name : {QStringLiteral("Class Summary"), QStringLiteral("Report Cards")})
                EXPECT_NE(findNode(shell.get(), QAccessible::CheckBox, name), nullptr) << name.toStdString();
            for (const QString& name : {QStringLiteral("Save Class Summary PDF"), QStringLiteral("Print Class Summary"),
                                        QStringLiteral("Save Report Cards PDF"), QStringLiteral("Print Report Cards")})
                EXPECT_NE(findNode(shell.get(), QAccessible::Button, name), nullptr) << name.toStdString();
            QAccessibleInterface* pupils =
                findNode(shell.get(), QAccessible::List, QStringLiteral("Pupils with marks"));
            ASSERT_NE(pupils, nullptr);
            // namesUnder() lists every visible node below the list, so equality also shows that
            // nothing but the two rows is in it, and that they come in this order.
            EXPECT_EQ(namesUnder(pupils),
                      (QStringList{QStringLiteral("1. Asha Juma"), QStringLiteral("2. Baraka Ali")}));
            // Searches by name and focus without fixing a role, since the point is that the
            // preview can be reached and is called something.
            bool preview = false;
            for (const Node& node : nodes)
                preview |= node.face->text(QAccessible::Name) == QLatin1String("Report card preview") &&
                           node.face->state().focusable;
            EXPECT_TRUE(preview) << "the card's page view is named";
        } else {
            EXPECT_NE(findNode(shell.get(), QAccessible::StaticText, QStringLiteral("Current exam")), nullptr);
            EXPECT_NE(
                findNode(shell.get(), QAccessible::StaticText, QStringLiteral("TERMINAL EXAMINATION RESULTS - 2026")),
                nullptr);
        }
    }
}

// Types 45 and 38 for two subjects and expects each caption and its value to be read as one text:
// the total is 83.0, the average 83 / 2 = 41.5. A caption and a value exposed as two separate
// nodes would not match.
TEST_F(AccessibleTree, MarksSummaryValuesAreReadWithTheirCaptions)
{
    TestSchool school;
    const qint64 classId = school.addClass(QStringLiteral("Std 5"), {QStringLiteral("A")}, {50, 50});
    const StudentRecord pupil =
        school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 5"));
    MarksForm form(pupil, school.subjects(classId));
    form.show();
    // Comes before the typing, so that whatever it puts into the two fields is replaced by the
    // marks below.
    form.loadExistingMarks();
    form.fields()[0]->setText(QStringLiteral("45"));
    form.fields()[1]->setText(QStringLiteral("38"));
    settle();

    // Taken from the form, so the test does not depend on the wording of the status, only on its
    // being read together with its caption. It must not be empty, or the expected name would be
    // the caption alone.
    const QString status = form.summaryValue(QStringLiteral("Status"));
    ASSERT_FALSE(status.isEmpty());
    const QStringList expected = {QStringLiteral("Total 83.0"), QStringLiteral("Average 41.5"),
                                  QStringLiteral("Grade A"), QStringLiteral("Status ") + status};
    for (const QString& name : expected)
        EXPECT_NE(findNode(&form, QAccessible::StaticText, name), nullptr) << name.toStdString();
}

// Runs the same steps over three tabs from a table of cases: find a row, compare what lies under
// it, open its dialog through "Edit" and, where rows can move, press the move-up button and look
// at the stored order. Each turn builds its tab anew, but the records carry over from one case to
// the next.
TEST_F(AccessibleTree, StructureRowsShowTheirPartsAndTheirButtonsWork)
{
    // Gives the Classes tab a second row, which has room to move up. The rows "B" and "English" of
    // the other cases are not added by this test; they must already be in the fixture's new
    // database.
    StructureStore::insertClass(
        SchoolClass{std::nullopt, QStringLiteral("Standard VI"), 2, QStringLiteral("ANNUAL"), QStringLiteral("2026")});
    struct Case {
        const char* tab;
        std::function<std::unique_ptr<QWidget>()> make;
        QString row;
        QStringList parts;                     // names found under the row, in order
        QString editTitle;                     // the dialog its "Edit" opens
        QString moveUp;                        // the button that moves the row up ('': the row does not move)
        // Left empty for the streams, where the loop moves on before calling it; calling an empty
        // std::function throws.
        std::function<QString()> firstStored;  // the name stored first, once it has moved up
    };
    const auto firstClass = [] { return StructureStore::classes().front().name; };
    // Looks at the subjects of whichever class is stored first. The Subjects case therefore has to
    // precede the Classes case, which moves "Standard VI" to the front, a class this test adds no
    // subjects to.
    const auto firstSubject = [] {
        return StructureStore::subjects(*StructureStore::classes().front().id).front().name;
    };
    // The names are compared letter by letter, capitals included: the Subjects tab reads "Move up"
    // where the Classes tab reads "Move Up". The leading "2" is the row's position.
    const std::vector<Case> cases = {
        {"Streams",
         [] { return std::unique_ptr<QWidget>(std::make_unique<StreamsTab>()); },
         QStringLiteral("B"),
         {QStringLiteral("B"), QStringLiteral("Edit"), QStringLiteral("Delete")},
         QStringLiteral("Edit Stream"),
         QString(),
         {}},
        {"Subjects",
         [] { return std::unique_ptr<QWidget>(std::make_unique<SubjectsTab>()); },
         QStringLiteral("English"),
         {QStringLiteral("2"), QStringLiteral("English"), QStringLiteral("Edit"), QStringLiteral("Delete"),
          QStringLiteral("Move up"), QStringLiteral("Move down"), QStringLiteral("Drag to reorder")},
         QStringLiteral("Edit Subject"),
         QStringLiteral("Move up"),
         firstSubject},
        {"Classes",
         [] { return std::unique_ptr<QWidget>(std::make_unique<ClassesTab>()); },
         QStringLiteral("Standard VI"),
         {QStringLiteral("2"), QStringLiteral("Standard VI"), QStringLiteral("ANNUAL 2026"), QStringLiteral("Edit"),
          QStringLiteral("Delete"), QStringLiteral("Move Up"), QStringLiteral("Move Down")},
         QStringLiteral("Edit Class"),
         QStringLiteral("Move Up"),
         firstClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        std::unique_ptr<QWidget> tab = c.make();
        tab->resize(900, 700);
        tab->show();
        settle();
        QAccessibleInterface* row = findNode(tab.get(), QAccessible::ListItem, c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(namesUnder(row), c.parts);
        // The row sits in its list both ways, as a screen reader moves up and down.
        QAccessibleInterface* list = row->parent();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->role(), QAccessible::List);
        const int index = list->indexOfChild(row);
        // indexOfChild() gives a negative number for a node the list does not know, which must not
        // reach child().
        ASSERT_GE(index, 0);
        EXPECT_EQ(list->child(index), row);

        // Searched among the row's own children, because other rows have an "Edit" too and
        // findNode() on the tab would return the first of them.
        QAccessibleInterface* edit = nullptr;
        for (int i = 0; i < row->childCount(); ++i) {
            if (row->child(i)->text(QAccessible::Name) == QLatin1String("Edit"))
                edit = row->child(i);
        }
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->role(), QAccessible::Button);
        QString opened;
        // Set before the press, since the dialog opens while press() or settle() is running. The
        // driver notes the title and rejects the dialog, so nothing is edited and the row is still
        // there for the move. It writes to `opened` by reference, which holds because the dialog
        // has closed before this turn of the loop ends.
        DialogRunner::setNextDriver([&opened](QDialog& dialog) {
            opened = dialog.windowTitle();
            dialog.reject();
        });
        press(edit);
        settle();
        EXPECT_EQ(opened, c.editTitle);
        EXPECT_EQ(DialogRunner::lastTitle(), c.editTitle);

        // Pressed as a screen reader presses it, the row's move-up button moves it to the top.
        if (c.moveUp.isEmpty())
            continue;
        QAccessibleInterface* up = nullptr;
        for (int i = 0; i < row->childCount(); ++i) {
            if (row->child(i)->text(QAccessible::Name) == c.moveUp)
                up = row->child(i);
        }
        ASSERT_NE(up, nullptr);
        EXPECT_EQ(up->role(), QAccessible::Button);
        // Having the press action is not enough: the button must also be reachable by keyboard.
        EXPECT_TRUE(up->state().focusable);
        press(up);
        settle();
        // Both movable rows start in second place, so one press has to bring them to the front.
        // Reading the store and not the list shows that the new order was saved as well as
        // displayed.
        EXPECT_EQ(c.firstStored(), c.row);
    }
}

}  // namespace
