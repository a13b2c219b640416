/*
 * Builds one scrolling page for backing up, mailing and restoring, and keeps its labels in step
 * with the profile held in m_profile. Both backup buttons end in start(), which hands a request to
 * BackupRun and gets the outcome in a callback; that callback ends the busy state, writes the
 * status line and reads the profile again through load(). m_sending is the shared guard: while it
 * is set, a second backup or a restore returns at once. The e-mail form reports through its saved
 * signal, so a newly saved profile reaches the labels without another read.
 */
#include "screens/setup/backup_tab.h"

#include "backup/backup_service.h"
#include "backup/local_backups.h"
#include "screens/setup/email_settings_form.h"
#include "screens/shared/backup_controls.h"
#include "store/failure_text.h"
#include "ui/notice.h"
#include "ui/theme.h"
#include "ui/widgets/busy_button.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>

namespace {

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAccessibleName(text);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px; font-weight: bold; margin-top: 10px;").arg(Theme::accent().name()));
    return label;
}

// Made without a parent: the layout the caller adds it to gives it one.
QLabel* greyNote(const QString& text)
{
    auto* note = new QLabel(text);
    note->setAccessibleName(text);
    note->setWordWrap(true);
    Theme::apply(note, Theme::Style::Note);
    return note;
}

// Changes the text and the accessible name together, so a screen reader does not read out an old
// state after the label has changed.
void setText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

// The backups folder, or empty with the reason it could not be found in `problem`.
QString backupsFolder(QString* problem)
{
    // This runs while the tab is being built, so a failure is turned into text instead of leaving
    // the constructor: the page still opens, with the reason where the folder would stand.
    try {
        return BackupService::backupDirectory();
    } catch (const std::exception& error) {
        *problem = FailureText::reason(error);
        return QString();
    }
}

}  // namespace

