/*
 * Asks for the next exam's title, year, term and dates, then closes the current exam of one class
 * or of every class through ExamService. The scope box steers both describe(), which counts the
 * pupils without marks, and accept(), which does the closing. A refusal or database error is shown
 * inside the dialog, which stays open with the entries kept; only a successful closing stores the
 * outcome text, accepts the dialog and announces the change.
 */
#include "screens/shared/close_exam_dialog.h"

#include "calendar/exam_dates.h"
#include "exams/exam_refusal.h"
#include "exams/exam_service.h"
#include "models/database_error.h"
#include "platform/count_text.h"
#include "school/text_limits.h"
#include "store/failure_text.h"
#include "ui/dialog_style.h"
#include "ui/field_width.h"
#include "ui/records_changes.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A date field in the form, under the visible label; `name` is what a screen reader
// calls it (the same words with the exam it belongs to).
QLineEdit* dateField(QFormLayout* form, const QString& label, const QString& name, const QString& stored,
                     QWidget* parent)
{
    // The stored date is shown in its display form, and accept() passes on whatever text the field
    // then holds. The limit of 20 leaves room beyond the ten characters of dd/mm/yyyy, so the
    // length does not prove a date valid.
    auto* field = new QLineEdit(ExamDates::shown(stored), parent);
    field->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    field->setMaxLength(20);
    field->setAccessibleName(name);
    FieldWidth::fit(field, {QStringLiteral("00/00/0000")});
    form->addRow(label, field);
    return field;
}

// A heading inside the form, over the rows of one exam.
void addHeading(QFormLayout* form, const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; margin-top: 6px;"));
    form->addRow(heading);
}

}  // namespace

