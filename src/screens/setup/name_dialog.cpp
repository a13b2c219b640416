#include "screens/setup/name_dialog.h"

#include "models/database_error.h"
#include "school/text_limits.h"
#include "screens/setup/form_dialog_frame.h"
#include "ui/dialog_runner.h"

#include <QLabel>
#include <QLineEdit>

NameDialog::NameDialog(const QString& noun, const QString& name, QWidget* parent) : QDialog(parent)
{
    // The noun is the English key of what is named; the window's words follow from it.
    // untranslated: the English key of what is named; the window's words follow from it
    const bool stream = noun == QLatin1String("Stream");
    if (stream)
        setWindowTitle(name.isEmpty() ? tr("Add Stream") : tr("Edit Stream"));
    else
        setWindowTitle(name.isEmpty() ? tr("Add Subject") : tr("Edit Subject"));
    FormDialogFrame frame(this);
    // Streams are short labels ("A", "Blue"); subjects print as table headings.
    const int limit = stream ? TextLimits::kStreamName : TextLimits::kSubjectName;
    m_name = frame.addField(stream ? tr("Stream Name") : tr("Subject Name"), name, QString(), limit);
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

std::optional<QString> NameDialog::ask(QWidget* parent, const QString& noun, const QString& name,
                                       std::optional<qint64> classId, std::optional<qint64> self, Refusal refusal)
{
    NameDialog dialog(noun, name, parent);
    dialog.setNameCheck([classId, self, refusal](const QString& typed) {
        if (!classId || typed.isEmpty())
            return QString();
        try {
            return refusal(*classId, typed, self);
        } catch (const DatabaseError&) {
            return QString();  // the store is asked again when the name is written
        }
    });
    if (!DialogRunner::exec(dialog))
        return std::nullopt;
    return dialog.name();
}