BackupTab::BackupTab(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setAccessibleName(tr("Backup page"));  // the page scrolls as one
    // Lets the page follow the width of the tab, so the word-wrapped notes reflow instead of
    // keeping the page's own preferred size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* page = new QWidget;
    scroll->setWidget(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("backupStatusCard"));
    Theme::apply(card, Theme::Style::Card);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 14, 16, 14);
    auto* folderRow = new QHBoxLayout;
    m_folder = new QLabel;
    m_folder->setWordWrap(true);
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // From here on an empty folder means it was not found: that picks the label's text and
    // disables the button.
    QString problem;
    const QString folder = backupsFolder(&problem);
    setText(m_folder, folder.isEmpty() ? tr("The backups folder could not be found: %1").arg(problem)
                                       : tr("Backups folder: %1").arg(QDir::toNativeSeparators(folder)));
    auto* openFolder = new QPushButton(tr("Open Folder"));
    openFolder->setAccessibleName(openFolder->text());
    openFolder->setCursor(Qt::PointingHandCursor);
    Theme::apply(openFolder, Theme::Style::OutlinedButton);
    openFolder->setEnabled(!folder.isEmpty());
    // The path is copied into the lambda, so the button keeps to the folder found when the tab was
    // built. While that folder does not exist its parent is opened: for /data/backups that is
    // /data.
    connect(openFolder, &QPushButton::clicked, this, [folder] {
        // The folder may not be made yet before the first backup.
        if (QFileInfo(folder).isDir())
            BackupControls::openFolder(folder);
        else
            BackupControls::openFolder(QFileInfo(folder).absolutePath());
    });
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(openFolder, 0, Qt::AlignVCenter);
    cardColumn->addLayout(folderRow);
    m_lastBackup = new QLabel;
    Theme::apply(m_lastBackup, Theme::Style::Hint);
    cardColumn->addWidget(m_lastBackup);
    auto* setupRow = new QHBoxLayout;
    m_setupIcon = new QLabel;
    m_setupText = new QLabel;
    setupRow->addWidget(m_setupIcon);
    setupRow->addWidget(m_setupText, 1);
    cardColumn->addLayout(setupRow);
    m_setupHint = greyNote(QString());
    cardColumn->addWidget(m_setupHint);
    m_email = new QLabel;
    cardColumn->addWidget(m_email);
    column->addWidget(card);

    column->addWidget(heading(tr("Back Up")));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_sendButton = new BusyButton(style()->standardIcon(QStyle::SP_DriveHDIcon), tr("Back Up Now"));
    m_sendButton->setCursor(Qt::PointingHandCursor);
    Theme::apply(m_sendButton, Theme::Style::PrimaryButton);
    m_sendButton->setMinimumHeight(40);
    m_saveAsButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("Save Backup As\u2026"));
    m_saveAsButton->setAccessibleName(m_saveAsButton->text());
    m_saveAsButton->setCursor(Qt::PointingHandCursor);
    m_saveAsButton->setMinimumHeight(40);
    Theme::apply(m_saveAsButton, Theme::Style::OutlinedButton);
    buttons->addWidget(m_sendButton, 1);
    buttons->addWidget(m_saveAsButton, 1);
    column->addLayout(buttons);
    m_statusLine = new QLabel;
    m_statusLine->setWordWrap(true);
    m_statusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_statusLine->hide();
    column->addWidget(m_statusLine);
    // The number of copies kept is taken from LocalBackups::kKept, so this text follows the
    // constant.
    column->addWidget(
        greyNote(tr("Back Up Now saves a checked copy of the records in the backups folder and e-mails it when "
                    "e-mail is set up below. KALVO also makes one by itself each day at the first start or "
                    "login, and keeps the last %1. Save Backup As\u2026 saves a copy where you choose, such as a "
                    "USB stick: keep one away from this computer.")
                     .arg(LocalBackups::kKept)));

    column->addWidget(heading(tr("Email Backups")));
    m_emailForm = new EmailSettingsForm;
    // The form hands over the profile as it was saved, so the labels are redrawn from it directly.
    // The form is not filled again, as it already holds what was typed.
    connect(m_emailForm, &EmailSettingsForm::saved, this, [this](const SchoolProfile& profile) {
        m_profile = profile;
        showProfile();
    });
    column->addWidget(m_emailForm);

    column->addWidget(heading(tr("Restore from Backup")));
    m_restoreButton = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), tr("Restore from File"));
    m_restoreButton->setAccessibleName(tr("Restore from File"));
    m_restoreButton->setCursor(Qt::PointingHandCursor);
    m_restoreButton->setMinimumHeight(40);
    Theme::apply(m_restoreButton, Theme::Style::OutlinedButton);
    column->addWidget(m_restoreButton);
    column->addWidget(greyNote(tr("To restore: choose a backup from the backups folder or a USB stick, "
                                  "or download the .db attachment from your email, then use this "
                                  "button to select and restore it.")));
    column->addStretch();

    connect(m_sendButton, &QPushButton::clicked, this, &BackupTab::sendBackup);
    connect(m_saveAsButton, &QPushButton::clicked, this, &BackupTab::saveBackupAs);
    connect(m_restoreButton, &QPushButton::clicked, this, &BackupTab::restoreBackup);
    // The labels must exist by now, because load() writes to them through showProfile(). The form
    // is filled here and not in load(), so the load() after a backup leaves unsaved typing in the
    // form alone.
    load();
    m_emailForm->fill(m_profile);
}

bool BackupTab::saveInView()
{
    m_emailForm->save();
    return true;
}

void BackupTab::load()
{
    m_profile = BackupControls::readProfile(this);
    showProfile();
}

// Treats a missing profile like one without e-mail set up: warning colour and sign, the hint
// shown, and the address given as "Not set".
void BackupTab::showProfile()
{
    const bool configured = m_profile && m_profile->hasEmailSetup();
    const QColor color = configured ? Theme::success() : Theme::warning();
    m_setupIcon->setText(configured ? tr("\u2714") : tr("\u26A0"));
    m_setupIcon->setAccessibleName(configured ? tr("Configured") : tr("Warning"));
    m_setupIcon->setStyleSheet(QStringLiteral("color: %1; font-size: 18px;").arg(color.name()));
    setText(m_setupText, configured ? tr("Email configured") : tr("Email not configured"));
    Theme::apply(m_setupText, Theme::Style::StatusText, color);
    setText(m_setupHint, configured ? QString()
                                    : tr("Backups stay on this computer until the e-mail settings "
                                         "below are filled in and saved."));
    // Hidden as well as emptied, so that the blank label takes up no room in the card.
    m_setupHint->setVisible(!configured);
    setText(m_email, tr("Backup email: %1").arg(m_profile ? m_profile->backup_email : tr("Not set")));
    setText(m_lastBackup, BackupControls::lastBackupText(m_profile));
}

