/*
 * Builds a one-field dialog that adds or edits depending on whether a name was passed in, and
 * gives the typed text back trimmed.
 */
#include "screens/name_dialog.h"

#include "screens/form_dialog_frame.h"

#include <QLineEdit>

NameDialog::NameDialog(const QString& noun, const QString& name, QWidget* parent) : QDialog(parent)
{
    setWindowTitle((name.isEmpty() ? QStringLiteral("Add ") : QStringLiteral("Edit ")) + noun);
    FormDialogFrame frame(this);
    m_name = frame.addField(noun + QStringLiteral(" Name"), name);
    frame.addButtons();
    m_name->setFocus();
}

QString NameDialog::name() const { return m_name->text().trimmed(); }
