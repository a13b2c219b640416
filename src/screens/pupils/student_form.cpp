/*
 * Builds the page for one pupil and turns its inputs into a StudentRecord that StudentService
 * stores. The chosen class drives the rest: chooseClass takes its id from m_classes, loadStreams
 * settles m_stream against that class's streams, and updateMoveNote compares the class with the
 * pupil's old one. A save takes the stream from m_stream, not from the combo, which can be empty.
 * Whether m_student holds a value decides between editing and registering throughout. save()
 * checks the input, may ask about a same name, writes, announces the change, and then either
 * reports the end or clears the names for the next pupil.
 */
#include "screens/pupils/student_form.h"

#include "pupils/student_details.h"
#include "pupils/student_service.h"
#include "school/school_structure.h"
#include "store/failure_text.h"
#include "ui/default_button.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/records_changes.h"
#include "ui/theme.h"
#include "ui/widgets/page_title_bar.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A label above its control, the label being the control's accessible name.
QWidget* labelled(const QString& label, QWidget* control, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* text = new QLabel(label, box);
    Theme::apply(text, Theme::Style::FieldLabel);
    text->setBuddy(control);
    control->setAccessibleName(label);
    control->setMinimumHeight(34);
    layout->addWidget(text);
    // The layout moves the control from its first parent into the box, so label and control are
    // shown, hidden and deleted together.
    layout->addWidget(control);
    return box;
}

// Caps a name at 100 characters, typed or pasted; a longer starting text is cut as well.
QLineEdit* nameField(QWidget* parent, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setMaxLength(100);
    return edit;
}

}  // namespace

StudentForm::StudentForm(std::optional<StudentRecord> student, std::vector<SchoolClass> classes, QWidget* parent)
    : QWidget(parent), m_student(std::move(student)), m_classes(std::move(classes))
{
    const bool editing = m_student.has_value();
    // Must be set before the first chooseClass below, because loadStreams hands m_stream to
    // pickStream as the current choice. "A" is only a new pupil's starting value.
    m_stream = editing ? m_student->stream : QStringLiteral("A");

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* titleBar = new PageTitleBar(editing ? tr("Edit Pupil") : tr("Register Pupil"), this);
    // Going back asks nothing and drops what was typed; closing the page is left to whoever
    // receives finished().
    connect(titleBar, &PageTitleBar::backRequested, this, [this] { emit finished(false); });
    outer->addWidget(titleBar);

    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(tr("Personal Information page"));  // the page scrolls as one
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(24, 20, 24, 24);
    auto* card = new QFrame(page);
    card->setObjectName(QStringLiteral("formCard"));
    Theme::apply(card, Theme::Style::Card);
    card->setMinimumWidth(520);
    card->setMaximumWidth(640);
    // With an alignment set, the card takes its own preferred size within 520 to 640 instead of
    // filling the row.
    centre->addWidget(card, 1, Qt::AlignTop | Qt::AlignHCenter);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(14);

    auto* heading = new QLabel(tr("Personal Information"), card);
    Theme::apply(heading, Theme::Style::PageTitle);
    column->addWidget(heading);

    m_first = nameField(card, editing ? m_student->name : QString());
    m_middle = nameField(card, editing ? m_student->middle_name : QString());
    m_surname = nameField(card, editing ? m_student->surname : QString());
    column->addWidget(labelled(tr("First Name *"), m_first, card));
    column->addWidget(labelled(tr("Middle Name"), m_middle, card));
    column->addWidget(labelled(tr("Surname *"), m_surname, card));

    m_sex = new QComboBox(card);
    // The item data, not the translated label, is what save() reads, so translations never reach
    // the stored record.
    m_sex->addItem(tr("Male"), QStringLiteral("M"));
    m_sex->addItem(tr("Female"), QStringLiteral("F"));
    m_sex->setCurrentIndex(editing && m_student->sex == QLatin1String("F") ? 1 : 0);
    m_class = new QComboBox(card);
    // The combo is filled in the order of m_classes, and chooseClass and startFrom use one index
    // for both. Sorting or filtering only one of them would select the wrong class.
    for (const SchoolClass& schoolClass : m_classes)
        m_class->addItem(schoolClass.name, schoolClass.id ? QVariant(*schoolClass.id) : QVariant());
    m_streamBox = new QComboBox(card);

    // Sex and class side by side, the stream under the sex, all in equal columns.
    auto* choices = new QGridLayout;
    choices->setHorizontalSpacing(16);
    choices->setVerticalSpacing(14);
    choices->addWidget(labelled(tr("Sex"), m_sex, card), 0, 0);
    choices->addWidget(labelled(tr("Class"), m_class, card), 0, 1);
    choices->addWidget(labelled(tr("Stream"), m_streamBox, card), 1, 0);
    choices->setColumnStretch(0, 1);
    choices->setColumnStretch(1, 1);
    column->addLayout(choices);

    m_moveNote = new QLabel(card);
    m_moveNote->setWordWrap(true);
    Theme::apply(m_moveNote, Theme::Style::Refusal);
    m_moveNote->hide();
    column->addWidget(m_moveNote);

    const QString saveLabel = editing ? tr("Save Changes") : tr("Register Pupil");
    m_saveButton = new QPushButton(saveLabel, card);
    m_saveButton->setAccessibleName(saveLabel);
    m_saveButton->setMinimumHeight(42);
    m_saveButton->setCursor(Qt::PointingHandCursor);
    Theme::apply(m_saveButton, Theme::Style::PrimaryButton);
    column->addSpacing(6);
    column->addWidget(m_saveButton);

    // Set once the page has its layout and contents, as QScrollArea requires; the scroll area then
    // owns the page.
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    // The class the pupil is in, else the first class of the list.
    int classIndex = -1;
    if (editing && !m_student->class_name.isEmpty()) {
        for (size_t i = 0; i < m_classes.size(); ++i) {
            if (m_classes[i].name == m_student->class_name) {
                classIndex = int(i);
                break;
            }
        }
    }
    // The index stays -1 only when there are no classes; chooseClass then clears the id and no
    // streams are read.
    if (classIndex < 0 && !m_classes.empty())
        classIndex = 0;
    {
        const QSignalBlocker blocker(m_class);
        m_class->setCurrentIndex(classIndex);
    }
    // Called directly because the combo selects index 0 as its first item is added, so setting 0
    // again would signal no change. The connection is made only afterwards, so this runs once.
    chooseClass(classIndex);

    connect(m_class, &QComboBox::currentIndexChanged, this, &StudentForm::chooseClass);
    // An index of -1 means nothing is selected, as in a class without streams; m_stream then keeps
    // its value.
    connect(m_streamBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_stream = m_streamBox->itemData(index).toString();
    });
    connect(m_saveButton, &QPushButton::clicked, this, &StudentForm::save);
    DefaultButton::set(this, m_saveButton);
    m_first->setFocus();
}

