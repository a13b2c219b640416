/*
 * Shows the mail settings and saves them as part of the school profile. fill() puts a profile into
 * the fields and remembers it in m_profile; save() gathers the fields into a ProfileForm, gives it
 * to ProfileSaver with the remembered profile, and emits saved with the result. fill() should
 * therefore come before save(), as it supplies the profile the save starts from.
 */
#include "screens/setup/email_settings_form.h"

#include "school/profile_form.h"
#include "school/profile_saver.h"
#include "school/text_limits.h"
#include "store/failure_text.h"
#include "ui/default_button.h"
#include "ui/line_icon.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace {

// The box has no parent yet: the caller must add it to another layout, which then owns it.
QVBoxLayout* fieldBox(const QString& label, QLineEdit* field)
{
    auto* box = new QVBoxLayout;
    box->setSpacing(4);
    auto* caption = new QLabel(label);
    Theme::apply(caption, Theme::Style::FieldLabel);
    caption->setBuddy(field);
    box->addWidget(caption);
    box->addWidget(field);
    return box;
}

QLabel* note(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAccessibleName(text);
    label->setWordWrap(true);
    Theme::apply(label, Theme::Style::Note);
    return label;
}

}  // namespace

EmailSettingsForm::EmailSettingsForm(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("emailSettings"));
    Theme::apply(this, Theme::Style::FormCard);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 18);
    layout->setSpacing(10);
    layout->addWidget(note(tr("With these settings each backup is also e-mailed to the backup address, "
                              "through the school's mail server (STARTTLS, usually port 587).")));

    m_backupEmail = addLine(tr("Backup Email"), QStringLiteral("backup@yourschool.com"), TextLimits::kEmail);
    layout->addLayout(fieldBox(tr("Backup Email"), m_backupEmail));
    m_smtpServer = addLine(tr("SMTP Server"), SchoolProfile::kDefaultSmtpServer, TextLimits::kSmtpServer);
    layout->addLayout(fieldBox(tr("SMTP Server"), m_smtpServer));
    auto* pair = new QHBoxLayout;
    pair->setSpacing(12);
    // The 0 means no length limit, see addLine(). The digits hint concerns on-screen keyboards
    // only, so the port reaches save() as whatever text was typed.
    m_smtpPort = addLine(tr("SMTP Port"), QStringLiteral("587"), 0);
    m_smtpPort->setInputMethodHints(Qt::ImhDigitsOnly);
    m_smtpUser = addLine(tr("SMTP Username"), QStringLiteral("yourname@gmail.com"), TextLimits::kEmail);
    pair->addLayout(fieldBox(tr("SMTP Port"), m_smtpPort), 1);
    pair->addLayout(fieldBox(tr("SMTP Username"), m_smtpUser), 1);
    layout->addLayout(pair);
    m_smtpPassword = addLine(tr("SMTP Password"), QString(), TextLimits::kPassword);
    // Hides only what is displayed; text() still returns the password itself.
    m_smtpPassword->setEchoMode(QLineEdit::Password);
    layout->addLayout(fieldBox(tr("SMTP Password"), m_smtpPassword));
    layout->addWidget(note(tr("Also works as login recovery password")));

    auto* saveButton =
        new QPushButton(LineIcon::icon(LineIcon::Shape::Save, Theme::onAccent(), 18), tr("Save Email Settings"));
    saveButton->setAccessibleName(saveButton->text());
    saveButton->setMinimumHeight(40);
    saveButton->setCursor(Qt::PointingHandCursor);
    Theme::apply(saveButton, Theme::Style::PrimaryButton);
    connect(saveButton, &QPushButton::clicked, this, &EmailSettingsForm::save);
    layout->addWidget(saveButton);
    // Enter in any field saves: the button is the form's default.
    DefaultButton::set(this, saveButton);
}

// `label` is only the accessible name here; the visible caption comes from fieldBox().
QLineEdit* EmailSettingsForm::addLine(const QString& label, const QString& hint, int maxLength)
{
    auto* field = new QLineEdit(this);
    field->setAccessibleName(label);
    field->setPlaceholderText(hint);
    // A limit of 0 is skipped because setMaxLength(0) would let nothing be typed.
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    return field;
}

void EmailSettingsForm::fill(const std::optional<SchoolProfile>& profile)
{
    m_profile = profile;
    // Without a profile the fields take the defaults of an empty ProfileForm, so text from an
    // earlier profile does not stay behind. Either way, unsaved typing is replaced.
    const ProfileForm form = profile ? ProfileForm::fromProfile(*profile) : ProfileForm{};
    m_backupEmail->setText(form.backupEmail);
    m_smtpServer->setText(form.smtpServer);
    m_smtpPort->setText(form.smtpPort);
    m_smtpUser->setText(form.smtpUser);
    m_smtpPassword->setText(form.smtpPassword);
}

void EmailSettingsForm::save()
{
    // Only the mail part of the form is set and the rest stays at its defaults, hence
    // Fields::Email below, which tells the saver which part is meant.
    ProfileForm form;
    form.backupEmail = m_backupEmail->text();
    form.smtpServer = m_smtpServer->text();
    form.smtpPort = m_smtpPort->text();
    form.smtpUser = m_smtpUser->text();
    form.smtpPassword = m_smtpPassword->text();
    try {
        // Assigned only when the save returns: after an exception the old profile is still the
        // base for the next try, and after a success the next save builds on this result.
        m_profile = ProfileSaver::save(m_profile, form, ProfileSaver::Fields::Email);
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("The email settings were not saved"), error), Notice::Kind::Error);
        return;  // the form stays as typed
    }
    Notice::show(this, tr("Email settings saved"), Notice::Kind::Success);
    // Sends the profile that came back from the saver, not the raw text of the fields, and only
    // after a successful save.
    emit saved(*m_profile);
}
