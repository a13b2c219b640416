/*
 * Runs the marks section: it reads classes and pupils, narrows them to one class, and hands the
 * work to a form, a grid or a dialog. The chosen class is kept as an id, and its place in
 * m_classes is looked up afresh through selectedClassIndex, since each reload may replace that
 * list. Changes come back as RecordsChanges signals, which make the section read its data again.
 * Whatever would drop marks typed into the grid asks confirmDiscard first.
 */
#include "screens/marks/marks_entry_screen.h"

#include "calendar/exam_closed_meanwhile.h"
#include "calendar/exam_texts.h"
#include "exams/exam_service.h"
#include "models/database_error.h"
#include "platform/count_text.h"
#include "pupils/records_moment.h"
#include "pupils/student_directory.h"
#include "school/profile_saver.h"
#include "school/school_structure.h"
#include "screens/marks/marks_form.h"
#include "screens/marks/marks_grid.h"
#include "screens/marks/marks_grid_view.h"
#include "screens/shared/close_exam_dialog.h"
#include "screens/shared/import_check_dialog.h"
#include "screens/shared/pupil_card_delegate.h"
#include "screens/shared/pupil_filter_model.h"
#include "screens/shared/pupil_list_model.h"
#include "screens/shared/pupil_list_page.h"
#include "screens/shared/reopen_exam_dialog.h"
#include "spreadsheets/csv_file.h"
#include "spreadsheets/marks_import.h"
#include "store/failure_text.h"
#include "ui/dialog_runner.h"
#include "ui/file_dialog.h"
#include "ui/line_icon.h"
#include "ui/notice.h"
#include "ui/records_changes.h"
#include "ui/theme.h"
#include "ui/widgets/empty_state.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// The second line of a pupil's row. An average of 67.38 shows as "67.4"; both values go into one
// arg call, so a percent sign in the grade is not taken for a place marker.
QString marksLine(const StudentRecord& s)
{
    if (!s.hasMarks())
        return QCoreApplication::translate("MarksEntryScreen", "No marks entered yet");
    return QCoreApplication::translate("MarksEntryScreen", "Avg: %1 | Grade: %2")
        .arg(QString::number(s.average, 'f', 1), s.overall_grade);
}

}  // namespace

MarksEntryScreen::MarksEntryScreen(std::optional<qint64> chosenClassId, QWidget* parent)
    : QWidget(parent), m_selectedClassId(chosenClassId)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The pupils pass from this model through the filter to the page, so rows seen in the list are
    // the filter's rows and studentAt has to map them back.
    m_model = new PupilListModel(&marksLine, this);
    m_filtered = new PupilFilterModel(m_model, this);
    m_page = new PupilListPage(m_filtered, PupilCardDelegate::Trailing::Arrow, true, 10, this);
    layout->addWidget(m_page);
    m_page->setEmptyPage(buildEmptyPage());
    m_page->setBanner(buildExamBanner());
    // Made before buildListControls runs, because that connects the search field straight to the
    // grid.
    m_grid = new MarksGrid(m_page);
    m_page->setAlternative(m_grid);
    buildListControls();
    // The list shows every pupil's figures: a marks save (the form, the grid, an
    // import) reads it again. The grid follows the same announcement itself.
    RecordsChanges* changes = RecordsChanges::of(this);
    // Reads just the list again. loadPupils puts the page in its busy state, so showContent has to
    // follow to bring the list back.
    connect(changes, &RecordsChanges::marksChanged, this, [this] {
        loadPupils();
        showContent();
    });
    // After a close or a reopening every pupil's marks are another exam's.
    connect(changes, &RecordsChanges::examsChanged, this, &MarksEntryScreen::load);
    connect(m_page, &PupilListPage::formClosed, this, &MarksEntryScreen::showContent);

    // Runs on the next turn of the event loop, so the section can appear before the reading
    // starts. Until then m_loading keeps its initial true, which makes enterMarks and
    // classForAction refuse.
    QTimer::singleShot(0, this, &MarksEntryScreen::load);
}

