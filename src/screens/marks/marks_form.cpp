/*
 * Builds one pupil's marks page, fills it from the store and writes it back as a whole. Everything
 * is tied together by position: field i, text i and validation message i all belong to
 * m_subjects[i], so these lists have to keep the same order and length. The constructor lays out
 * the widgets and queues loadExistingMarks, which records the open exam, fills the fields and only
 * then enables saving. save validates the texts, hands them over with that exam, and announces the
 * result through RecordsChanges and finished. Each edit of a field runs updateSummary, which works
 * the figures out again from the texts.
 */
#include "screens/marks/marks_form.h"

#include "calendar/exam_closed_meanwhile.h"
#include "marks/grading.h"
#include "marks/marks_service.h"
#include "marks/marks_summary.h"
#include "models/database_error.h"
#include "screens/marks/mark_field.h"
#include "screens/marks/preview_item.h"
#include "store/failure_text.h"
#include "ui/default_button.h"
#include "ui/line_icon.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/records_changes.h"
#include "ui/theme.h"
#include "ui/widgets/page_title_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// On the accent title bar the button is white with accent text; on the page, filled accent.
QPushButton* makeSaveButton(QWidget* parent, Theme::Style style, const QColor& text)
{
    // A free function has no tr of its own, so the context is named here; with "MarksForm" the
    // text is translated together with the strings of the class.
    auto* button = new QPushButton(QCoreApplication::translate("MarksForm", "Save Marks"), parent);
    button->setAccessibleName(QCoreApplication::translate("MarksForm", "Save Marks"));
    button->setIcon(LineIcon::icon(LineIcon::Shape::Save, text, 18));
    button->setCursor(Qt::PointingHandCursor);
    Theme::apply(button, style);
    return button;
}

}  // namespace

