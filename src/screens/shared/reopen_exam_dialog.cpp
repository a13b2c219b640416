/*
 * Asks whether a closed exam, or all those closed with it, should become current again, and
 * carries that out. The constructor reads the other exams, builds the widgets and adds the scope
 * box only when there are others. describe() then writes the text for the chosen scope, gathers
 * the refusals and sets the state of the button; a change of scope runs it again. accept() passes
 * the same scope to ExamService::reopenExam, and on success fills m_outcome, closes the dialog and
 * announces the change.
 */
#include "screens/shared/reopen_exam_dialog.h"

#include "calendar/exam_texts.h"
#include "exams/exam_refusal.h"
#include "models/database_error.h"
#include "platform/time_text.h"
#include "store/failure_text.h"
#include "ui/records_changes.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// Puts straight quotes around a title, so that it stands apart from the sentence it is placed in.
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// "14/03/2026 at 09:05" from the stored closing time; the text as it is when unreadable.
QString closedWhen(const QString& closedAt)
{
    const std::optional<QDateTime> moment = TimeText::parse(closedAt);
    if (!moment)
        return closedAt;
    return QCoreApplication::translate("ReopenExamDialog", "%1 at %2")
        .arg(moment->toString(QStringLiteral("dd/MM/yyyy")), moment->toString(QStringLiteral("HH:mm")));
}

}  // namespace

