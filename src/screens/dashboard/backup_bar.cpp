/*
 * Lays out a one-row card with the last backup time and three actions, and carries the actions out
 * through BackupControls and BackupRun. Back Up Now and Save Backup As each build a request and
 * meet in start(), which keeps m_sending true until the outcome callback. A restore finishes
 * within its own call. Both paths then call load() and emit reloadRequested(), in that order, so
 * the bar's own text is current before a listener reacts.
 */
#include "screens/dashboard/backup_bar.h"

#include "screens/shared/backup_controls.h"
#include "ui/notice.h"
#include "ui/theme.h"
#include "ui/widgets/busy_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

BackupBar::BackupBar(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("backupCard"));
    Theme::apply(card, Theme::Style::Card);
    outer->addWidget(card);

    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 8, 10, 8);
    row->setSpacing(10);
    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(22, 22));
    icon->setAccessibleName(tr("Backup"));
    m_lastBackup = new QLabel;
    Theme::apply(m_lastBackup, Theme::Style::Hint);

    m_restoreButton = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), tr("Restore"));
    m_restoreButton->setAccessibleName(tr("Restore"));
    m_restoreButton->setFlat(true);
    m_restoreButton->setCursor(Qt::PointingHandCursor);
    Theme::apply(m_restoreButton, Theme::Style::LinkButton);

    m_saveAsButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("Save Backup As\u2026"));
    m_saveAsButton->setAccessibleName(m_saveAsButton->text());
    m_saveAsButton->setFlat(true);
    m_saveAsButton->setCursor(Qt::PointingHandCursor);
    Theme::apply(m_saveAsButton, Theme::Style::LinkButton);

    m_sendButton = new BusyButton(style()->standardIcon(QStyle::SP_ArrowForward), tr("Back Up Now"));
    m_sendButton->setCursor(Qt::PointingHandCursor);
    Theme::apply(m_sendButton, Theme::Style::PrimaryButton);
    // Leaves 16 px beyond the natural width: a hint of 120 gives a minimum of 136.
    m_sendButton->setMinimumWidth(m_sendButton->sizeHint().width() + 16);

    row->addWidget(icon);
    // The stretch gives the text the spare width, which pushes the buttons to the right edge.
    row->addWidget(m_lastBackup, 1);
    row->addWidget(m_restoreButton);
    row->addWidget(m_saveAsButton);
    row->addWidget(m_sendButton);

    connect(m_sendButton, &QPushButton::clicked, this, &BackupBar::send);
    connect(m_restoreButton, &QPushButton::clicked, this, &BackupBar::restore);
    connect(m_saveAsButton, &QPushButton::clicked, this, &BackupBar::saveAs);
    load();
}

void BackupBar::load()
{
    // The profile is kept, not just its text, because the next backup request is built from it; it
    // may be empty.
    m_profile = BackupControls::readProfile(this);
    const QString text = BackupControls::lastBackupText(m_profile);
    m_lastBackup->setText(text);
    m_lastBackup->setAccessibleName(text);
}

void BackupBar::send()
{
    // This method is public, so a call can come without the button; the flag keeps a second backup
    // from starting.
    if (m_sending)
        return;
    start(BackupControls::backUpNowRequest(m_profile));
}

void BackupBar::saveAs()
{
    if (m_sending)
        return;
    auto request = BackupControls::saveAsRequest(this);
    // Without a request nothing has started, so the buttons stay as they are and no reload is
    // asked for.
    if (!request)
        return;
    if (m_profile)
        request->profile = *m_profile;
    start(*request);
}

void BackupBar::start(const BackupRun::Request& request)
{
    setSending(true);
    // The request is captured by copy because the caller's object is gone by the time the outcome
    // arrives.
    BackupRun::start(request, this, [this, request](const BackupRun::Outcome& outcome) {
        setSending(false);
        BackupControls::showOutcome(this, outcome, request);
        load();
        emit reloadRequested();
    });
}

void BackupBar::restore()
{
    // A restore waits for this bar's backup: the sent date belongs to the records it copied.
    if (m_sending)
        return;
    QString failure;
    const auto restored =
        BackupControls::chooseAndRestore(this, tr("This will replace all current data. Continue?"), &failure);
    // Two levels of answer: no value means no restore was tried, false means it failed and the
    // failure text says why. The reload below follows a failed restore as well as a successful
    // one.
    if (!restored)
        return;
    if (*restored)
        Notice::show(this, tr("Restored successfully"));
    else
        Notice::show(this, tr("Restore failed\n") + failure, Notice::Kind::Error);
    load();
    emit reloadRequested();
}

void BackupBar::setSending(bool sending)
{
    m_sending = sending;
    m_sendButton->setBusy(sending, tr("Backing up..."));
    m_saveAsButton->setEnabled(!sending);
    m_restoreButton->setEnabled(!sending);
}