// The order of the steps matters: the fields and the four preview items have to exist before
// updateSummary runs, and m_saveButtons has to be filled before setSaveEnabled can reach the
// buttons. Widgets are handed to Qt parents, which delete them, so the member lists of pointers
// own nothing.
MarksForm::MarksForm(const StudentRecord& student, std::vector<SchoolSubject> subjects, QWidget* parent)
    : QWidget(parent), m_student(student), m_subjects(std::move(subjects))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* titleBar = new PageTitleBar(m_student.fullName(), this);
    auto* topSave = makeSaveButton(titleBar, Theme::Style::InvertedButton, Theme::accent());
    titleBar->addTrailingWidget(topSave);
    connect(titleBar, &PageTitleBar::backRequested, this, &MarksForm::goBack);
    outer->addWidget(titleBar);

    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(tr("Subject Marks page"));  // the page scrolls as one
    // Lets the page take the width of the window; otherwise it would keep its own size inside the
    // scroll area.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(14);

    // Who the marks are for.
    auto* studentCard = new QFrame(page);
    studentCard->setObjectName(QStringLiteral("studentCard"));
    Theme::apply(studentCard, Theme::Style::Card);
    auto* cardLayout = new QVBoxLayout(studentCard);
    cardLayout->setContentsMargins(18, 14, 18, 14);
    // The bold tag makes this label rich text, so the name is escaped: a "<" in it would otherwise
    // be read as markup. The accessible name below is plain text and takes the name as it is.
    auto* who = new QLabel(tr("Pupil: <b>%1</b>").arg(m_student.fullName().toHtmlEscaped()), studentCard);
    who->setStyleSheet(QStringLiteral("font-size: 12pt;"));
    who->setAccessibleName(tr("Pupil: %1").arg(m_student.fullName()));
    auto* where = new QLabel(tr("%1 | Stream %2 | Sex: %3").arg(m_student.class_name, m_student.stream, m_student.sex),
                             studentCard);
    Theme::apply(where, Theme::Style::Hint);
    cardLayout->addWidget(who);
    cardLayout->addWidget(where);
    column->addWidget(studentCard);

    auto* heading = new QLabel(tr("Subject Marks"), page);
    Theme::apply(heading, Theme::Style::PageTitle);
    column->addWidget(heading);
    auto* help = new QLabel(tr("Type each mark out of the subject's maximum; leave a field empty for 0, "
                               "or type ABS for a pupil who missed the paper."),
                            page);
    help->setObjectName(QStringLiteral("marksHelp"));
    help->setAccessibleName(help->text());
    help->setWordWrap(true);
    Theme::apply(help, Theme::Style::Hint);
    column->addWidget(help);

    // Two columns of fields read well on a desktop window and keep ten subjects on screen.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    for (size_t i = 0; i < m_subjects.size(); ++i) {
        // Fields fill the grid row by row: subject 0 goes to row 0, column 0, subject 1 to row 0,
        // column 1, and subject 3 to row 1, column 1. An odd last subject leaves the right cell
        // empty.
        auto* field = new MarkField(m_subjects[i].name, m_subjects[i].max_marks, page);
        connect(field, &MarkField::textChanged, this, &MarksForm::updateSummary);
        grid->addWidget(field, int(i / 2), int(i % 2));
        m_fields.push_back(field);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    auto* summary = new QFrame(page);
    summary->setObjectName(QStringLiteral("summaryCard"));
    Theme::apply(summary, Theme::Style::AccentCard);
    auto* summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(16, 16, 16, 16);
    // QT_TR_NOOP only marks the words for translation; tr(label) looks them up when the item is
    // made. updateSummary addresses the items by index, so a change of this order has to be made
    // there too.
    for (const char* label : {QT_TR_NOOP("Total"), QT_TR_NOOP("Average"), QT_TR_NOOP("Grade"), QT_TR_NOOP("Status")}) {
        auto* item = new PreviewItem(tr(label), summary);
        summaryRow->addWidget(item, 1);
        m_preview.push_back(item);
    }
    column->addWidget(summary);

    auto* bottomSave = makeSaveButton(page, Theme::Style::PrimaryButton, Theme::onAccent());
    bottomSave->setMinimumHeight(42);
    column->addWidget(bottomSave);
    column->addStretch(1);

    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    m_saveButtons = {topSave, bottomSave};
    for (QPushButton* button : m_saveButtons)
        connect(button, &QPushButton::clicked, this, &MarksForm::save);
    DefaultButton::set(this, bottomSave);
    setSaveEnabled(false);
    // No field has changed yet, so the figures for an empty form are set by hand.
    updateSummary();
    if (!m_fields.empty())
        m_fields.front()->lineEdit()->setFocus();

    // Shown first, filled a moment later: the page appears at once even on a slow disk.
    QTimer::singleShot(0, this, [this] {
        if (!m_loaded)
            loadExistingMarks();
    });
}

void MarksForm::loadExistingMarks()
{
    try {
        // The exam is noted before the marks are read: a close that commits in between
        // makes the save refuse rather than put these fields into the next exam.
        m_openedOn = OpenedExam::ofClassNamed(m_student.class_name);
        const std::vector<StudentMark> stored = MarksService::storedMarks(m_student.id.value_or(-1));
        // Marks find their field by subject id, not by their place in the result. A stored mark
        // whose subject is not on the form is passed over, a subject without an id matches
        // nothing, and a field without a stored mark keeps its text.
        for (const StudentMark& mark : stored) {
            for (size_t i = 0; i < m_subjects.size(); ++i) {
                if (m_subjects[i].id && *m_subjects[i].id == mark.subject_id) {
                    m_fields[i]->setText(Grading::storedFieldText(mark));
                    break;
                }
            }
        }
    } catch (const std::exception& error) {
        // Saving now would put empty fields over marks that could not be read.
        Notice::show(this, FailureText::notice(tr("The stored marks could not be read"), error), Notice::Kind::Error);
        // m_loaded stays false, so save returns at once even when it is reached by Ctrl+S instead
        // of a button.
        return;
    }
    m_loaded = true;
    // The baseline is read back from the fields, so hasUnsavedChanges compares like with like,
    // whatever a field does to the text it is given.
    m_filledTexts = fieldTexts();
    updateSummary();
    setSaveEnabled(true);
}

