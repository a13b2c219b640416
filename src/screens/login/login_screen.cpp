/*
 * Builds the login page and decides which of its forms to show. loadDays checks the records file,
 * reads the remaining days, the logout state and the kind of entry, and showEntry turns
 * m_fileProblem and m_entry into visible and hidden widgets. From then on login() follows the same
 * two fields: a bad file sends the typed text to the recovery code check, otherwise LoginService
 * judges it. Success calls the m_onLogin callback. The widgets are made once by buildForm and
 * later only shown, hidden or refilled, so loadDays can run again whenever the records change.
 */
#include "screens/login/login_screen.h"

#include "access/login_service.h"
#include "access/records_location.h"
#include "platform/app_resources.h"
#include "platform/app_settings.h"
#include "screens/login/change_password_dialog.h"
#include "screens/login/first_password_panel.h"
#include "screens/login/records_file_panel.h"
#include "store/failure_text.h"
#include "ui/line_icon.h"
#include "ui/notice.h"
#include "ui/theme.h"
#include "ui/widgets/busy_indicator.h"
#include "ui/widgets/password_mask.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {
constexpr int kColumnWidth = 420;
}

LoginScreen::LoginScreen(std::function<void()> onLogin, QWidget* parent)
    : QWidget(parent), m_onLogin(std::move(onLogin))
{
    m_stack = new QStackedLayout(this);
    auto* busyPage = new QWidget(this);
    auto* busyLayout = new QVBoxLayout(busyPage);
    auto* busy = new BusyIndicator(busyPage);
    busy->setAccessibleName(tr("Loading"));
    busyLayout->addWidget(busy, 0, Qt::AlignCenter);
    // The first widget added becomes the current one, so the busy page shows until loadDays
    // switches to the form.
    m_stack->addWidget(busyPage);

    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(tr("Login page"));  // the page scrolls as one
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(buildForm());
    m_stack->addWidget(scroll);
    m_form = scroll;

    // Puts the reading off until the event loop runs, after the constructor has returned. With
    // `this` as context the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, &LoginScreen::loadDays);
}