QWidget* MarksEntryScreen::buildEmptyPage()
{
    auto* page = new EmptyState(LineIcon::Shape::NoteEdit, tr("No pupils registered"), m_page);
    page->addHint(tr("Go to Registration first"));
    return page;
}

QWidget* MarksEntryScreen::buildExamBanner()
{
    m_examBanner = new QWidget(m_page);
    m_examBanner->setObjectName(QStringLiteral("examBanner"));
    m_examBanner->setAttribute(Qt::WA_StyledBackground);
    Theme::apply(m_examBanner, Theme::Style::ExamBar);
    auto* row = new QHBoxLayout(m_examBanner);
    row->setContentsMargins(24, 6, 24, 6);
    row->setSpacing(8);
    auto* caption = new QLabel(tr("Current exam"), m_examBanner);
    caption->setAccessibleName(caption->text());
    Theme::apply(caption, Theme::Style::Hint);
    m_examHeading = new QLabel(m_examBanner);
    m_examHeading->setObjectName(QStringLiteral("examHeading"));
    // The heading is built from stored text, so characters such as "<" must show as they are and
    // not be read as markup.
    m_examHeading->setTextFormat(Qt::PlainText);
    Theme::apply(m_examHeading, Theme::Style::StatusText);
    row->addWidget(caption);
    row->addWidget(m_examHeading, 1);
    // Hidden until showExamHeading finds a chosen class.
    m_examBanner->hide();
    return m_examBanner;
}

void MarksEntryScreen::showExamHeading()
{
    const int selected = selectedClassIndex();
    const QString heading = selected < 0 ? QString() : ExamTexts::heading(&m_classes[size_t(selected)], m_profile);
    m_examHeading->setText(heading);
    m_examHeading->setAccessibleName(heading);
    m_examBanner->setVisible(selected >= 0);
}

// Asks isHidden, not isVisible: a banner that is set to show but whose window is not yet on screen
// still counts as shown, so its heading is returned.
QString MarksEntryScreen::examHeading() const { return m_examBanner->isHidden() ? QString() : m_examHeading->text(); }

