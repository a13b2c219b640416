/*
 * Lists the pupils and opens a marks form for the chosen one. A stacked widget holds a busy page,
 * an empty page, the list page and, while one is open, the form. load() reads classes and pupils,
 * fills the model and the class choice, then lets showContent() pick the page; a saved form and a
 * completed import both end in load() again. The list shows m_filtered, so studentAt() maps its
 * row numbers back to the model. m_form and m_loading keep a second form or an import from
 * starting too early.
 */
#include "screens/marks_entry_screen.h"

#include "models/database_error.h"
#include "results/student_directory.h"
#include "screens/import_check_dialog.h"
#include "screens/marks_form.h"
#include "screens/pupil_card_delegate.h"
#include "screens/pupil_filter_model.h"
#include "screens/pupil_list_model.h"
#include "spreadsheets/csv_file.h"
#include "spreadsheets/marks_import.h"
#include "store/database_service.h"
#include "ui/busy_indicator.h"
#include "ui/dialog_runner.h"
#include "ui/empty_state.h"
#include "ui/file_dialog.h"
#include "ui/line_icon.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The text under a pupil's name. An average of 72 with grade B gives "Avg: 72.0 | Grade: B", since
// the number is always written with one decimal.
QString marksLine(const StudentRecord& s)
{
    if (!s.hasMarks())
        return QStringLiteral("No marks entered yet");
    return QStringLiteral("Avg: ") + QString::number(s.average, 'f', 1) + QStringLiteral(" | Grade: ") + s.overall_grade;
}

// Appended to the tool bar's own style sheet, from where it reaches the combo boxes and the search
// field inside the bar.
const QString kToolStyle = QStringLiteral(
    "QComboBox, QLineEdit { background: white; border: 1px solid #CBD5E1; border-radius: 8px; padding: 6px 10px;"
    " min-height: 22px; }"
    "QComboBox:focus, QLineEdit:focus { border-color: #1A5276; }"
    "QComboBox::drop-down { border: none; width: 22px; }");

}  // namespace

// The models are made before buildListPage(), which hands m_filtered to the list and the search
// field.
MarksEntryScreen::MarksEntryScreen(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    auto* busyPage = new QWidget(m_stack);
    auto* busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(new BusyIndicator(busyPage), 0, Qt::AlignCenter);
    // Added first, so the busy page has index 0; the constructor and load() select it by that
    // number.
    m_stack->addWidget(busyPage);

    m_model = new PupilListModel(&marksLine, this);
    m_filtered = new PupilFilterModel(m_model, this);
    m_emptyPage = buildEmptyPage();
    m_listPage = buildListPage();
    m_stack->addWidget(m_emptyPage);
    m_stack->addWidget(m_listPage);
    m_stack->setCurrentIndex(0);

    // Runs once control is back in the event loop, so building the screen does not wait for the
    // database. With this as context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, &MarksEntryScreen::load);
}

QWidget* MarksEntryScreen::buildEmptyPage()
{
    auto* page = new EmptyState(LineIcon::Shape::NoteEdit, QStringLiteral("No students registered"), m_stack);
    page->addHint(QStringLiteral("Go to Registration first"));
    return page;
}

