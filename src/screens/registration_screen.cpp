/*
 * Shows the pupils as cards and switches a stack between a busy page, an empty page, the list and,
 * while one is open, the form. load() reads pupils and classes into m_model and m_classes, and
 * showContent() then picks the page by the number of rows. An import, a deletion and a form closed
 * after a save each end in load(), so the cards are not patched in place. A set m_form means that
 * a form is on top: reloads then leave the page alone and a second form is refused.
 */
#include "screens/registration_screen.h"

#include "models/database_error.h"
#include "results/student_directory.h"
#include "results/student_service.h"
#include "screens/import_check_dialog.h"
#include "screens/pupil_card_delegate.h"
#include "screens/pupil_list_model.h"
#include "screens/student_form.h"
#include "spreadsheets/csv_file.h"
#include "spreadsheets/pupil_import.h"
#include "store/database_service.h"
#include "ui/busy_indicator.h"
#include "ui/dialog_runner.h"
#include "ui/empty_state.h"
#include "ui/file_dialog.h"
#include "ui/line_icon.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The text line of one card, given to the model as a plain function. A girl in class "Form 2",
// stream "B", with marks gives "F | Form 2 Stream B | Marks entered".
QString cardLine(const StudentRecord& s)
{
    QString line = s.sex + QStringLiteral(" | ") + s.class_name + QStringLiteral(" Stream ") + s.stream;
    if (s.hasMarks())
        line += QStringLiteral(" | Marks entered");
    return line;
}

// Delete on a selected card starts its deletion, as the bin does.
class DeleteKeyFilter : public QObject {
public:
    // The filter knows nothing of the list it watches; it only runs the callback. Its parent owns
    // it.
    DeleteKeyFilter(std::function<void()> onDelete, QObject* parent) : QObject(parent), m_onDelete(std::move(onDelete)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type is tested first because only then is the cast to QKeyEvent valid.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            m_onDelete();
            // True ends the event here, so the list does not handle the key as well.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onDelete;
};

}  // namespace

RegistrationScreen::RegistrationScreen(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    auto* busyPage = new QWidget(m_stack);
    auto* busyLayout = new QVBoxLayout(busyPage);
    m_busy = new BusyIndicator(busyPage);
    busyLayout->addWidget(m_busy, 0, Qt::AlignCenter);
    // Added first, so the busy page has index 0, the number load() uses to show it.
    m_stack->addWidget(busyPage);

    // The model has to exist before buildListPage, which gives it to the view.
    m_model = new PupilListModel(&cardLine, this);
    m_emptyPage = buildEmptyPage();
    m_listPage = buildListPage();
    m_stack->addWidget(m_emptyPage);
    m_stack->addWidget(m_listPage);
    m_stack->setCurrentIndex(0);

    // Runs once control is back in the event loop, so the constructor does not wait for the read.
    // With this as context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, &RegistrationScreen::load);
}