void MarksEntryScreen::buildListControls()
{
    QWidget* toolBar = m_page->toolBar();
    Theme::apply(toolBar, Theme::Style::SearchBar);
    QHBoxLayout* row = m_page->toolBarRow();

    m_classChoice = new QComboBox(toolBar);
    m_classChoice->setAccessibleName(tr("Class"));
    m_classChoice->setMinimumWidth(160);
    connect(m_classChoice, &QComboBox::currentIndexChanged, this, &MarksEntryScreen::chooseClass);
    row->addWidget(m_classChoice);

    m_search = new QLineEdit(toolBar);
    m_search->setPlaceholderText(tr("Search pupil..."));
    m_search->setAccessibleName(tr("Search pupil..."));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(LineIcon::icon(LineIcon::Shape::Search, Theme::grey(), 18), QLineEdit::LeadingPosition);
    // The one field feeds both the list's filter and the grid, whichever is in view, so switching
    // views keeps the same search.
    connect(m_search, &QLineEdit::textChanged, m_filtered, &PupilFilterModel::setSearch);
    connect(m_search, &QLineEdit::textChanged, m_grid, &MarksGrid::setSearch);
    row->addWidget(m_search, 1);

    m_filterChoice = new QComboBox(toolBar);
    m_filterChoice->setAccessibleName(tr("Marks filter"));
    // Each item carries its enum value as data, and the handler reads that instead of the
    // position, so the items can be reordered without changing what they filter.
    m_filterChoice->addItem(tr("All"), int(PupilFilter::Marks::All));
    m_filterChoice->addItem(tr("With Marks"), int(PupilFilter::Marks::WithMarks));
    m_filterChoice->addItem(tr("No Marks"), int(PupilFilter::Marks::NoMarks));
    m_filterChoice->setMinimumWidth(130);
    connect(m_filterChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_filtered->setMarks(PupilFilter::Marks(m_filterChoice->itemData(index).toInt()));
        m_grid->setMarksFilter(PupilFilter::Marks(m_filterChoice->itemData(index).toInt()));
    });
    row->addWidget(m_filterChoice);

    m_import = new QPushButton(tr("Import…"), toolBar);
    m_import->setAccessibleName(m_import->text());
    m_import->setToolTip(tr("Save the chosen class's marks from a CSV file"));
    m_import->setCursor(Qt::PointingHandCursor);
    connect(m_import, &QPushButton::clicked, this, &MarksEntryScreen::importMarks);
    row->addWidget(m_import);

    m_closeExam = new QPushButton(tr("Close Exam…"), toolBar);
    m_closeExam->setAccessibleName(m_closeExam->text());
    m_closeExam->setToolTip(tr("Keep this exam's results as they stand and start the next exam"));
    m_closeExam->setCursor(Qt::PointingHandCursor);
    connect(m_closeExam, &QPushButton::clicked, this, &MarksEntryScreen::closeExam);
    row->addWidget(m_closeExam);

    m_reopenExam = new QPushButton(tr("Reopen Exam…"), toolBar);
    m_reopenExam->setAccessibleName(m_reopenExam->text());
    m_reopenExam->setToolTip(
        tr("Make the class's last closed exam its current exam again, while the next one has no marks"));
    m_reopenExam->setCursor(Qt::PointingHandCursor);
    m_reopenExam->hide();
    connect(m_reopenExam, &QPushButton::clicked, this, &MarksEntryScreen::reopenExam);
    row->addWidget(m_reopenExam);

    row->addWidget(m_page->addHistory(
        [this](const QModelIndex& index) -> std::optional<qint64> { return studentAt(index.row()).id; }));

    // The two views of the section, side by side like a segmented switch.
    m_listButton = new QPushButton(tr("List"), toolBar);
    m_gridButton = new QPushButton(tr("Grid"), toolBar);
    m_listButton->setToolTip(tr("One pupil at a time"));
    m_gridButton->setToolTip(tr("The whole class at once: pupils as rows, subjects as columns"));
    for (QPushButton* button : {m_listButton, m_gridButton}) {
        button->setAccessibleName(button->text());
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        Theme::apply(button, Theme::Style::ToggleButton);
    }
    // The two buttons are in no exclusive group: a click toggles just the one clicked, and
    // showGrid then sets both from the view really shown.
    m_listButton->setChecked(true);
    auto* views = new QHBoxLayout;
    views->setSpacing(0);
    views->addWidget(m_listButton);
    views->addWidget(m_gridButton);
    row->addLayout(views);
    connect(m_listButton, &QPushButton::clicked, this, [this] { showGrid(false); });
    connect(m_gridButton, &QPushButton::clicked, this, [this] { showGrid(true); });

    QListView* list = m_page->list();
    list->setCursor(Qt::PointingHandCursor);
    // A click opens the pupil, as does Enter on the selected row.
    connect(list, &QListView::clicked, this, [this](const QModelIndex& index) { enterMarks(studentAt(index.row())); });
    // Where the style activates items on a single click, Qt emits this right after clicked, when
    // the form is already open; the check keeps the same click from being handled twice.
    connect(list, &QListView::activated, this, [this](const QModelIndex& index) {
        if (!m_page->hasForm())
            enterMarks(studentAt(index.row()));
    });
}

QListView* MarksEntryScreen::listView() const { return m_page->list(); }

// Null when no form is open or the open one is not a MarksForm.
MarksForm* MarksEntryScreen::form() const { return qobject_cast<MarksForm*>(m_page->form()); }

void MarksEntryScreen::load()
{
    // Comes before the grid's load because it may replace m_selectedClassId when the chosen class
    // is gone.
    loadPupils();
    // Every caller has saved or discarded the grid's typing before (an import, a
    // form's save), so the grid is read afresh with the stored marks.
    if (gridShown())
        m_grid->loadClass(m_selectedClassId);
    showContent();
}

