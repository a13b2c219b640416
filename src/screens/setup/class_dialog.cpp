/*
 * Builds the add/edit form from a set of class values and gives them back trimmed. accept() closes
 * the dialog only when neither the name check nor the date check refuses; the caller then reads
 * values(). The name check has to be set before the dialog is shown, or names go unchecked.
 */
#include "screens/setup/class_dialog.h"

#include "school/text_limits.h"
#include "screens/setup/form_dialog_frame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

ClassDialog::ClassDialog(const SchoolStructure::ClassValues& values, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(values.name.isEmpty() ? tr("Add Class") : tr("Edit Class"));
    FormDialogFrame frame(this);
    m_name = frame.addField(tr("Class Name"), values.name, QString(), TextLimits::kClassName);
    m_examTitle = frame.addField(tr("Exam Title (Midterm, Terminal, Annual...)"), values.examTitle,
                                 tr("TERMINAL EXAMINATION"), TextLimits::kExamTitle);
    m_examYear =
        frame.addField(tr("Exam Year"), values.examYear, SchoolStructure::currentYear(), TextLimits::kExamYear);
    // Only a hint for on-screen keyboards; the field still takes other characters.
    m_examYear->setInputMethodHints(Qt::ImhDigitsOnly);
    // The term of the class's current exam: "None" for a school that does not use terms.
    m_examTerm =
        frame.addChoice(tr("Term"), {tr("None"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                        int(values.examTerm >= 0 && values.examTerm <= 3 ? values.examTerm : 0));
    m_closingDate = frame.addField(tr("Closing Date"), values.closingDate, QStringLiteral("dd/mm/yyyy"), 20);
    m_openingDate = frame.addField(tr("Next Term Opens"), values.openingDate, QStringLiteral("dd/mm/yyyy"), 20);
    m_message = frame.addMessageLine();
    frame.addButtons();
    m_name->setFocus();
}

SchoolStructure::ClassValues ClassDialog::values() const
{
    // Positional, so the order must match the members of ClassValues. The drop-down's index is the
    // term itself, as "None" is entry 0.
    return {m_name->text().trimmed(),   m_examTitle->text().trimmed(),   m_examYear->text().trimmed(),
            m_examTerm->currentIndex(), m_closingDate->text().trimmed(), m_openingDate->text().trimmed()};
}

QString ClassDialog::message() const { return m_message->text(); }

void ClassDialog::accept()
{
    // The check is tested first because calling an empty std::function throws.
    if (FormDialogFrame::showRefusal(m_message, m_name, m_check ? m_check(values().name) : QString()))
        return;
    if (FormDialogFrame::showRefusal(m_message, m_closingDate, SchoolStructure::datesRefusal(values())))
        return;
    QDialog::accept();
}