QWidget* LoginScreen::buildForm()
{
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    auto* column = new QWidget(page);
    column->setMaximumWidth(kColumnWidth);
    outer->addWidget(column);

    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(10);
    layout->addStretch(1);

    auto* logo = new QLabel(column);
    logo->setPixmap(QPixmap(AppResources::logoPath()).scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setFixedSize(96, 96);
    logo->setAccessibleName(tr("KALVO logo"));
    layout->addWidget(logo, 0, Qt::AlignHCenter);

    auto* title = new QLabel(QStringLiteral("KALVO"), column);
    title->setAccessibleName(title->text());
    title->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: bold; color: %1;").arg(Theme::accent().name()));
    layout->addWidget(title, 0, Qt::AlignHCenter);

    auto* subtitle = new QLabel(tr("Examination Records System"), column);
    subtitle->setAccessibleName(subtitle->text());
    subtitle->setStyleSheet(QStringLiteral("font-size: 15px; color: %1;").arg(Theme::grey().name()));
    layout->addWidget(subtitle, 0, Qt::AlignHCenter);
    layout->addSpacing(24);

    m_problemPanel = new RecordsFilePanel(column);
    m_problemPanel->hide();
    // Once the file can be used again everything is read anew, so the days, the entry kind and the
    // visible widgets match the file now in place.
    connect(m_problemPanel, &RecordsFilePanel::usable, this, &LoginScreen::loadDays);
    layout->addWidget(m_problemPanel);

    m_firstPanel = new FirstPasswordPanel(column);
    m_firstPanel->hide();
    connect(m_firstPanel, &FirstPasswordPanel::loggedIn, this, [this] {
        if (m_onLogin)
            m_onLogin();  // the root replaces this screen
    });
    // The reason is copied first and shown last, because loadDays clears the screen's own error
    // line when the file is usable. Shown earlier, it would be gone by the time the ordinary form
    // appears.
    connect(m_firstPanel, &FirstPasswordPanel::refusedMeanwhile, this, [this] {
        const QString why = m_firstPanel->errorText();
        loadDays();
        showError(why);
    });
    layout->addWidget(m_firstPanel);

    m_entryNote = new QLabel(column);
    m_entryNote->setObjectName(QStringLiteral("entryNote"));
    m_entryNote->setWordWrap(true);
    m_entryNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QColor info = Theme::info();
    // The padding and font are added behind the theme's banner style, and the #entryNote selector,
    // which needs the object name set above, limits them to this label.
    m_entryNote->setStyleSheet(Theme::styleSheet(Theme::Style::Banner, m_entryNote, info) +
                               QStringLiteral("#entryNote { padding: 10px; font-size: 13px; }"));
    m_entryNote->hide();
    layout->addWidget(m_entryNote);

    // Has to precede showError below, which colours the border of the m_fieldFrame made here.
    layout->addWidget(buildPasswordField());
    m_error = new QLabel(column);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1; padding-left: 12px;").arg(Theme::danger().name()));
    layout->addWidget(m_error);
    showError(QString());
    layout->addSpacing(6);

    auto* loginButton = new QPushButton(LineIcon::icon(LineIcon::Shape::Login, Theme::onAccent()), tr("Login"), column);
    loginButton->setAccessibleName(tr("Login"));
    loginButton->setMinimumHeight(44);
    loginButton->setIconSize(QSize(20, 20));
    Theme::apply(loginButton, Theme::Style::LargePrimaryButton);
    connect(loginButton, &QPushButton::clicked, this, &LoginScreen::login);
    layout->addWidget(loginButton);
    m_loginButton = loginButton;
    layout->addSpacing(10);

    layout->addWidget(buildBanner());

    auto* change =
        new QPushButton(LineIcon::icon(LineIcon::Shape::LockReset, Theme::accent()), tr("Change App Password"), column);
    change->setAccessibleName(tr("Change App Password"));
    change->setFlat(true);
    change->setCursor(Qt::PointingHandCursor);
    Theme::apply(change, Theme::Style::LinkButton);
    connect(change, &QPushButton::clicked, this, &LoginScreen::showChangePassword);
    layout->addWidget(change, 0, Qt::AlignHCenter);
    m_change = change;
    layout->addStretch(1);
    layout->addWidget(buildFolderLine(column));
    return page;
}

QLabel* LoginScreen::buildFolderLine(QWidget* parent)
{
    // Which records this start opened: a password that "does not work" is most often
    // a start from another folder, and this line shows it at once.
    const QString text = tr("Records folder: %1").arg(QDir::toNativeSeparators(RecordsLocation::folder()));
    auto* line = new QLabel(text, parent);
    line->setObjectName(QStringLiteral("recordsFolder"));
    line->setAccessibleName(text);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignHCenter);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Theme::apply(line, Theme::Style::FooterText);
    return line;
}

QWidget* LoginScreen::buildPasswordField()
{
    // An outlined field: lock icon, the masked text, and the eye button behind it.
    m_fieldFrame = new QFrame;
    m_fieldFrame->setObjectName(QStringLiteral("passwordFrame"));
    auto* row = new QHBoxLayout(m_fieldFrame);
    row->setContentsMargins(12, 4, 4, 4);

    auto* lock = new QLabel(m_fieldFrame);
    lock->setPixmap(LineIcon::pixmap(LineIcon::Shape::Lock, Theme::grey(), 20));
    row->addWidget(lock);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    auto* caption = new QLabel(tr("App Password"), m_fieldFrame);
    m_fieldCaption = caption;
    caption->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(Theme::accent().name()));
    m_password = new QLineEdit(m_fieldFrame);
    m_password->setAccessibleName(tr("App Password"));
    // The line edit draws no frame or background of its own; the outline belongs to m_fieldFrame,
    // whose border showError recolours.
    m_password->setFrame(false);
    m_password->setStyleSheet(QStringLiteral("QLineEdit { font-size: 15px; background: transparent; }"));
    PasswordMask::apply(m_password);
    caption->setBuddy(m_password);
    column->addWidget(caption);
    column->addWidget(m_password);
    row->addLayout(column, 1);
    connect(m_password, &QLineEdit::returnPressed, this, &LoginScreen::login);

    m_eye = new QToolButton(m_fieldFrame);
    m_eye->setAutoRaise(true);
    m_eye->setIconSize(QSize(20, 20));
    m_eye->setCursor(Qt::PointingHandCursor);
    connect(m_eye, &QToolButton::clicked, this, [this] { setMasked(!m_masked); });
    row->addWidget(m_eye);
    // Comes after the field and the eye button are made, because setMasked changes both. It also
    // gives the button its first icon and tooltip.
    setMasked(true);
    return m_fieldFrame;
}