void MarksEntryScreen::loadPupils()
{
    m_loading = true;
    m_page->showBusy();
    // Stays empty if any of the reads below throws, so the list then has no pupils, while
    // m_classes and m_profile keep the last values that were read successfully.
    std::vector<StudentRecord> students;
    try {
        // The classes and the pupils listed under them, of one moment.
        RecordsMoment moment;
        m_classes = SchoolStructure::classes();
        m_profile = ProfileSaver::stored();
        students = StudentDirectory::loadAll();
    } catch (const std::exception& error) {
        // Show what was read before the failure, and say why the list is short.
        Notice::show(this, FailureText::notice(tr("The pupils could not be read"), error), Notice::Kind::Error);
    }
    // The class chosen before (here or handed down by the shell) may be gone since.
    if (selectedClassIndex() < 0)
        m_selectedClassId = m_classes.empty() ? std::nullopt : m_classes.front().id;
    m_model->setStudents(std::move(students));
    // Needs the selection settled above and the new classes, as it looks up the chosen class's
    // place to set the class choice, the filter, the heading and the reopen button.
    fillClassChoice();
    m_loading = false;
}

void MarksEntryScreen::fillClassChoice()
{
    // Without the blocker the refill would count as a choice by the user: the first addItem makes
    // index 0 current, so chooseClass would switch from, say, the third class to the first, ask
    // about typed marks and emit classChosen.
    const QSignalBlocker blocker(m_classChoice);
    m_classChoice->clear();
    for (const SchoolClass& schoolClass : m_classes)
        m_classChoice->addItem(schoolClass.name);
    m_classChoice->setCurrentIndex(selectedClassIndex());
    m_classChoice->setVisible(!m_classes.empty());
    m_import->setVisible(!m_classes.empty());
    m_closeExam->setVisible(!m_classes.empty());
    m_listButton->setVisible(!m_classes.empty());
    m_gridButton->setVisible(!m_classes.empty());
    // Called here directly, since the blocked signal does not bring chooseClass to do it.
    applyClassFilter();
    showReopen();
}

void MarksEntryScreen::showReopen()
{
    const int selected = selectedClassIndex();
    bool closed = false;
    if (selected >= 0) {
        try {
            // The id can be read without a check because selectedClassIndex returns just classes
            // that have one.
            closed = !ExamService::closedExams(*m_classes[size_t(selected)].id).empty();
        } catch (const std::exception&) {
            // Offered anyway: the dialog reads the records again and says what failed.
            closed = true;
        }
    }
    m_reopenExam->setVisible(closed);
}

// Runs after the combo box has already moved, while m_selectedClassId still holds the old class.
// That is what lets a refused discard put the box back: the old id gives the index to return to,
// with the signal blocked so the question is not asked again.
void MarksEntryScreen::chooseClass(int index)
{
    if (gridShown() && !m_grid->confirmDiscard()) {
        // Back to the class whose typed marks were kept.
        const QSignalBlocker blocker(m_classChoice);
        if (const int kept = selectedClassIndex(); kept >= 0)
            m_classChoice->setCurrentIndex(kept);
        return;
    }
    // An index of -1, a box with no current item, leaves the chosen class as it was.
    if (index >= 0 && index < int(m_classes.size()))
        m_selectedClassId = m_classes[size_t(index)].id;
    applyClassFilter();
    showReopen();
    if (m_selectedClassId)
        emit classChosen(*m_selectedClassId);
    if (gridShown())
        m_grid->loadClass(m_selectedClassId);
}

