/*
 * Asks for the current password and the new one twice, and hands all three to LoginService. An
 * empty answer closes the dialog as accepted; any other text is shown in the dialog, which stays
 * open for another try. run() wraps this for callers: it blocks until the dialog closes and turns
 * the outcome into a bool and a notice.
 */
#include "screens/login/change_password_dialog.h"

#include "access/login_service.h"
#include "store/failure_text.h"
#include "ui/dialog_style.h"
#include "ui/notice.h"
#include "ui/theme.h"
#include "ui/widgets/password_mask.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

ChangePasswordDialog::ChangePasswordDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Change App Password"));
    setModal(true);
    setMinimumWidth(380);

    auto* layout = new QVBoxLayout(this);
    DialogStyle::frame(layout);
    layout->setSpacing(6);
    layout->addWidget(DialogStyle::heading(windowTitle(), this));
    m_current = addField(layout, tr("Current Password"));

    // Created between the fields because the layout stacks widgets in the order they are added. It
    // starts hidden, so it takes no room until there is an error.
    m_error = new QLabel(this);
    m_error->setWordWrap(true);
    Theme::apply(m_error, Theme::Style::ErrorText);
    m_error->hide();
    layout->addWidget(m_error);

    m_new = addField(layout, tr("New Password"));
    m_confirm = addField(layout, tr("Confirm New Password"));

    // "Cancel" then "Change", in that order whatever the platform's button order.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    auto* change = new QPushButton(tr("Change"), this);
    buttons->addWidget(cancel);
    buttons->addWidget(change);
    cancel->setAccessibleName(tr("Cancel"));
    change->setAccessibleName(tr("Change"));
    change->setDefault(true);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(change, &QPushButton::clicked, this, &ChangePasswordDialog::change);
}

QLineEdit* ChangePasswordDialog::addField(QVBoxLayout* layout, const QString& label)
{
    auto* caption = new QLabel(label, this);
    auto* field = new QLineEdit(this);
    field->setAccessibleName(label);
    PasswordMask::apply(field);
    caption->setBuddy(field);
    layout->addSpacing(4);
    layout->addWidget(caption);
    layout->addWidget(field);
    return field;
}

// isHidden() tells whether the label itself was hidden, not whether it is on screen, so the answer
// is right even while the dialog is not shown.
QString ChangePasswordDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

void ChangePasswordDialog::change()
{
    QString error;
    try {
        // The texts go in as typed, without trimming. An empty result means the password was
        // changed; a returned text and a caught exception both end up in `error` and share the
        // display below.
        error = LoginService::changePassword(m_current->text(), m_new->text(), m_confirm->text());
    } catch (const std::exception& failure) {
        // The dialog stays open, saying why, under its fields.
        error = FailureText::notice(tr("The password was not changed"), failure);
    }
    if (error.isEmpty()) {
        accept();
        return;
    }
    // One label serves each attempt, so a second failure replaces the first text. The height is
    // fitted after show(), since a hidden label does not count in the layout.
    m_error->setText(error);
    m_error->setAccessibleName(error);
    m_error->show();
    DialogStyle::fitHeight(this);
}

bool ChangePasswordDialog::run(QWidget* opener)
{
    QPointer<QWidget> guard(opener);
    ChangePasswordDialog dialog(opener);
    // Accepted comes from change() alone; "Cancel", Escape and closing the window all end in
    // Rejected and return false without a notice.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (guard)
        Notice::show(guard, tr("App password changed"), Notice::Kind::Success);
    return true;
}