// An edited pupil keeps its own class and stream, and a class name that is not in the list changes
// nothing. For a class at index 2 with stream "B", m_stream becomes "B" first, then the combo's
// change runs chooseClass(2), which passes "B" to pickStream.
void StudentForm::startFrom(const QString& className, const QString& stream)
{
    if (m_student)
        return;
    for (size_t i = 0; i < m_classes.size(); ++i) {
        if (m_classes[i].name == className) {
            // The stream first: choosing the class keeps it when the class has it.
            if (!stream.isEmpty())
                m_stream = stream;
            // The combo emits nothing when its index stays the same, so the new stream has to be
            // settled by a direct call.
            if (m_class->currentIndex() == int(i))
                chooseClass(int(i));
            else
                m_class->setCurrentIndex(int(i));
            return;
        }
    }
}

// True means that the form took the request, not that the pupil was stored: a refused or failed
// save also returns true.
bool StudentForm::saveInView()
{
    save();
    return true;
}

void StudentForm::clearForNext()
{
    for (QLineEdit* edit : {m_first, m_middle, m_surname})
        edit->clear();
    m_sex->setCurrentIndex(0);
    m_first->setFocus();
}

// The id is set first because both calls below depend on it. It can be empty even for a valid
// index, since a SchoolClass need not have an id.
void StudentForm::chooseClass(int comboIndex)
{
    if (comboIndex < 0 || comboIndex >= int(m_classes.size()))
        m_classId.reset();
    else
        m_classId = m_classes[size_t(comboIndex)].id;
    loadStreams();
    updateMoveNote();
}

void StudentForm::updateMoveNote()
{
    const QString className = chosenClassName();
    // The test of m_student comes first, so a new pupil, who has no old class, never gets the
    // note.
    const bool shown = m_student && StudentService::moveRemovesMarks(*m_student, className);
    const QString text = shown ? StudentService::moveNotice(m_student->class_name, className) : QString();
    m_moveNote->setText(text);
    m_moveNote->setAccessibleName(text);
    m_moveNote->setVisible(shown);
}