// `chosenClass` is an index into `classes`, not an id, and at() throws when it is out of range.
// Every class must have its id set, because describe() and accept() dereference it without a test.
CloseExamDialog::CloseExamDialog(const std::vector<SchoolClass>& classes, int chosenClass, QWidget* parent)
    : QDialog(parent), m_classes(classes), m_chosen(chosenClass)
{
    setWindowTitle(tr("Close Exam"));
    auto* layout = new QVBoxLayout(this);
    // One form, so that every field starts at one edge whatever its label.
    DialogStyle::frame(layout);
    layout->addWidget(DialogStyle::heading(windowTitle(), this));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_scope = new QComboBox(this);
    // The order matters: describe() and accept() take index 0 as this class and anything else as
    // every class, and chooseEveryClass() selects index 1.
    m_scope->addItems({tr("This class"), tr("Every class")});
    m_scope->setAccessibleName(tr("Close"));
    form->addRow(tr("Close"), m_scope);
    m_readiness = new QLabel(this);
    m_readiness->setWordWrap(true);
    form->addRow(m_readiness);

    const SchoolClass& schoolClass = m_classes.at(size_t(m_chosen));
    addHeading(form, tr("This exam"), this);
    m_closingDate = dateField(form, tr("Closing Date"), tr("Closing Date"), schoolClass.closing_date, this);
    m_openingDate = dateField(form, tr("Next Term Opens"), tr("Next Term Opens"), schoolClass.opening_date, this);

    addHeading(form, tr("The next exam"), this);
    ExamTexts::Next offered;
    try {
        offered = ExamService::suggestedNext(schoolClass);
    } catch (const DatabaseError&) {
        // When no suggestion can be read, the class's present title, year and term are offered, so
        // the dialog still opens with something to edit.
        offered = {schoolClass.exam_title, schoolClass.exam_year, schoolClass.exam_term};
    }
    m_title = new QLineEdit(offered.title, this);
    m_title->setMaxLength(TextLimits::kExamTitle);
    m_title->setAccessibleName(tr("Next Exam Title"));
    // Room for the titles of the term's exams and a longer one of the school's own.
    FieldWidth::fit(m_title, {tr("END OF TERM EXAMINATION RESULTS")});
    form->addRow(tr("Title"), m_title);
    m_year = new QLineEdit(offered.year, this);
    m_year->setMaxLength(TextLimits::kExamYear);
    m_year->setAccessibleName(tr("Next Exam Year"));
    form->addRow(tr("Year"), m_year);
    m_term = new QComboBox(this);
    // Each entry's index is its term number, with "None" as 0, so accept() can pass currentIndex()
    // on directly. Another entry may only be added at the end.
    m_term->addItems({tr("None"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // A term outside 0 to 3 selects "None"; a 4, for example, becomes index 0.
    m_term->setCurrentIndex(int(offered.term >= 0 && offered.term <= 3 ? offered.term : 0));
    m_term->setAccessibleName(tr("Next Exam Term"));
    form->addRow(tr("Term"), m_term);
    m_nextClosingDate = dateField(form, tr("Closing Date"), tr("Next Exam Closing Date"), QString(), this);
    m_nextOpeningDate = dateField(form, tr("Next Term Opens"), tr("Next Exam's Next Term Opens"), QString(), this);
    layout->addLayout(form);

    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    Theme::apply(m_message, Theme::Style::Refusal);
    m_message->hide();
    layout->addWidget(m_message);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setAccessibleName(cancel->text());
    QPushButton* close = buttons->addButton(tr("Close Exam"), QDialogButtonBox::AcceptRole);
    close->setAccessibleName(close->text());
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CloseExamDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_scope, &QComboBox::currentIndexChanged, this, &CloseExamDialog::describe);
    // The first text needs a direct call, since the signal comes only when the scope changes
    // later.
    describe();
}

void CloseExamDialog::chooseEveryClass() { m_scope->setCurrentIndex(1); }

// isHidden() tells whether the label itself was hidden; isVisible() would also be false while the
// dialog is not on screen.
QString CloseExamDialog::message() const { return m_message->isHidden() ? QString() : m_message->text(); }

void CloseExamDialog::describe()
{
    QString text;
    try {
        if (m_scope->currentIndex() == 0) {
            const SchoolClass& schoolClass = m_classes.at(size_t(m_chosen));
            const ExamService::Readiness ready = ExamService::readiness(*schoolClass.id);
            // tr() fills %n with the pupils without marks, then arg() fills in the name and the
            // total: 3 of 40 gives "3 of 40 pupil(s)" in the untranslated text.
            text = tr("%1: %n of %2 have no marks; the closed exam keeps the pupils with marks.", "",
                      int(ready.withoutMarks))
                       .arg(schoolClass.name, tr("%n pupil(s)", "", int(ready.pupils)));
        } else {
            // Sums over all classes: 3 of 40 in one and 35 of 35 in another give 38 of 75.
            qint64 all = 0, without = 0;
            for (const SchoolClass& schoolClass : m_classes) {
                const ExamService::Readiness ready = ExamService::readiness(*schoolClass.id);
                all += ready.pupils;
                without += ready.withoutMarks;
            }
            text =
                tr("Every class: %n of %1 have no marks. Classes with no marks at all are left open.", "", int(without))
                    .arg(tr("%n pupil(s)", "", int(all)));
        }
    } catch (const DatabaseError& error) {
        // A failed count only replaces this line with the reason; the Close Exam button stays
        // usable.
        text = FailureText::reason(error);
    }
    m_readiness->setText(text);
    m_readiness->setAccessibleName(text);
}

void CloseExamDialog::showRefusal(const QString& text)
{
    m_message->setText(text);
    m_message->setAccessibleName(text);
    m_message->show();
    DialogStyle::fitHeight(this);
}

void CloseExamDialog::accept()
{
    // Title and year lose their outer spaces, while the four dates go on exactly as typed.
    ExamService::NextChoice next{m_title->text().trimmed(), m_year->text().trimmed(), m_term->currentIndex(),
                                 m_closingDate->text(),     m_openingDate->text(),    m_nextClosingDate->text(),
                                 m_nextOpeningDate->text()};
    try {
        if (m_scope->currentIndex() == 0) {
            const SchoolClass& schoolClass = m_classes.at(size_t(m_chosen));
            ExamService::closeExam(*schoolClass.id, next);
            m_outcome = tr("The exam of %1 was closed; its next exam has no marks yet").arg(schoolClass.name);
        } else {
            // One set of choices serves all classes, including the dates that were filled in from
            // the chosen class.
            const ExamService::Outcome outcome = ExamService::closeAll(next);
            // Nothing was closed, so this returns before the dialog is accepted and before the
            // change is announced.
            if (outcome.closed.empty()) {
                showRefusal(tr("No class has marks to close: no pupil has a mark in this exam yet."));
                return;
            }
            const qint64 closed = qint64(outcome.closed.size());
            m_outcome = tr("The exams of %n class(es) were closed", "", int(closed));
            if (!outcome.skipped.isEmpty())
                m_outcome += tr("; left open (no marks): %1").arg(outcome.skipped.join(QStringLiteral(", ")));
        }
    } catch (const ExamRefusal& refusal) {
        showRefusal(refusal.message());
        return;
    } catch (const DatabaseError& error) {
        showRefusal(tr("Nothing was closed: %1").arg(FailureText::reason(error)));
        return;
    }
    // Reached only after a successful closing, with m_outcome already set for whoever reacts to
    // the accepted dialog. The base class must be named here, as a plain accept() would call this
    // method again.
    QDialog::accept();
    emit RecordsChanges::of(this)->examsChanged();
}
