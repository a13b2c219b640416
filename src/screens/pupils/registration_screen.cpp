/*
 * Shows the registered pupils as cards, narrowed by class and search, and starts registering,
 * editing, deleting and importing them. load() reads pupils and classes, fills m_model and the
 * class box, and ends in showContent(). Deletion and import do not touch the list themselves: they
 * emit pupilsChanged, which the constructor connects to load(). The cards come from m_filtered, so
 * a row is turned into a pupil through studentAt(). Opening a form or an import is refused while a
 * form is open or m_loading is set.
 */
#include "screens/pupils/registration_screen.h"

#include "models/database_error.h"
#include "platform/count_text.h"
#include "pupils/records_moment.h"
#include "pupils/student_directory.h"
#include "pupils/student_service.h"
#include "school/school_structure.h"
#include "screens/pupils/former_pupils_dialog.h"
#include "screens/pupils/student_form.h"
#include "screens/shared/import_check_dialog.h"
#include "screens/shared/pupil_card_delegate.h"
#include "screens/shared/pupil_filter_model.h"
#include "screens/shared/pupil_list_model.h"
#include "screens/shared/pupil_list_page.h"
#include "spreadsheets/csv_file.h"
#include "spreadsheets/pupil_import.h"
#include "store/failure_text.h"
#include "ui/dialog_runner.h"
#include "ui/file_dialog.h"
#include "ui/line_icon.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/records_changes.h"
#include "ui/theme.h"
#include "ui/widgets/empty_state.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// For sex F, class P5 and stream East the untranslated line is "F | P5 Stream East", followed by "
// | Marks entered" once there are marks. A free function has no tr(), so the translation context
// is named explicitly.
QString cardLine(const StudentRecord& s)
{
    QString line = s.sex + QStringLiteral(" | ") + s.class_name +
                   QCoreApplication::translate("RegistrationScreen", " Stream ") + s.stream;
    if (s.hasMarks())
        line += QCoreApplication::translate("RegistrationScreen", " | Marks entered");
    return line;
}

// Delete on a selected card starts its deletion, as the bin does.
class DeleteKeyFilter : public QObject {
public:
    DeleteKeyFilter(std::function<void()> onDelete, QObject* parent) : QObject(parent), m_onDelete(std::move(onDelete))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type is tested before the cast, because only key events may be treated as QKeyEvent.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            m_onDelete();
            // True ends the handling here, so the list does not see the Delete key; other events
            // go on as usual.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onDelete;
};

}  // namespace

// Built in order of dependence: the filter needs the model, the page needs the filter, and
// buildListControls() puts its widgets into the page.
RegistrationScreen::RegistrationScreen(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_model = new PupilListModel(&cardLine, this);
    m_filtered = new PupilFilterModel(m_model, this);
    m_page = new PupilListPage(m_filtered, PupilCardDelegate::Trailing::EditAndDelete, false, 70, this);
    layout->addWidget(m_page);
    m_page->setEmptyPage(buildEmptyPage());
    buildListControls();
    // Every registration, edit, deletion and import reads the list again.
    connect(RecordsChanges::of(this), &RecordsChanges::pupilsChanged, this, &RegistrationScreen::load);
    connect(m_page, &PupilListPage::formClosed, this, &RegistrationScreen::showContent);

    // The first load waits for the event loop, so the constructor returns without reading the
    // database; the call is dropped if the screen is destroyed before then.
    QTimer::singleShot(0, this, &RegistrationScreen::load);
}