// Makes a new button for each caller, as a widget can sit on only one page and both the empty page
// and the list header offer the import.
QPushButton* RegistrationScreen::importButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("Import…"), parent);
    button->setAccessibleName(button->text());
    button->setToolTip(QStringLiteral("Register the pupils of a CSV file"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    connect(button, &QPushButton::clicked, this, &RegistrationScreen::importPupils);
    return button;
}

void RegistrationScreen::importPupils()
{
    // An import ends in a reload and a notice of its own, so it does not start while a form is
    // open.
    if (m_form)
        return;
    const QString path =
        FileDialog::openFileName(this, QStringLiteral("Import Pupils"), QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    try {
        const PupilImport import(CsvFile::readFile(path));
        const int good = import.check().goodCount();
        ImportCheckDialog dialog(QStringLiteral("Import Pupils"), import.check(),
                                 QStringLiteral("Import ") + ImportCheckDialog::countOf(good, QStringLiteral("pupil")),
                                 this);
        // Pupils are registered only by apply() below, so cancelling here leaves the records alone
        // and needs no reload.
        if (!DialogRunner::exec(dialog))
            return;
        const std::vector<StudentRecord> stored = import.apply();
        Notice::show(this, ImportCheckDialog::countOf(int(stored.size()), QStringLiteral("pupil")) +
                               QStringLiteral(" imported"), Notice::Kind::Success);
    } catch (const DatabaseError& error) {
        Notice::show(this, QStringLiteral("The import failed and nothing was written: ") + QString::fromUtf8(error.what()),
                     Notice::Kind::Error);
        return;
    }
    // Reached only after a successful import; the cancelled and failed ones have returned above.
    load();
}

// Offers registering and importing itself, because the list header with the same actions is not
// shown while there are no pupils.
QWidget* RegistrationScreen::buildEmptyPage()
{
    auto* page = new EmptyState(LineIcon::Shape::PersonAdd, QStringLiteral("No students registered"), m_stack);
    auto* first = new QPushButton(QStringLiteral("Register First Student"), page);
    first->setAccessibleName(first->text());
    first->setIcon(LineIcon::icon(LineIcon::Shape::PersonAdd, Qt::white, 18));
    first->setCursor(Qt::PointingHandCursor);
    first->setStyleSheet(Theme::filledButtonStyle(Theme::accent()));
    first->setMinimumHeight(40);
    connect(first, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    page->addBelow(first, 12);
    page->addBelow(importButton(page), 8);
    return page;
}

// Besides returning the page, this sets m_count, m_list, m_delegate and m_floating, so it has to
// run before the first load() fills them.
QWidget* RegistrationScreen::buildListPage()
{
    auto* page = new QWidget(m_stack);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(page);
    header->setObjectName(QStringLiteral("registrationHeader"));
    // Lets a plain QWidget paint the background and border of its style sheet. The selector by
    // object name keeps that rule off the label and buttons inside.
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#registrationHeader { background: white; border-bottom: 1px solid #DDE3EA; }"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(24, 12, 24, 12);
    m_count = new QLabel(header);
    m_count->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: %1;").arg(Theme::accent().name()));
    headerRow->addWidget(m_count, 1);
    headerRow->addWidget(importButton(header));
    auto* add = new QPushButton(QStringLiteral("Register Student"), header);
    add->setAccessibleName(add->text());
    add->setIcon(LineIcon::icon(LineIcon::Shape::Plus, Qt::white, 18));
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(Theme::filledButtonStyle(Theme::accent()));
    connect(add, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    headerRow->addWidget(add);
    column->addWidget(header);

    m_list = new QListView(page);
    m_list->setAccessibleName(QStringLiteral("Students"));
    m_list->setModel(m_model);
    m_delegate = new PupilCardDelegate(PupilCardDelegate::Trailing::EditAndDelete, false, m_list);
    m_list->setItemDelegate(m_delegate);
    // The view measures one card and uses that size for the others, so the delegate must give
    // every card the same size.
    m_list->setUniformItemSizes(true);
    // Without tracking, the view gets mouse moves only while a button is pressed.
    m_list->setMouseTracking(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setStyleSheet(PupilCardDelegate::listStyleSheet(70));
    // The view shows m_model directly, so the row of an index is also the row in the model. With a
    // sorting or filtering proxy between them, these handlers and the Delete key would have to map
    // the index first.
    connect(m_delegate, &PupilCardDelegate::editRequested, this,
            [this](const QModelIndex& index) { openForm(m_model->student(index.row())); });
    connect(m_delegate, &PupilCardDelegate::deleteRequested, this,
            [this](const QModelIndex& index) { deleteStudent(m_model->student(index.row())); });
    // Activation is Enter or, depending on the platform, a single or double click, so a card can
    // be opened from the keyboard.
    connect(m_list, &QListView::activated, this,
            [this](const QModelIndex& index) { openForm(m_model->student(index.row())); });
    m_list->installEventFilter(new DeleteKeyFilter(
        [this] {
            const QModelIndex current = m_list->currentIndex();
            // No card is current in an empty list or before one is chosen; the key then does
            // nothing.
            if (current.isValid())
                deleteStudent(m_model->student(current.row()));
        },
        m_list));
    column->addWidget(m_list, 1);

    // Left out of the column layout so that it can float over the list; placeFloatingButton sets
    // its position by hand.
    m_floating = new QPushButton(page);
    m_floating->setToolTip(QStringLiteral("Register Student"));
    m_floating->setAccessibleName(QStringLiteral("Register Student"));
    m_floating->setIcon(LineIcon::icon(LineIcon::Shape::Plus, Qt::white, 26));
    m_floating->setIconSize({26, 26});
    m_floating->setFixedSize(56, 56);
    m_floating->setCursor(Qt::PointingHandCursor);
    // A radius of 28 is half of the fixed 56, which makes the button a circle.
    m_floating->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 28px; }"
                                             "QPushButton:hover { background: %2; }")
                                  .arg(Theme::accent().name(), Theme::accent().darker(115).name()));
    connect(m_floating, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    return page;
}

void RegistrationScreen::load()
{
    m_loading = true;
    // With a form open the model is refreshed behind it and the form stays in view.
    if (!m_form)
        m_stack->setCurrentIndex(0);
    std::vector<StudentRecord> students;
    try {
        students = StudentDirectory::loadAll();
        m_classes = DatabaseService::getClasses();
    } catch (const std::exception&) {
        // Show what was read before the failure.
    }
    m_model->setStudents(std::move(students));
    // Cleared whether or not the read succeeded, since openForm refuses to work while it is set.
    m_loading = false;
    showContent();
}

void RegistrationScreen::showContent()
{
    m_count->setText(QString::number(m_model->rowCount()) + QStringLiteral(" students"));
    m_count->setAccessibleName(m_count->text());
    // The count above is kept current even behind a form; only the choice of page waits until the
    // form closes.
    if (m_form)
        return;
    m_stack->setCurrentWidget(m_model->rowCount() == 0 ? m_emptyPage : m_listPage);
    placeFloatingButton();
}

// No value opens the form for a new pupil, a value for editing that one. Refused during a load,
// because the form takes the classes that load() reads.
void RegistrationScreen::openForm(std::optional<StudentRecord> student)
{
    if (m_form || m_loading)
        return;
    // The form gets its own copy of the classes, so a later reload does not change the choices
    // under the user.
    m_form = new StudentForm(std::move(student), m_classes, m_stack);
    connect(m_form, &StudentForm::finished, this, &RegistrationScreen::closeForm);
    m_stack->addWidget(m_form);
    m_stack->setCurrentWidget(m_form);
}

void RegistrationScreen::closeForm(bool saved)
{
    // A repeated finished() finds no form and does nothing.
    if (!m_form)
        return;
    m_stack->removeWidget(m_form);
    // This slot runs inside a signal the form is still emitting, from save() for instance, so
    // deleting it at once would destroy an object whose method has not returned.
    m_form->deleteLater();
    // Cleared before the calls below, because load() and showContent() leave the page as it is
    // while m_form is set.
    m_form = nullptr;
    if (saved)
        load();
    else
        showContent();
}

void RegistrationScreen::deleteStudent(const StudentRecord& student)
{
    const bool confirmed = MessageBox::confirm(this, QStringLiteral("Delete Student"),
                                               QStringLiteral("Delete ") + student.fullName() + QStringLiteral("?"),
                                               QStringLiteral("Delete"));
    // A record without an id was never stored, so there is nothing to delete.
    if (!confirmed || !student.id)
        return;
    try {
        StudentService::deleteStudent(*student.id);
    } catch (const std::exception&) {
        return;  // one transaction: nothing was removed
    }
    // Reads everything again instead of removing one row, which also shows what the deletion
    // changed in other pupils.
    load();
}

void RegistrationScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout moves the floating button, so it has to follow each new size here.
    placeFloatingButton();
}

void RegistrationScreen::placeFloatingButton()
{
    // The button exists only once buildListPage has made it.
    if (!m_floating)
        return;
    m_floating->setVisible(m_model->rowCount() > 0);
    // Keeps the button 28 from the right edge and 24 from the bottom. On a page of 800 by 600 that
    // puts its corner at 800 - 56 - 28 = 716 and 600 - 56 - 24 = 520.
    m_floating->move(m_listPage->width() - m_floating->width() - 28, m_listPage->height() - m_floating->height() - 24);
    // The list is a sibling on the same page, and raising keeps the button drawn above it and
    // clickable.
    m_floating->raise();
}