// Leaves icon and text empty; loadDays fills and colours them on each run.
QWidget* LoginScreen::buildBanner()
{
    m_banner = new QFrame;
    m_banner->setObjectName(QStringLiteral("daysBanner"));
    auto* row = new QHBoxLayout(m_banner);
    row->setContentsMargins(12, 10, 12, 10);
    m_bannerIcon = new QLabel(m_banner);
    m_bannerText = new QLabel(m_banner);
    m_bannerText->setWordWrap(true);
    row->addWidget(m_bannerIcon);
    row->addWidget(m_bannerText, 1);
    return m_banner;
}

// Reads the state of the records and brings the whole screen in line with it. The file check comes
// first, and LoginService is asked nothing when it finds a problem. Runs at the start, when the
// problem panel reports a usable file, and when a first password was refused because the offer had
// lapsed.
void LoginScreen::loadDays()
{
    const auto problem = RecordsFileCheck::check();
    setFileProblem(problem);
    m_days = 0;  // an unreadable store shows the screen as for an expired login
    bool loggedOut = false;
    // The fallback when nothing can be read: the ordinary password form, rather than the offer to
    // set a first password.
    m_entry = LoginService::Entry::Password;
    if (!problem) {
        try {
            m_days = LoginService::daysRemaining();
            loggedOut = LoginService::isLoggedOut();
            m_entry = LoginService::entry();
        } catch (const std::exception& error) {
            // A throw before entry() returns leaves the fallback in place, and the screen still
            // opens with its form; the notice carries the reason.
            m_entry = LoginService::Entry::Password;
            Notice::show(this, FailureText::notice(tr("The login records could not be read"), error),
                         Notice::Kind::Error);
        }
    }
    // A logout is what the user asked for, not a warning: blue with a lock.
    const bool warn = LoginService::isShort(m_days) && !(m_days < 1 && loggedOut);
    const QColor color = warn ? Theme::danger() : Theme::info();
    const auto icon =
        warn ? LineIcon::Shape::Warning : (m_days < 1 ? LineIcon::Shape::Lock : LineIcon::Shape::Calendar);
    m_bannerIcon->setPixmap(LineIcon::pixmap(icon, color, 20));
    m_bannerText->setText(LoginService::bannerText(m_days, loggedOut));
    m_bannerText->setAccessibleName(m_bannerText->text());
    Theme::apply(m_bannerText, Theme::Style::StatusText, color);
    Theme::apply(m_banner, Theme::Style::Banner, color);
    // Must follow setFileProblem, which shows the banner and the change button for any usable
    // file; showEntry then hides them again for a first password.
    showEntry();
    m_loading = false;
    m_stack->setCurrentWidget(m_form);
    // Asked after the form has become the current page: isVisibleTo() also looks at the parents in
    // between, and while the busy page is current the hidden form would make it false. Unlike
    // isVisible(), it does not depend on the window being shown yet.
    if (m_firstPanel->isVisibleTo(this))
        m_firstPanel->focusFirstField();
    else
        m_password->setFocus();
}

// Turns m_fileProblem and m_entry into what is shown. A file problem overrides the entry kind, so
// `first` and `codeOnly` are then both false: the field and the login button stay, because the
// recovery code is typed there, while the banner and the change button go. A first password hides
// all four in favour of its own panel.
void LoginScreen::showEntry()
{
    const bool first = !m_fileProblem && m_entry == LoginService::Entry::FirstPassword;
    const bool codeOnly = !m_fileProblem && m_entry == LoginService::Entry::RecoveryCodeOnly;
    m_firstPanel->setVisible(first);
    m_fieldFrame->setVisible(!first);
    m_loginButton->setVisible(!first);
    m_banner->setVisible(!m_fileProblem && !first);
    m_change->setVisible(!m_fileProblem && !first);
    if (first)
        showError(QString());
    // Without a note the text is empty and the label is hidden, so a note from an earlier run does
    // not linger.
    const QString note = codeOnly ? LoginService::entryNote(m_entry) : QString();
    m_entryNote->setText(note);
    m_entryNote->setAccessibleName(note);
    m_entryNote->setVisible(!note.isEmpty());
    // The field takes what these records accept: the recovery code, when that is all.
    const QString caption = codeOnly ? tr("Recovery Code") : tr("App Password");
    m_fieldCaption->setText(caption);
    m_password->setAccessibleName(caption);
}

QString LoginScreen::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