// Asks isHidden() rather than isVisible(), which would also be false while the form itself is not
// on screen.
QString StudentForm::moveNote() const { return m_moveNote->isHidden() ? QString() : m_moveNote->text(); }

void StudentForm::loadStreams()
{
    if (!m_classId)
        return;
    QStringList names;
    try {
        for (const SchoolStream& stream : SchoolStructure::streams(*m_classId))
            names << stream.name;
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("The streams of this class could not be read"), error),
                     Notice::Kind::Error);
        return;  // the choices stay as they were
    }
    // Replaced only after the whole read succeeded, so a failure halfway leaves names, stream and
    // combo in agreement.
    m_streamNames = names;
    m_stream = StudentService::pickStream(m_stream, names);

    // Refilling moves the combo's index, and its handler would overwrite m_stream. With streams A
    // and B and "B" chosen, adding A would select index 0 and set m_stream to "A", so the line
    // after the loop would select A.
    const QSignalBlocker blocker(m_streamBox);
    m_streamBox->clear();
    for (const QString& name : names)
        m_streamBox->addItem(tr("Stream %1").arg(name), name);
    // indexOf gives -1 when the stream is not among the names, which selects nothing and lets the
    // placeholder show.
    m_streamBox->setCurrentIndex(int(names.indexOf(m_stream)));
    // A class without streams keeps the chosen stream; say which one will be stored.
    m_streamBox->setPlaceholderText(tr("Stream %1").arg(m_stream));
}

QString StudentForm::chosenClassName() const
{
    if (!m_classId)
        return {};
    for (const SchoolClass& schoolClass : m_classes) {
        if (schoolClass.id == m_classId)
            return schoolClass.name;
    }
    return {};
}

void StudentForm::save()
{
    // The disabled button stops only clicks; saveInView calls save() directly, and this flag holds
    // that path back during a write.
    if (m_saving)
        return;
    StudentDetails details;
    details.firstName = m_first->text();
    details.middleName = m_middle->text();
    details.surname = m_surname->text();
    details.sex = m_sex->currentData().toString();
    details.className = chosenClassName();
    details.stream = m_stream;

    // Starts from a copy of the edited pupil, so fields this page does not show, such as the id,
    // go back unchanged. m_student itself stays as it was if the save is refused.
    StudentRecord record = m_student.value_or(StudentRecord{});
    const QString refusal = StudentService::applyDetails(record, details);
    if (!refusal.isEmpty()) {
        Notice::show(this, refusal, Notice::Kind::Error);
        return;
    }

    // A second pupil of one name in one class is more often a typo than twins: ask.
    std::optional<StudentRecord> existing;
    try {
        existing = StudentService::sameNameToConfirm(m_student, record);
    } catch (const std::exception&) {
        // The save below reads the same file and meets the same failure.
    }
    // Declining returns before m_saving is set and the button disabled, so the form can be changed
    // and saved again at once.
    if (existing &&
        !MessageBox::confirm(this, StudentService::kSameNameTitle, StudentService::sameNameQuestion(*existing),
                             m_student ? tr("Save Changes") : tr("Register")))
        return;

    m_saving = true;
    m_saveButton->setEnabled(false);
    // Registering replaces this with the record as stored, whose number the success notice needs.
    StudentRecord stored = record;
    try {
        if (m_student)
            StudentService::updateStudent(record);
        else
            stored = StudentService::registerStudent(record);
    } catch (const std::exception& error) {
        // The registration or edit is one transaction: nothing was written.
        Notice::show(this,
                     FailureText::notice(
                         m_student ? tr("The changes were not saved") : tr("The pupil was not registered"), error),
                     Notice::Kind::Error);
        // Both are undone so that the user can try again with the names still in place.
        m_saving = false;
        m_saveButton->setEnabled(true);
        return;
    }
    m_saving = false;
    // Sent after the write and before finished() or registered(), so a listener that reads the
    // pupils again finds the new data.
    emit RecordsChanges::of(this)->pupilsChanged();
    // After an edit the button stays disabled, since the page is about to be closed by the
    // receiver of finished().
    if (m_student) {
        emit finished(true);
        return;
    }
    m_saveButton->setEnabled(true);
    // The fields can be emptied before the notice because its text comes from the stored record.
    clearForNext();
    Notice::show(this,
                 tr("%1 registered as No. %2 in %3")
                     .arg(stored.fullName().simplified())
                     .arg(stored.no)
                     .arg(stored.class_name.isEmpty() ? tr("no class") : stored.class_name),
                 Notice::Kind::Success);
    emit registered(stored);
}