QWidget* MarksEntryScreen::buildListPage()
{
    auto* page = new QWidget(m_stack);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* toolBar = new QWidget(page);
    toolBar->setObjectName(QStringLiteral("marksToolBar"));
    toolBar->setAttribute(Qt::WA_StyledBackground);
    // The object name limits the background and border to the bar itself; without it the widgets
    // inside would take them too.
    toolBar->setStyleSheet(QStringLiteral("#marksToolBar { background: white; border-bottom: 1px solid #DDE3EA; }") +
                           kToolStyle);
    auto* row = new QHBoxLayout(toolBar);
    row->setContentsMargins(24, 12, 24, 12);
    row->setSpacing(12);

    m_classChoice = new QComboBox(toolBar);
    m_classChoice->setAccessibleName(QStringLiteral("Class"));
    m_classChoice->setMinimumWidth(160);
    connect(m_classChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 means nothing is chosen: the remembered class id then stays as it was, and only
        // the filter is applied again.
        if (index >= 0 && index < int(m_classes.size()))
            m_selectedClassId = m_classes[size_t(index)].id;
        applyClassFilter();
    });
    row->addWidget(m_classChoice);

    m_search = new QLineEdit(toolBar);
    m_search->setPlaceholderText(QStringLiteral("Search student..."));
    m_search->setAccessibleName(QStringLiteral("Search student..."));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(LineIcon::icon(LineIcon::Shape::Search, Theme::grey(), 18), QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, m_filtered, &PupilFilterModel::setSearch);
    row->addWidget(m_search, 1);

    m_filterChoice = new QComboBox(toolBar);
    m_filterChoice->setAccessibleName(QStringLiteral("Marks filter"));
    m_filterChoice->addItem(QStringLiteral("All"), int(PupilFilter::Marks::All));
    m_filterChoice->addItem(QStringLiteral("With Marks"), int(PupilFilter::Marks::WithMarks));
    m_filterChoice->addItem(QStringLiteral("No Marks"), int(PupilFilter::Marks::NoMarks));
    m_filterChoice->setMinimumWidth(130);
    // Connected after the items are added, because adding the first item already changes the
    // current index. Each item carries its enum value as data, so the handler does not depend on
    // the order of the items.
    connect(m_filterChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_filtered->setMarks(PupilFilter::Marks(m_filterChoice->itemData(index).toInt()));
    });
    row->addWidget(m_filterChoice);

    m_import = new QPushButton(QStringLiteral("Import…"), toolBar);
    m_import->setAccessibleName(m_import->text());
    m_import->setToolTip(QStringLiteral("Save the chosen class's marks from a CSV file"));
    m_import->setCursor(Qt::PointingHandCursor);
    connect(m_import, &QPushButton::clicked, this, &MarksEntryScreen::importMarks);
    row->addWidget(m_import);
    column->addWidget(toolBar);

    m_list = new QListView(page);
    m_list->setAccessibleName(QStringLiteral("Students"));
    m_list->setModel(m_filtered);
    m_list->setItemDelegate(new PupilCardDelegate(PupilCardDelegate::Trailing::Arrow, true, m_list));
    // The view measures one row and uses its height for the rest, so the delegate must give every
    // row the same size.
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setCursor(Qt::PointingHandCursor);
    m_list->setStyleSheet(PupilCardDelegate::listStyleSheet(10));
    // A click opens the pupil, as does Enter on the selected row.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { enterMarks(studentAt(index.row())); });
    // Where the platform activates on a single click, one click sends clicked and then activated.
    // The m_form test ignores the second signal once the first has opened the form.
    connect(m_list, &QListView::activated, this, [this](const QModelIndex& index) {
        if (!m_form)
            enterMarks(studentAt(index.row()));
    });
    column->addWidget(m_list, 1);
    return page;
}

// Can be called again at any time: an open form stays in front, while the list behind it is
// replaced. m_loading is true during the read, which makes enterMarks() and importMarks() return
// at once.
void MarksEntryScreen::load()
{
    m_loading = true;
    if (!m_form)
        m_stack->setCurrentIndex(0);
    std::vector<StudentRecord> students;
    try {
        // Classes come first, so a failure while reading the pupils still leaves the new classes
        // in place. If reading the classes fails, m_classes keeps its earlier content.
        m_classes = DatabaseService::getClasses();
        students = StudentDirectory::loadAll();
    } catch (const std::exception&) {
        // Show what was read before the failure.
    }
    // The first class is chosen only when none has been chosen yet, which lets the user's choice
    // survive a reload.
    if (!m_selectedClassId && !m_classes.empty())
        m_selectedClassId = m_classes.front().id;
    m_model->setStudents(std::move(students));
    fillClassChoice();
    m_loading = false;
    showContent();
}

// Rebuilds the box from m_classes and selects the remembered class by id, so a renamed class stays
// chosen. With ids 3, 5 and 7 and 5 remembered, index 1 is selected; without a match the index is
// -1 and the box shows no choice.
void MarksEntryScreen::fillClassChoice()
{
    // Clearing and refilling would otherwise run the change handler, which would overwrite
    // m_selectedClassId with the first class added. As the handler is silenced, applyClassFilter()
    // is called explicitly at the end.
    const QSignalBlocker blocker(m_classChoice);
    m_classChoice->clear();
    int selected = -1;
    for (size_t i = 0; i < m_classes.size(); ++i) {
        m_classChoice->addItem(m_classes[i].name);
        if (m_classes[i].id && m_classes[i].id == m_selectedClassId)
            selected = int(i);
    }
    m_classChoice->setCurrentIndex(selected);
    m_classChoice->setVisible(!m_classes.empty());
    m_import->setVisible(!m_classes.empty());
    applyClassFilter();
}