// Called by the button and by Enter in the field. What the typed text means depends on the last
// loadDays or setFileProblem: with a file problem it is a recovery code for a restore, otherwise
// LoginService::login judges it.
void LoginScreen::login()
{
    if (m_fileProblem) {
        takeRecoveryCode(m_password->text().trimmed());
        return;
    }
    // Trimmed just for this test, so an entry of nothing but spaces counts as empty. The text
    // passed to LoginService::login below is left as typed.
    if (m_entry == LoginService::Entry::RecoveryCodeOnly && m_password->text().trimmed().isEmpty()) {
        showError(tr("Enter the recovery code"));
        return;
    }
    LoginService::LoginResult result;
    try {
        result = LoginService::login(m_password->text());
    } catch (const std::exception& error) {
        // When the file itself went wrong since the screen opened, explain it on the
        // screen; any other failed query ends the attempt with a notice of the reason.
        if (auto problem = RecordsFileCheck::check()) {
            setFileProblem(problem);
            takeRecoveryCode(m_password->text().trimmed());
        } else {
            Notice::show(this, FailureText::notice(tr("Could not log in"), error), Notice::Kind::Error);
        }
        return;
    }
    if (result.accepted) {
        // The callback may be empty. As it can replace this screen, no member is used after it.
        if (m_onLogin)
            m_onLogin();  // the root replaces this screen
        return;
    }
    showError(result.error);
}

void LoginScreen::showChangePassword() { ChangePasswordDialog::run(this); }

// Records whether the file is unusable and shows or hides what depends on that. Both loadDays and
// a failed login() call it, so it must work at any time after buildForm.
void LoginScreen::setFileProblem(const std::optional<RecordsFileCheck::Problem>& problem)
{
    m_fileProblem = problem.has_value();
    // The panel is filled before it is made visible, and an absent problem is not dereferenced.
    if (problem)
        m_problemPanel->showProblem(*problem);
    m_problemPanel->setVisible(m_fileProblem);
    // Neither the days nor a new password can be read from or stored in such a file.
    m_banner->setVisible(!m_fileProblem);
    m_change->setVisible(!m_fileProblem);
    // An error is cleared only when the file is usable; with a problem, the text already shown
    // stays until takeRecoveryCode replaces it.
    if (!m_fileProblem)
        showError(QString());
}

// Handles the field while the records file cannot be used. A matching code does not log in: it
// makes the problem panel offer a restore, and login becomes possible again once that panel
// reports a usable file. Callers pass the entry already trimmed.
void LoginScreen::takeRecoveryCode(const QString& entry)
{
    // Once the restore is on offer, further presses of "Login" or Enter change nothing.
    if (m_problemPanel->restoreOffered())
        return;
    if (entry.isEmpty()) {
        showError(tr("Enter the recovery code"));
    } else if (AppSettings::matchesRecoveryCode(entry)) {
        showError(QString());
        // The old error is cleared first, so a message from an earlier wrong code does not stand
        // beside the offer.
        m_problemPanel->offerRestore();
    } else if (!AppSettings::hasRecoveryCode()) {
        showError(tr("No recovery code is set. Set one with \"kalvo-admin set-recovery-code\", or restore "
                     "from a terminal with \"kalvo-admin restore FILE\"."));
    } else {
        showError(tr("Only the recovery code is accepted while the records file cannot be used."));
    }
}

// Keeps the flag, the field and the button together. The icon shows the present state, EyeOff
// while masked, but the tooltip and accessible name say what a click will do. m_masked is what the
// button's handler inverts, so masking should be changed through here.
void LoginScreen::setMasked(bool masked)
{
    m_masked = masked;
    PasswordMask::setMasked(m_password, masked);
    const QString tip = masked ? tr("Show password") : tr("Hide password");
    m_eye->setIcon(LineIcon::icon(masked ? LineIcon::Shape::EyeOff : LineIcon::Shape::Eye, Theme::grey()));
    m_eye->setToolTip(tip);
    m_eye->setAccessibleName(tip);
}

// Sets the error line and the field's border as one: a text shows the line and turns the border to
// the danger colour, an empty text hides the line and turns it grey. It needs m_error and
// m_fieldFrame, so buildForm calls it after making both.
void LoginScreen::showError(const QString& text)
{
    m_error->setText(text);
    m_error->setAccessibleName(text);
    m_error->setVisible(!text.isEmpty());
    const QColor border = text.isEmpty() ? Theme::grey() : Theme::danger();
    Theme::apply(m_fieldFrame, Theme::Style::FieldFrame, border);
}
