/*
 * Lets a new installation choose its password and reports the outcome by signals. The constructor
 * stacks the texts, the two fields, the error line and the button; the button and Enter in the
 * second field both lead to choose(). That method leaves the rules to LoginService, then emits
 * loggedIn(), or shows the reason and emits refusedMeanwhile() when the records no longer offer a
 * first password.
 */
#include "screens/login/first_password_panel.h"

#include "access/login_service.h"
#include "store/failure_text.h"
#include "ui/line_icon.h"
#include "ui/theme.h"
#include "ui/widgets/password_mask.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace {

QLabel* wrapped(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    label->setStyleSheet(style);
    return label;
}

// The plain overload runs first with an empty style sheet and the theme is applied afterwards, so
// the empty sheet cannot wipe a sheet the theme sets.
QLabel* wrapped(const QString& text, Theme::Style style, QWidget* parent)
{
    QLabel* label = wrapped(text, QString(), parent);
    Theme::apply(label, style);
    return label;
}

}  // namespace

FirstPasswordPanel::FirstPasswordPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("firstPasswordPanel"));
    const QColor accent = Theme::accent();
    Theme::apply(this, Theme::Style::Panel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(8);

    layout->addWidget(wrapped(tr("Welcome to KALVO"),
                              QStringLiteral("font-size: 17px; font-weight: bold; color: %1;").arg(accent.name()),
                              this));
    layout->addWidget(wrapped(tr("These records are new: no pupils and no password yet. Choose the app "
                                 "password that will open KALVO from now on. A login lasts 30 days."),
                              QStringLiteral("font-size: 13px;"), this));

    // addField appends to the end of the layout, so the order of these calls is the order on
    // screen, with the error line following the second field.
    m_password = addField(tr("New App Password"));
    m_confirmation = addField(tr("Confirm App Password"));
    m_error = wrapped(QString(), Theme::Style::ErrorText, this);
    m_error->hide();
    layout->addWidget(m_error);

    m_choose =
        new QPushButton(LineIcon::icon(LineIcon::Shape::Login, Theme::onAccent()), tr("Set Password and Log In"), this);
    m_choose->setAccessibleName(m_choose->text());
    m_choose->setMinimumHeight(42);
    m_choose->setIconSize(QSize(20, 20));
    m_choose->setDefault(true);
    m_choose->setCursor(Qt::PointingHandCursor);
    Theme::apply(m_choose, Theme::Style::LargePrimaryButton);
    layout->addSpacing(4);
    layout->addWidget(m_choose);

    const QString note = tr("Keep the password safe. If it is ever lost, this computer's recovery code "
                            "opens KALVO. Set one in a terminal with:\n%1")
                             .arg(LoginService::recoveryCodeCommand());
    auto* noteLabel = wrapped(note, Theme::Style::Note, this);
    // Selectable by mouse so that the command can be copied into a terminal.
    noteLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(noteLabel);

    connect(m_choose, &QPushButton::clicked, this, &FirstPasswordPanel::choose);
    // Enter in the first field moves on to the confirmation instead of submitting half the form.
    // qOverload<> picks the setFocus() without arguments, as QWidget has two.
    connect(m_password, &QLineEdit::returnPressed, m_confirmation, qOverload<>(&QWidget::setFocus));
    connect(m_confirmation, &QLineEdit::returnPressed, this, &FirstPasswordPanel::choose);
}

QLineEdit* FirstPasswordPanel::addField(const QString& label)
{
    auto* caption = new QLabel(label, this);
    Theme::apply(caption, Theme::Style::FieldLabel);
    auto* field = new QLineEdit(this);
    field->setAccessibleName(label);
    field->setMinimumHeight(34);
    PasswordMask::apply(field);
    caption->setBuddy(field);
    // Takes the panel's own layout, so the constructor must have installed a QVBoxLayout before
    // the first call.
    auto* box = qobject_cast<QVBoxLayout*>(layout());
    box->addWidget(caption);
    box->addWidget(field);
    return field;
}

QString FirstPasswordPanel::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

void FirstPasswordPanel::focusFirstField() { m_password->setFocus(); }

void FirstPasswordPanel::showError(const QString& text)
{
    m_error->setText(text);
    m_error->setAccessibleName(text);
    // An empty text hides the line, so showError(QString()) is the way to clear an error.
    m_error->setVisible(!text.isEmpty());
}

// Ends in one of three ways: an exception shows its reason and stops, acceptance emits loggedIn(),
// and a refusal shows its text and then checks whether the offer still holds.
void FirstPasswordPanel::choose()
{
    LoginService::LoginResult result;
    try {
        result = LoginService::chooseFirstPassword(m_password->text(), m_confirmation->text());
    } catch (const std::exception& error) {
        showError(FailureText::notice(tr("The password was not set"), error));
        return;
    }
    if (result.accepted) {
        showError(QString());
        // The receiver may replace the whole login screen, so nothing of the panel is touched
        // after this signal.
        emit loggedIn();
        return;
    }
    // Must come before refusedMeanwhile(): the login screen reads errorText() in its handler to
    // carry the reason over to its own error line.
    showError(result.error);
    // Only a refusal because the records changed hands leaves this offer.
    try {
        // A plain refusal, where entry() still gives FirstPassword, keeps the panel open for
        // another try.
        if (LoginService::entry() != LoginService::Entry::FirstPassword)
            emit refusedMeanwhile();
    } catch (const std::exception&) {
        // The next attempt reads the records again.
    }
}