// Turns the chosen id into a class name, because the filter model compares names. Without a
// matching class it passes no name at all.
void MarksEntryScreen::applyClassFilter()
{
    std::optional<QString> className;
    for (const SchoolClass& schoolClass : m_classes) {
        if (m_selectedClassId && schoolClass.id == m_selectedClassId) {
            className = schoolClass.name;
            break;
        }
    }
    m_filtered->setClassName(className);
}

void MarksEntryScreen::importMarks()
{
    if (m_form || m_loading)
        return;
    // Points into m_classes, so it must not be used once load() has replaced that vector.
    const SchoolClass* chosen = nullptr;
    for (const SchoolClass& schoolClass : m_classes) {
        if (schoolClass.id && schoolClass.id == m_selectedClassId)
            chosen = &schoolClass;
    }
    if (!chosen) {
        Notice::show(this, QStringLiteral("Choose a class first"), Notice::Kind::Warning);
        return;
    }
    const QString title = QStringLiteral("Import Marks for ") + chosen->name;
    const QString path = FileDialog::openFileName(this, title, QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    try {
        const MarksImport import(CsvFile::readFile(path), *chosen->id);
        const int good = import.check().goodCount();
        ImportCheckDialog dialog(title, import.check(),
                                 QStringLiteral("Import marks of ") +
                                     ImportCheckDialog::countOf(good, QStringLiteral("pupil")),
                                 this);
        // Up to here the file has only been read and checked; cancelling leaves before apply() is
        // called.
        if (!DialogRunner::exec(dialog))
            return;
        const int saved = import.apply();
        Notice::show(this, QStringLiteral("Marks saved for ") + ImportCheckDialog::countOf(saved, QStringLiteral("pupil")),
                     Notice::Kind::Success);
    } catch (const DatabaseError& error) {
        Notice::show(this, QStringLiteral("The import failed and nothing was written: ") + QString::fromUtf8(error.what()),
                     Notice::Kind::Error);
        return;
    }
    // Reached only after apply() has returned, so that the rows show the imported marks.
    load();
}

void MarksEntryScreen::showContent()
{
    if (m_form)
        return;
    // Counts the unfiltered model: a search that matches nobody still shows the list page, with
    // the search field in reach, and not the "No students registered" page.
    m_stack->setCurrentWidget(m_model->rowCount() == 0 ? m_emptyPage : m_listPage);
}

const StudentRecord& MarksEntryScreen::studentAt(int filteredRow) const
{
    // The path runs from filtered row to filtered index to source row. Callers take the row from
    // an index the view gave them, so it exists in the filtered model.
    return m_model->student(m_filtered->mapToSource(m_filtered->index(filteredRow, 0)).row());
}

void MarksEntryScreen::enterMarks(const StudentRecord& student)
{
    if (m_form || m_loading)
        return;
    // A pupil record is matched to its class by name, while subjects are read by class id. The
    // first class of that name is used.
    std::optional<qint64> classId;
    for (const SchoolClass& schoolClass : m_classes) {
        if (schoolClass.name == student.class_name) {
            classId = schoolClass.id;
            break;
        }
    }
    if (!classId)
        return;
    std::vector<SchoolSubject> subjects;
    try {
        subjects = DatabaseService::getSubjects(*classId);
    } catch (const std::exception&) {
        return;
    }
    m_form = new MarksForm(student, std::move(subjects), m_stack);
    connect(m_form, &MarksForm::finished, this, &MarksEntryScreen::closeForm);
    m_stack->addWidget(m_form);
    m_stack->setCurrentWidget(m_form);
}

// Ends the form whether or not it saved; only a save needs the records read again.
void MarksEntryScreen::closeForm(bool saved)
{
    if (!m_form)
        return;
    m_stack->removeWidget(m_form);
    // The call comes from the form's own finished signal, so the form must outlive this method and
    // is deleted later by the event loop.
    m_form->deleteLater();
    // Must be cleared before load() or showContent(), since both leave the form's page alone while
    // m_form is set.
    m_form = nullptr;
    if (saved)
        load();
    else
        showContent();
}