bool MarksEntryScreen::showGrid(bool shown)
{
    // Nothing to switch, or a form is open and the grid must wait. The click has still toggled a
    // button, so both are set back; the result is true because no typed marks held the user here.
    if (shown == gridShown() || (shown && m_page->hasForm())) {
        m_listButton->setChecked(!gridShown());
        m_gridButton->setChecked(gridShown());
        return true;
    }
    // Going to the grid needs no question; leaving it does.
    const bool leave = shown || m_grid->confirmDiscard();
    if (leave) {
        // The grid is filled before it is brought into view, so it does not appear with an earlier
        // content.
        if (shown)
            m_grid->loadClass(m_selectedClassId);
        m_page->showAlternative(shown);
        if (!shown)
            m_grid->loadClass(std::nullopt);  // nothing typed is kept behind the list
        else
            m_grid->view()->setFocus();
    }
    // Set from the view itself and not from the request, so after "Cancel" the grid button is
    // checked again although the list button was clicked.
    m_listButton->setChecked(!gridShown());
    m_gridButton->setChecked(gridShown());
    return leave;
}

bool MarksEntryScreen::gridShown() const { return m_page->alternativeShown(); }

// Pupils are narrowed by the class's name, not its id. The heading is refreshed along with the
// filter, so the two name the same class.
void MarksEntryScreen::applyClassFilter()
{
    const int selected = selectedClassIndex();
    m_filtered->setClassName(selected < 0 ? std::nullopt : std::optional<QString>(m_classes[size_t(selected)].name));
    showExamHeading();
}

int MarksEntryScreen::selectedClassIndex() const
{
    for (size_t i = 0; i < m_classes.size(); ++i) {
        // The first test matters because two empty optionals compare equal: with no class chosen,
        // a class without an id would otherwise match.
        if (m_classes[i].id && m_classes[i].id == m_selectedClassId)
            return int(i);
    }
    return -1;
}

int MarksEntryScreen::classForAction()
{
    // Refuses without a notice; the missing class further down is the one refusal explained here.
    if (m_page->hasForm() || m_loading)
        return -1;
    if (gridShown()) {
        // Asked before the caller opens any dialog, so "Cancel" stops the action with the typed
        // marks still in the grid.
        if (!m_grid->confirmDiscard())
            return -1;
        // Discarded means gone: nothing typed for this exam stays in the grid to be
        // saved after a close into the next one.
        if (m_grid->hasUnsavedChanges())
            m_grid->discardTyped();
    }
    const int selected = selectedClassIndex();
    if (selected < 0)
        Notice::show(this, tr("Choose a class first"), Notice::Kind::Warning);
    return selected;
}