void MarksForm::save()
{
    // Disabled buttons do not stop saveInView, which calls this directly, so both conditions are
    // tested here as well.
    if (!m_loaded || m_saving)
        return;
    // One snapshot is both validated and saved, so what is stored is exactly what was checked.
    const QStringList texts = fieldTexts();
    const QStringList messages = MarksService::validate(m_subjects, texts);
    // Every field gets its entry, the valid ones too, so a message from an earlier attempt does
    // not linger. value() yields an empty string if the list is shorter than the fields.
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setError(messages.value(qsizetype(i)));
    if (!MarksService::allValid(messages))
        return;

    m_saving = true;
    setSaveEnabled(false);
    // Handlers are tried in order, so the closed exam, which has its own message, comes before the
    // general one. Both failure paths have to clear m_saving and enable the buttons again, or no
    // further attempt would be possible.
    try {
        MarksService::saveStudentMarks(m_student, m_subjects, texts, m_openedOn);
    } catch (const ExamClosedMeanwhile& refusal) {
        // The fields stay as typed; they belong to the exam that closed.
        Notice::show(this, tr("Marks not saved\n") + refusal.message(), Notice::Kind::Error);
        m_saving = false;
        setSaveEnabled(true);
        return;
    } catch (const std::exception& error) {
        // Nothing was written (the save is one transaction); the form stays open as typed.
        Notice::show(this, FailureText::notice(tr("Marks not saved"), error), Notice::Kind::Error);
        m_saving = false;
        setSaveEnabled(true);
        return;
    }
    m_saving = false;
    Notice::show(this, tr("Marks saved successfully"), Notice::Kind::Success);
    // The exam the form was filled from names the class; without one (the class was
    // not found by name), the class the subjects belong to.
    if (m_openedOn)
        emit RecordsChanges::of(this)->marksChanged(m_openedOn->classId());
    else if (!m_subjects.empty())
        emit RecordsChanges::of(this)->marksChanged(m_subjects.front().class_id);
    // Comes last because a receiver may close the form on this signal; the announcement above
    // still needs the form to find its RecordsChanges.
    emit finished(true);
}

// The result is true whether or not anything was stored; finished(true) is what tells of a
// successful save.
bool MarksForm::saveInView()
{
    save();
    return true;
}

// Compares texts, not edits: a field filled with 40, changed to 45 and typed back to 40 counts as
// unchanged.
bool MarksForm::hasUnsavedChanges() const
{
    const QStringList texts = fieldTexts();
    // Before the stored marks are in, every field started empty.
    const QStringList filled = m_loaded ? m_filledTexts : QStringList(texts.size(), QString());
    return texts != filled;
}

bool MarksForm::confirmDiscard()
{
    if (!hasUnsavedChanges())
        return true;
    return MessageBox::confirm(this, tr("Discard Marks"), tr("Discard the marks you typed?"), tr("Discard"));
}

void MarksForm::goBack()
{
    if (confirmDiscard())
        emit finished(false);
}

// The items were made with translated labels, so the label passed in has to be the translated text
// too. An unknown label gives an empty string.
QString MarksForm::summaryValue(const QString& label) const
{
    for (PreviewItem* item : m_preview) {
        if (item->label() == label)
            return item->value();
    }
    return {};
}

void MarksForm::updateSummary()
{
    const MarksSummary summary = MarksSummary::fromFields(fieldTexts());
    m_preview[0]->setValue(summary.totalText());
    m_preview[1]->setValue(summary.averageText());
    m_preview[2]->setValue(summary.gradeText());
    m_preview[3]->setValue(summary.statusText());
}

void MarksForm::setSaveEnabled(bool enabled)
{
    for (QPushButton* button : m_saveButtons)
        button->setEnabled(enabled);
}

// Returns the texts in subject order, one for each field, empty ones included; dropping the empty
// ones would shift later marks to the wrong subject.
QStringList MarksForm::fieldTexts() const
{
    QStringList texts;
    for (const MarkField* field : m_fields)
        texts << field->text();
    return texts;
}