ReopenExamDialog::ReopenExamDialog(const ExamService::Reopening& reopening, QWidget* parent)
    : QDialog(parent), m_reopening(reopening)
{
    setWindowTitle(tr("Reopen Exam"));
    try {
        m_others = ExamService::closedTogetherWith(m_reopening.exam.id);
        for (const ClosedExam& other : m_others) {
            if (std::optional<ExamService::Reopening> found = ExamService::reopeningOf(other.id))
                m_otherReopenings.push_back(*found);
        }
    } catch (const DatabaseError&) {
        // Offered for this class alone; reopening it reads the records again.
        m_others.clear();
        // The loop may have stored some entries before the read failed, so both lists are emptied.
        // With m_others empty, no scope box is made.
        m_otherReopenings.clear();
    }

    auto* layout = new QVBoxLayout(this);
    if (!m_others.empty()) {
        auto* form = new QFormLayout;
        m_scope = new QComboBox(this);
        // The order matters: everyClass() takes index 1 as the wider choice. The count adds this
        // class to the others, so two others give 3.
        m_scope->addItems(
            {tr("This class"), tr("Every class closed with it (%n class(es))", "", int(m_others.size()) + 1)});
        m_scope->setAccessibleName(tr("Reopen"));
        form->addRow(tr("Reopen"), m_scope);
        layout->addLayout(form);
        // Connected after the items are added: the first item becomes current and signals it, and
        // describe() would then use m_description before it exists.
        connect(m_scope, &QComboBox::currentIndexChanged, this, &ReopenExamDialog::describe);
    }
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    // Wide enough to read the exam's heading on one line.
    m_description->setMinimumWidth(460);
    layout->addWidget(m_description);

    m_message = new QLabel(this);
    m_message->setWordWrap(true);
    Theme::apply(m_message, Theme::Style::Refusal);
    m_message->hide();
    layout->addWidget(m_message);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setAccessibleName(cancel->text());
    m_reopen = buttons->addButton(tr("Reopen Exam"), QDialogButtonBox::AcceptRole);
    m_reopen->setAccessibleName(m_reopen->text());
    m_reopen->setDefault(true);
    // Goes to the override, which closes the dialog only when the reopening succeeded.
    connect(buttons, &QDialogButtonBox::accepted, this, &ReopenExamDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Runs last because it writes to the description, the message and the button.
    describe();
}

// Without a scope box there is no other exam to take along, so the answer is false.
bool ReopenExamDialog::everyClass() const { return m_scope && m_scope->currentIndex() == 1; }

// isHidden() is about the label itself, so the text can be read even while the dialog is not on
// screen.
QString ReopenExamDialog::message() const { return m_message->isHidden() ? QString() : m_message->text(); }

void ReopenExamDialog::describe()
{
    const ClosedExam& exam = m_reopening.exam;
    // One refusal among the chosen classes is enough to block the whole choice.
    QStringList refusals;
    if (!m_reopening.refusal.isEmpty())
        refusals << m_reopening.refusal;
    qint64 without = m_reopening.withoutMarks;
    QStringList text;
    if (everyClass()) {
        // Each class's exam by its own heading: a class without a title of its own
        // closed the school's.
        constexpr int kNamed = 4;
        // This class comes first and up to three others follow by name. With five others the list
        // holds four names and "2 more class(es)"; with two others it holds three names and no
        // remainder.
        QStringList exams{tr("%1 of %2").arg(quoted(ExamTexts::heading(exam)), m_reopening.className)};
        for (const ExamService::Reopening& other : m_otherReopenings) {
            const QString name = other.className.isEmpty() ? other.exam.class_name : other.className;
            if (exams.size() < kNamed)
                exams << tr("%1 of %2").arg(quoted(ExamTexts::heading(other.exam)), name);
            // Counted for classes past the fourth too, which are not named.
            without += other.withoutMarks;
            if (!other.refusal.isEmpty())
                refusals << other.refusal;
        }
        const qint64 more = qint64(m_otherReopenings.size()) + 1 - exams.size();
        if (more > 0)
            exams << tr("%n more class(es)", "", int(more));
        // The last entry is taken off to stand after "and", so four names and a remainder read "A,
        // B, C, D and 2 more".
        const QString last = exams.takeLast();
        text << tr("Reopen the exams closed together on %1: %2 and %3?")
                    .arg(closedWhen(exam.closed_at), exams.join(QStringLiteral(", ")), last);
        text << tr("Their marks, positions and remarks become the current ones again, each class takes "
                   "back its exam's title, year, term and dates, and the exams the classes started since, "
                   "with no marks yet, are set aside.");
    } else {
        // All places are filled in one arg() call, so a title that itself contains "%2" is not
        // taken for a place.
        text << tr("Reopen %1 of %2, closed on %3?")
                    .arg(quoted(ExamTexts::heading(exam)), m_reopening.className, closedWhen(exam.closed_at));
        QString details = tr("Its marks, positions and remarks become the current ones again, and the "
                             "class takes back its title, year, term and dates. The current exam, %1, has "
                             "no marks yet and is set aside.")
                              .arg(quoted(m_reopening.currentHeading));
        if (!m_others.empty())
            details += tr(" The other classes closed with it stay closed.");
        text << details;
    }
    // Joined to the last paragraph, the one that says what reopening does, and left out when the
    // count is 0.
    if (without > 0)
        text.last() +=
            tr(" %n pupil(s) have no marks in it (none when it closed, or joined the class since).", "", int(without));
    // The question, then what it does; or, when it cannot be done, only which exam.
    if (!refusals.isEmpty()) {
        // Drops the question, its effects and the count of pupils without marks, since none of it
        // would happen.
        text.clear();
        if (everyClass())
            text << tr("The exams closed together on %1 cannot all be reopened now:").arg(closedWhen(exam.closed_at));
        else
            text << tr("%1 of %2, closed on %3, cannot be reopened now:")
                        .arg(quoted(ExamTexts::heading(exam)), m_reopening.className, closedWhen(exam.closed_at));
    }
    const QString description = text.join(QStringLiteral("\n\n"));
    m_description->setText(description);
    m_description->setAccessibleName(description);

    if (refusals.isEmpty()) {
        m_message->hide();
        m_message->clear();
    } else {
        showRefusal(refusals.join(QLatin1Char('\n')));
    }
    // accept() disables the button after a refusal; a change of scope comes back here and sets it
    // from the refusals read at opening.
    m_reopen->setEnabled(refusals.isEmpty());
}

void ReopenExamDialog::showRefusal(const QString& text)
{
    m_message->setText(text);
    m_message->setAccessibleName(text);
    m_message->show();
}

void ReopenExamDialog::accept()
{
    // accept() is public, so it can be called without the button being pressed.
    if (!m_reopen->isEnabled())
        return;
    try {
        const std::vector<ExamService::ReopenedClass> reopened =
            ExamService::reopenExam(m_reopening.exam.id, everyClass());
        // The wording follows the number of classes that were reopened, not the scope that was
        // asked for.
        if (reopened.size() == 1) {
            m_outcome = tr("The exam of %1 was reopened: its marks are the current marks again")
                            .arg(reopened.front().className);
        } else {
            m_outcome = tr("The exams of %1 classes were reopened: their marks are the current marks again")
                            .arg(reopened.size());
        }
    } catch (const ExamRefusal& refusal) {
        showRefusal(refusal.message());
        // A refusal disables the button, while a database error below leaves it enabled so that
        // the same choice can be tried again.
        m_reopen->setEnabled(false);
        return;
    } catch (const DatabaseError& error) {
        showRefusal(tr("Nothing was reopened: %1").arg(FailureText::reason(error)));
        return;
    }
    // m_outcome is set by now, so a receiver of the dialog's accepted signal can read it. Closing
    // hides the dialog without destroying it at once, so it can still be used for the
    // announcement.
    QDialog::accept();
    emit RecordsChanges::of(this)->examsChanged();
}