// Shows m_status, which the caller has to set first; `good` picks only the colour. An empty status
// hides the line.
void BackupTab::showStatus(bool good)
{
    setText(m_statusLine, m_status);
    Theme::apply(m_statusLine, Theme::Style::StatusText, good ? Theme::success() : Theme::danger());
    m_statusLine->setVisible(!m_status.isEmpty());
}

void BackupTab::sendBackup()
{
    // The method is public, so the busy button alone would not keep a second run from starting.
    if (m_sending)
        return;
    start(BackupControls::backUpNowRequest(m_profile));
}

void BackupTab::saveBackupAs()
{
    if (m_sending)
        return;
    // No request means there is nothing to run: the tab returns before the status line or the busy
    // state is touched.
    auto request = BackupControls::saveAsRequest(this);
    if (!request)
        return;
    // The profile held by the tab goes into the request when there is one; without one the request
    // is run as it came.
    if (m_profile)
        request->profile = *m_profile;
    start(*request);
}

// Sets the busy state and the status before handing over the request, because the callback undoes
// both. Set afterwards, they could overwrite the result of a run that had already reported.
void BackupTab::start(const BackupRun::Request& request)
{
    m_status = tr("Backing up...");
    setSending(true);
    showStatus(true);
    // The request is captured by value because showOutcome() needs it after this function has
    // returned.
    BackupRun::start(request, this, [this, request](const BackupRun::Outcome& outcome) {
        setSending(false);
        // Green needs all three: a copy made, no mail failure and no failure at the chosen place.
        // A copy that was made but could not be mailed has ok() true and mailFailure filled, so
        // the line is red although the copy exists.
        const bool good = outcome.ok() && outcome.mailFailure.isEmpty() && outcome.saveAsFailure.isEmpty();
        QString status;
        // The first match wins, so the order decides what is told. A failed run comes first, then
        // the result at the chosen place, and mailing is mentioned only when neither savedAs nor
        // saveAsFailure is filled.
        if (!outcome.ok())
            status = tr("Backup failed: %1").arg(outcome.failure);
        else if (!outcome.savedAs.isEmpty())
            status = tr("Backup saved as %1").arg(QDir::toNativeSeparators(outcome.savedAs));
        else if (!outcome.saveAsFailure.isEmpty())
            status = tr("Not saved there: %1. Kept in the backups folder as %2")
                         .arg(outcome.saveAsFailure, QFileInfo(outcome.copy).fileName());
        else if (outcome.mailed)
            status = tr("Backup saved as %1 and e-mailed").arg(QFileInfo(outcome.copy).fileName());
        else if (outcome.mailTried)
            status = tr("Backup saved as %1, but not e-mailed: %2")
                         .arg(QFileInfo(outcome.copy).fileName(), outcome.mailFailure);
        else
            status = tr("Backup saved as %1 (e-mail is not set up)").arg(QFileInfo(outcome.copy).fileName());
        // Stored before showStatus(), which reads the text from m_status.
        m_status = status;
        showStatus(good);
        // The "last backup" line is drawn from the profile, so it is read again after each run, a
        // failed one included.
        load();
        // Comes last, when the buttons, the status line and the labels have settled.
        BackupControls::showOutcome(this, outcome, request);
    });
}

void BackupTab::restoreBackup()
{
    if (m_sending)
        return;
    QString failure;
    // There are three answers: none, when there is nothing to report; true, after a restore;
    // false, when it failed, with the reason in `failure`. The test without the star asks whether
    // there is an answer, the one with it asks which.
    const auto restored = BackupControls::chooseAndRestore(
        this, tr("This will replace all current data with the backup. Continue?"), &failure);
    if (!restored)
        return;
    if (*restored)
        Notice::show(this, tr("Backup restored successfully"));
    else
        Notice::show(this, tr("Restore failed\n") + failure, Notice::Kind::Error);
}

// The one place that changes m_sending, so the guard and the look of the buttons agree. Restoring
// is blocked too, since it would replace the records while a copy of them is being made.
void BackupTab::setSending(bool sending)
{
    m_sending = sending;
    m_sendButton->setBusy(sending, tr("Backing up..."));
    m_saveAsButton->setEnabled(!sending);
    m_restoreButton->setEnabled(!sending);
}
