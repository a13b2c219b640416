#include "screens/setup/name_dialog.h"

#include "school/text_limits.h"
#include "screens/setup/form_dialog_frame.h"

#include <QLabel>
#include <QLineEdit>

NameDialog::NameDialog(const QString& noun, const QString& name, QWidget* parent) : QDialog(parent)
{
    setWindowTitle((name.isEmpty() ? QStringLiteral("Add ") : QStringLiteral("Edit ")) + noun);
    FormDialogFrame frame(this);
    // Streams are short labels ("A", "Blue"); subjects print as table headings.
    const int limit = noun == QLatin1String("Stream") ? TextLimits::kStreamName : TextLimits::kSubjectName;
    m_name = frame.addField(noun + QStringLiteral(" Name"), name, QString(), limit);
    m_message = frame.addMessageLine();
    frame.addButtons();
    m_name->setFocus();
}

QString NameDialog::name() const { return m_name->text().trimmed(); }

QString NameDialog::message() const { return m_message->text(); }

void NameDialog::accept()
{
    if (FormDialogFrame::showRefusal(m_message, m_name, m_check ? m_check(name()) : QString()))
        return;
    QDialog::accept();
}