// Called for the empty page and again for the tool bar. A widget can have only one parent, so each
// place gets a button of its own.
QPushButton* RegistrationScreen::importButton(QWidget* parent)
{
    auto* button = new QPushButton(tr("Import…"), parent);
    button->setAccessibleName(button->text());
    button->setToolTip(tr("Register the pupils of a CSV file"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    connect(button, &QPushButton::clicked, this, &RegistrationScreen::importPupils);
    return button;
}

QPushButton* RegistrationScreen::formerPupilsButton(QWidget* parent)
{
    auto* button = new QPushButton(tr("Former Pupils…"), parent);
    button->setAccessibleName(button->text());
    button->setToolTip(tr("Pupils who left school at a promotion"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    connect(button, &QPushButton::clicked, this, &RegistrationScreen::showFormerPupils);
    return button;
}

void RegistrationScreen::showFormerPupils()
{
    if (m_page->hasForm())
        return;
    FormerPupilsDialog dialog(this);
    DialogRunner::exec(dialog);
}

// Reads and checks the file, shows the result, and writes only after the user agrees. Cancelling
// either dialog leaves the records as they are.
void RegistrationScreen::importPupils()
{
    // An open form holds the classes it was given, and a running load is about to replace the
    // list, so neither is mixed with an import.
    if (m_page->hasForm() || m_loading)
        return;
    const QString path = FileDialog::openFileName(this, tr("Import Pupils"), tr("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    try {
        const PupilImport import(CsvFile::readFile(path));
        const int good = import.check().goodCount();
        ImportCheckDialog dialog(tr("Import Pupils"), import.check(), tr("Import %n pupil(s)", "", int(good)), this);
        if (!DialogRunner::exec(dialog))
            return;
        // The notice counts the records that apply() returned as stored, not the good rows counted
        // before the dialog.
        const std::vector<StudentRecord> stored = import.apply();
        Notice::show(this, tr("%n pupil(s) imported", "", int(stored.size())), Notice::Kind::Success);
    } catch (const DatabaseError& error) {
        Notice::show(this, tr("The import failed and nothing was written: %1").arg(QString::fromUtf8(error.what())),
                     Notice::Kind::Error);
        return;
    }
    // Reached only after a successful import, since the cancelled and failed paths have returned.
    // This signal is what makes the list load again.
    emit RecordsChanges::of(this)->pupilsChanged();
}

QWidget* RegistrationScreen::buildEmptyPage()
{
    auto* page = new EmptyState(LineIcon::Shape::PersonAdd, tr("No pupils registered"), m_page);
    auto* first = new QPushButton(tr("Register First Pupil"), page);
    first->setAccessibleName(first->text());
    first->setIcon(LineIcon::icon(LineIcon::Shape::PersonAdd, Theme::onAccent(), 18));
    first->setCursor(Qt::PointingHandCursor);
    Theme::apply(first, Theme::Style::PrimaryButton);
    first->setMinimumHeight(40);
    connect(first, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    page->addBelow(first, 12);
    page->addBelow(importButton(page), 8);
    // Every pupil may have left school at a promotion: their list stays reachable.
    page->addBelow(formerPupilsButton(page), 8);
    return page;
}

// Fills the page's tool bar from left to right, connects the cards and makes the floating button.
// It needs m_page, and must run before load(), which uses m_classFilter and m_count.
void RegistrationScreen::buildListControls()
{
    QWidget* header = m_page->toolBar();
    m_count = new QLabel(header);
    Theme::apply(m_count, Theme::Style::PageTitle);
    m_page->toolBarRow()->addWidget(m_count);

    m_classFilter = new QComboBox(header);
    m_classFilter->setAccessibleName(tr("Class filter"));
    m_classFilter->setToolTip(tr("Show the pupils of one class"));
    m_classFilter->setMinimumWidth(150);
    m_classFilter->setMinimumHeight(34);
    // Each entry carries its class name as data, and "All classes" carries an empty one. Index -1,
    // meaning no entry, is ignored.
    connect(m_classFilter, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            chooseClass(m_classFilter->itemData(index).toString());
    });
    m_page->toolBarRow()->addWidget(m_classFilter);
    m_search = new QLineEdit(header);
    m_search->setPlaceholderText(tr("Search pupil..."));
    m_search->setAccessibleName(tr("Search pupil..."));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(34);
    m_search->addAction(LineIcon::icon(LineIcon::Shape::Search, Theme::grey(), 18), QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, this, &RegistrationScreen::setSearch);
    m_page->toolBarRow()->addWidget(m_search, 1);

    // The page gives an index of the narrowed list, and the function translates it into the
    // pupil's id.
    m_page->toolBarRow()->addWidget(m_page->addHistory(
        [this](const QModelIndex& index) -> std::optional<qint64> { return studentAt(index.row()).id; }));
    m_page->toolBarRow()->addWidget(formerPupilsButton(header));
    m_page->toolBarRow()->addWidget(importButton(header));
    auto* add = new QPushButton(tr("Register Pupil"), header);
    add->setAccessibleName(add->text());
    add->setIcon(LineIcon::icon(LineIcon::Shape::Plus, Theme::onAccent(), 18));
    add->setCursor(Qt::PointingHandCursor);
    Theme::apply(add, Theme::Style::PrimaryButton);
    connect(add, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    m_page->toolBarRow()->addWidget(add);

    QListView* list = m_page->list();
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list's rows are the narrowed ones: each is read through the filter.
    connect(m_page->delegate(), &PupilCardDelegate::editRequested, this,
            [this](const QModelIndex& index) { openForm(studentAt(index.row())); });
    connect(m_page->delegate(), &PupilCardDelegate::deleteRequested, this,
            [this](const QModelIndex& index) { deleteStudent(studentAt(index.row())); });
    connect(list, &QListView::activated, this, [this](const QModelIndex& index) { openForm(studentAt(index.row())); });
    list->installEventFilter(new DeleteKeyFilter(
        [this, list] {
            // The current index is invalid when no card is current, as in an empty list, and the
            // key then does nothing.
            const QModelIndex current = list->currentIndex();
            if (current.isValid())
                deleteStudent(studentAt(current.row()));
        },
        list));

    QWidget* listPage = m_page->listPage();
    // A child of the list page but in no layout, so it can lie over the cards;
    // placeFloatingButton() has to position it.
    m_floating = new QPushButton(listPage);
    m_floating->setToolTip(tr("Register Pupil"));
    m_floating->setAccessibleName(tr("Register Pupil"));
    m_floating->setIcon(LineIcon::icon(LineIcon::Shape::Plus, Theme::onAccent(), 26));
    m_floating->setIconSize({26, 26});
    m_floating->setFixedSize(56, 56);
    m_floating->setCursor(Qt::PointingHandCursor);
    // The radius of 28 is half the fixed size of 56, which makes the button a circle; change the
    // two together.
    m_floating->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 28px; }"
                                             "QPushButton:hover { background: %2; }")
                                  .arg(Theme::accent().name(), Theme::accentHover().name()));
    connect(m_floating, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
}

// Reads everything again and rebuilds the view. It runs at the start and after each pupilsChanged,
// and keeps the chosen class and the search text.
void RegistrationScreen::load()
{
    m_loading = true;
    m_page->showBusy();
    std::vector<StudentRecord> students;
    try {
        // The pupils and the classes they are listed under, of one moment.
        RecordsMoment moment;
        students = StudentDirectory::loadAll();
        m_classes = SchoolStructure::classes();
    } catch (const std::exception& error) {
        // Show what was read before the failure, and say why the list is short.
        Notice::show(this, FailureText::notice(tr("The pupils could not be read"), error), Notice::Kind::Error);
    }
    // Model first, then the class box, then the page: fillClassFilter() may drop a class that is
    // gone, and the count written by showContent() must already reflect that.
    m_model->setStudents(std::move(students));
    fillClassFilter();
    m_loading = false;
    showContent();
}

void RegistrationScreen::fillClassFilter()
{
    // Without this, adding the first entry would select it and run chooseClass() with an empty
    // name, so each reload would lose the chosen class.
    const QSignalBlocker blocker(m_classFilter);
    m_classFilter->clear();
    m_classFilter->addItem(tr("All classes"), QString());
    for (const SchoolClass& schoolClass : m_classes)
        m_classFilter->addItem(schoolClass.name, schoolClass.name);
    // A class renamed or removed since it was chosen leaves every class shown.
    int chosen = m_filterClass.isEmpty() ? 0 : m_classFilter->findData(m_filterClass);
    // findData() gives -1 for a name no longer in the box. With classes P4, P5 and P6, a chosen P5
    // is found at index 2, because "All classes" takes index 0.
    if (chosen < 0) {
        chosen = 0;
        m_filterClass.clear();
        m_filtered->setClassName(std::nullopt);
    }
    m_classFilter->setCurrentIndex(chosen);
}

// Serves both the box and calls from code. The name is remembered for the next reload, and an
// empty name means no class filter, not a class without a name.
void RegistrationScreen::chooseClass(const QString& className)
{
    m_filterClass = className;
    m_filtered->setClassName(className.isEmpty() ? std::nullopt : std::optional<QString>(className));
    // When the box itself made the call, its index already matches and nothing happens here. For a
    // call from code the box is moved to the class, with signals blocked so that this method is
    // not entered again.
    if (const int index = className.isEmpty() ? 0 : m_classFilter->findData(className);
        index >= 0 && index != m_classFilter->currentIndex()) {
        const QSignalBlocker blocker(m_classFilter);
        m_classFilter->setCurrentIndex(index);
    }
    updateCount();
}

void RegistrationScreen::setSearch(const QString& text)
{
    // For a new text this call only changes the field; the nested call made by textChanged finds
    // the texts equal and does the filtering.
    if (m_search->text() != text) {
        m_search->setText(text);  // comes back here through textChanged
        return;
    }
    m_filtered->setSearch(text);
    updateCount();
}

const StudentRecord& RegistrationScreen::studentAt(int shownRow) const
{
    // Cards are numbered as shown, after filtering, so the row must be mapped to the source model
    // before the pupil is looked up.
    return m_model->student(m_filtered->mapToSource(m_filtered->index(shownRow, 0)).row());
}

void RegistrationScreen::updateCount()
{
    const int all = m_model->rowCount();
    const int shown = m_filtered->rowCount();
    // Decided by whether a filter is set, not by comparing the counts: a search that matches
    // everyone still shows both numbers. With 12 of 240 pupils shown, the text is "12 of " and the
    // pupil count for 240.
    const bool narrowed = !m_filterClass.isEmpty() || !m_filtered->filter().search().isEmpty();
    m_count->setText(narrowed ? tr("%1 of %2").arg(shown).arg(CountText::pupils(all)) : CountText::pupils(all));
    m_count->setAccessibleName(m_count->text());
}

void RegistrationScreen::showContent()
{
    updateCount();
    // Only a model without pupils counts as empty. When the filters hide everyone, the list page
    // stays, so the filters can be changed.
    m_page->showList(m_model->rowCount() == 0);
    placeFloatingButton();
}

bool RegistrationScreen::saveInView()
{
    // Without an open form there is nothing to save in view, and the answer is false.
    StudentForm* open = form();
    return open && open->saveInView();
}

QListView* RegistrationScreen::listView() const { return m_page->list(); }

PupilCardDelegate* RegistrationScreen::delegate() const { return m_page->delegate(); }

// Null when the page has no form or holds one of another type.
StudentForm* RegistrationScreen::form() const { return qobject_cast<StudentForm*>(m_page->form()); }

// Without a student the form registers a new pupil; with one it edits that pupil.
void RegistrationScreen::openForm(std::optional<StudentRecord> student)
{
    if (m_page->hasForm() || m_loading)
        return;
    // Must be read before student is moved into the form, after which its content can no longer be
    // relied on.
    const bool registering = !student.has_value();
    auto* form = new StudentForm(std::move(student), m_classes, m_page);
    // A new registration starts from the class and stream of the last pupil registered on this
    // screen. Until there has been one, m_lastClass is empty and the form keeps its own start.
    if (registering && !m_lastClass.isEmpty())
        form->startFrom(m_lastClass, m_lastStream);
    connect(form, &StudentForm::finished, m_page, &PupilListPage::closeForm);
    // The next pupil is typed on the same page, from the class and stream of the last;
    // the list behind it follows the registration announced.
    connect(form, &StudentForm::registered, this, [this](const StudentRecord& stored) {
        m_lastClass = stored.class_name;
        m_lastStream = stored.stream;
    });
    m_page->openForm(form);
}

void RegistrationScreen::deleteStudent(const StudentRecord& student)
{
    const bool confirmed =
        MessageBox::confirm(this, tr("Delete Pupil"), tr("Delete %1?").arg(student.fullName()), tr("Delete"));
    // A record without an id has no stored pupil to delete, so it ends here just like a refused
    // confirmation.
    if (!confirmed || !student.id)
        return;
    try {
        StudentService::deleteStudent(*student.id);
    } catch (const std::exception& error) {
        // One transaction: nothing was removed.
        Notice::show(this, FailureText::notice(tr("The pupil was not deleted"), error), Notice::Kind::Error);
        return;
    }
    // Sent only after the deletion has succeeded; the connected load() then takes the card off the
    // list.
    emit RecordsChanges::of(this)->pupilsChanged();
}

void RegistrationScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeFloatingButton();
}

void RegistrationScreen::placeFloatingButton()
{
    // Null means buildListControls() has not made the button yet.
    if (!m_floating)
        return;
    m_floating->setVisible(m_model->rowCount() > 0);
    const QWidget* listPage = m_page->listPage();
    // Keeps the button 28 from the right edge and 24 from the bottom. On a list page of 1000 by
    // 600, its top left corner is at 1000 - 56 - 28 = 916 and 600 - 56 - 24 = 520.
    m_floating->move(listPage->width() - m_floating->width() - 28, listPage->height() - m_floating->height() - 24);
    // The list is a sibling widget and could cover the button, so the button is brought to the
    // front.
    m_floating->raise();
}
