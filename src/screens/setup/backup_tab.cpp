#include "screens/setup/backup_tab.h"

#include "backup/backup_service.h"
#include "screens/shared/backup_controls.h"
#include "ui/busy_button.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAccessibleName(text);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: bold; margin-top: 10px;")
                             .arg(Theme::accent().name()));
    return label;
}

void setText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

}  // namespace

BackupTab::BackupTab(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setAccessibleName(QStringLiteral("Backup page"));  // the page scrolls as one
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
    card->setStyleSheet(
        QStringLiteral("#backupStatusCard { background: %1; border: 1px solid #E1E6EC; border-radius: 10px; }")
            .arg(Theme::surface().name()));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 14, 16, 14);
    auto* setupRow = new QHBoxLayout;
    m_setupIcon = new QLabel;
    m_setupText = new QLabel;
    setupRow->addWidget(m_setupIcon);
    setupRow->addWidget(m_setupText, 1);
    cardColumn->addLayout(setupRow);
    m_email = new QLabel;
    m_lastBackup = new QLabel;
    m_lastBackup->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::grey().name()));
    cardColumn->addWidget(m_email);
    cardColumn->addWidget(m_lastBackup);
    column->addWidget(card);

    column->addWidget(heading(QStringLiteral("Manual Backup")));
    m_sendButton = new BusyButton(style()->standardIcon(QStyle::SP_DriveHDIcon), QStringLiteral("Send Backup Now"));
    m_sendButton->setCursor(Qt::PointingHandCursor);
    m_sendButton->setStyleSheet(Theme::filledButtonStyle(Theme::accent()));
    m_sendButton->setMinimumHeight(40);
    column->addWidget(m_sendButton);
    m_statusLine = new QLabel;
    m_statusLine->setWordWrap(true);
    m_statusLine->hide();
    column->addWidget(m_statusLine);

    column->addWidget(heading(QStringLiteral("Restore from Backup")));
    m_restoreButton =
        new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Restore from File"));
    m_restoreButton->setAccessibleName(QStringLiteral("Restore from File"));
    m_restoreButton->setCursor(Qt::PointingHandCursor);
    m_restoreButton->setMinimumHeight(40);
    m_restoreButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1;"
                                                  " border-radius: 6px; padding: 6px 14px; font-weight: bold; }"
                                                  "QPushButton:hover { background: %2; }"
                                                  "QPushButton:disabled { color: #B0B7C3; border-color: #B0B7C3; }")
                                       .arg(Theme::accent().name(), Theme::accentLight().name()));
    column->addWidget(m_restoreButton);
    auto* note = new QLabel(QStringLiteral("To restore: download the .db attachment from your email, then use this "
                                           "button to select and restore it."));
    note->setAccessibleName(note->text());
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(Theme::grey().name()));
    column->addWidget(note);
    column->addStretch();

    connect(m_sendButton, &QPushButton::clicked, this, &BackupTab::sendBackup);
    connect(m_restoreButton, &QPushButton::clicked, this, &BackupTab::restoreBackup);
    load();
}

void BackupTab::load()
{
    m_profile = BackupControls::readProfile(this);
    showProfile();
}

void BackupTab::showProfile()
{
    const bool configured = m_profile && m_profile->hasEmailSetup();
    const QColor color = configured ? Theme::success() : Theme::warning();
    m_setupIcon->setText(configured ? QStringLiteral("\u2714") : QStringLiteral("\u26A0"));
    m_setupIcon->setAccessibleName(configured ? QStringLiteral("Configured") : QStringLiteral("Warning"));
    m_setupIcon->setStyleSheet(QStringLiteral("color: %1; font-size: 18px;").arg(color.name()));
    setText(m_setupText, configured ? QStringLiteral("Email configured") : QStringLiteral("Email not configured"));
    m_setupText->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color.name()));
    setText(m_email, QStringLiteral("Backup email: ") + (m_profile ? m_profile->backup_email : QStringLiteral("Not set")));
    setText(m_lastBackup, BackupControls::lastBackupText(m_profile));
}

void BackupTab::showStatus()
{
    setText(m_statusLine, m_status);
    const QColor color = m_status.contains(QLatin1String("success")) ? Theme::success() : Theme::danger();
    m_statusLine->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color.name()));
    m_statusLine->setVisible(!m_status.isEmpty());
}

void BackupTab::sendBackup()
{
    if (m_sending)
        return;
    if (!m_profile || !m_profile->hasEmailSetup()) {
        Notice::show(this, QStringLiteral("Set up email settings in School Profile tab first"), Notice::Kind::Warning);
        return;
    }
    m_status = QStringLiteral("Sending email...");
    setSending(true);
    BackupService::sendBackupEmailInBackground(*m_profile, this, [this](bool sent, const QString&, const QString& reason) {
        m_status = sent ? QStringLiteral("Backup sent successfully!")
                        : QStringLiteral("Failed to send backup. Check email settings.\n") + reason;
        if (sent)
            load();
        setSending(false);
    });
}

void BackupTab::restoreBackup()
{
    if (m_sending)
        return;
    QString failure;
    const auto restored = BackupControls::chooseAndRestore(
        this, QStringLiteral("This will replace all current data with the backup. Continue?"), &failure);
    if (!restored)
        return;
    if (*restored)
        Notice::show(this, QStringLiteral("Backup restored successfully"));
    else
        Notice::show(this, QStringLiteral("Restore failed\n") + failure, Notice::Kind::Error);
}

void BackupTab::setSending(bool sending)
{
    m_sending = sending;
    m_sendButton->setBusy(sending);
    m_restoreButton->setEnabled(!sending);
    showStatus();
}