void MarksEntryScreen::importMarks()
{
    const int selected = classForAction();
    if (selected < 0)
        return;
    // A copy, because the dialogs below run their own event loop, in which a reload can replace
    // m_classes and leave a reference or the index pointing at something else.
    const SchoolClass chosen = m_classes[size_t(selected)];
    const QString title = tr("Import Marks for %1").arg(chosen.name);
    const QString path = FileDialog::openFileName(this, title, tr("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    try {
        // Reading and checking write nothing; the records change in apply, which is reached after
        // the user confirms the check view.
        const MarksImport import(CsvFile::readFile(path), *chosen.id);
        const int good = import.check().goodCount();
        ImportCheckDialog dialog(title, import.check(), tr("Import marks of %n pupil(s)", "", int(good)), this);
        if (!DialogRunner::exec(dialog))
            return;
        // Filled by apply, so the notice names the exam the marks really went into and not the one
        // in the heading.
        QString exam;
        const int saved = import.apply(&exam);
        Notice::show(this, tr("Marks saved for %1 into %2").arg(CountText::pupils(saved), exam), Notice::Kind::Success);
    } catch (const ExamClosedMeanwhile& refusal) {
        // The check view stayed open across a close (here or in another program).
        Notice::show(this, tr("Marks not imported\n") + refusal.message(), Notice::Kind::Error);
        // Reads the classes again so the heading and the list show the exam that is current now.
        // The return skips the announcement below, as no marks were saved.
        load();
        return;
    } catch (const DatabaseError& error) {
        Notice::show(this, tr("The import failed and nothing was written: %1").arg(QString::fromUtf8(error.what())),
                     Notice::Kind::Error);
        return;
    }
    // Reached after a completed import alone, since each earlier exit returns. This section's own
    // list is refreshed by it too, through the connection made in the constructor.
    emit RecordsChanges::of(this)->marksChanged(*chosen.id);
}

void MarksEntryScreen::closeExam()
{
    const int selected = classForAction();
    if (selected < 0)
        return;
    // The dialog announces the close, on which the section reads its class again.
    CloseExamDialog dialog(m_classes, selected, this);
    if (!DialogRunner::exec(dialog))
        return;
    // The text comes from the dialog, as m_classes may have been read again while it ran and the
    // index no longer be valid.
    Notice::show(this, dialog.outcome(), Notice::Kind::Success);
}

void MarksEntryScreen::reopenExam()
{
    const int selected = classForAction();
    if (selected < 0)
        return;
    std::optional<ExamService::Reopening> reopening;
    try {
        // Read at the moment of the click, because the button's visibility dates from the last
        // load or class choice and may be out of date.
        reopening = ExamService::reopeningOfClass(*m_classes[size_t(selected)].id);
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("The class's closed exams could not be read"), error),
                     Notice::Kind::Error);
        return;
    }
    if (!reopening) {
        Notice::show(this, tr("%1 has no closed exam to reopen").arg(m_classes[size_t(selected)].name),
                     Notice::Kind::Warning);
        // Corrects the button, which can be showing wrongly when an exam was reopened elsewhere or
        // when showReopen could not read the records.
        showReopen();
        return;
    }
    ReopenExamDialog dialog(*reopening, this);
    if (!DialogRunner::exec(dialog))
        return;
    Notice::show(this, dialog.outcome(), Notice::Kind::Success);
}

// Counts the whole model, not the filtered rows: with 40 pupils and a search that matches none,
// the flag stays false, so the page is not told that there are no pupils.
void MarksEntryScreen::showContent() { m_page->showList(m_model->rowCount() == 0); }

// Takes a row of the filtered list, which must exist, and maps it to the model's row: the first
// row shown may be the model's eighteenth. Use the reference before the next loadPupils, which
// replaces the model's pupils.
const StudentRecord& MarksEntryScreen::studentAt(int filteredRow) const
{
    return m_model->student(m_filtered->mapToSource(m_filtered->index(filteredRow, 0)).row());
}

void MarksEntryScreen::enterMarks(const StudentRecord& student)
{
    if (m_page->hasForm() || m_loading)
        return;
    std::optional<qint64> classId;
    for (const SchoolClass& schoolClass : m_classes) {
        // The pupil record is matched by class name, and the first class of that name gives the id
        // needed to read the subjects.
        if (schoolClass.name == student.class_name) {
            classId = schoolClass.id;
            break;
        }
    }
    if (!classId)
        return;
    // Read before the form is made, so a failure leaves the list in place with a notice and no
    // half-filled form opens.
    std::vector<SchoolSubject> subjects;
    try {
        subjects = SchoolStructure::subjects(*classId);
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("The subjects of this class could not be read"), error),
                     Notice::Kind::Error);
        return;
    }
    auto* form = new MarksForm(student, std::move(subjects), m_page);
    // The form does not close itself: its finished signal has the page close it, and the page's
    // formClosed then brings back showContent.
    connect(form, &MarksForm::finished, m_page, &PupilListPage::closeForm);
    m_page->openForm(form);
}

// An open form comes before the grid. False means that nothing was saved here, which includes the
// plain list, where there is nothing to save.
bool MarksEntryScreen::saveInView()
{
    if (MarksForm* open = form())
        return open->saveInView();
    return gridShown() && m_grid->saveInView();
}

// Asks whichever editor is open, the form first; the plain list holds nothing typed and lets the
// user go at once.
bool MarksEntryScreen::confirmLeave()
{
    if (MarksForm* open = form())
        return open->confirmDiscard();
    return !gridShown() || m_grid->confirmDiscard();
}
