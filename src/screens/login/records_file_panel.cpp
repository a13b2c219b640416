/*
 * Builds the panel that explains an unusable records file and runs its two ways out: restoring a
 * backup and testing the file again. showProblem() fills the labels from a RecordsFileCheck
 * result. Both actions end in that same check: a problem still found is shown afresh with a status
 * line, otherwise usable() is sent. Whether the restore button is hidden is the panel's only
 * record that offerRestore() was called, so showProblem(), restore() and restoreOffered() all
 * depend on it.
 */
#include "screens/login/records_file_panel.h"

#include "screens/shared/backup_controls.h"
#include "ui/line_icon.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* wrappedLabel(QWidget* parent, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(style);
    return label;
}

// An emptied label is hidden as well, so it takes no room in the layout. The accessible name is
// set with the text, because a screen reader would otherwise keep announcing the old one.
void setText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text);
    label->setVisible(!text.isEmpty());
}
}  // namespace

RecordsFilePanel::RecordsFilePanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("recordsFilePanel"));
    const QColor red = Theme::danger();
    Theme::apply(this, Theme::Style::Banner, red);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);

    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(LineIcon::pixmap(LineIcon::Shape::Warning, red, 22));
    top->addWidget(icon, 0, Qt::AlignTop);
    m_heading = wrappedLabel(this, QStringLiteral("color: %1; font-weight: bold; font-size: 15px;").arg(red.name()));
    top->addWidget(m_heading, 1);
    layout->addLayout(top);

    m_path = wrappedLabel(this, QStringLiteral("font-size: 13px;"));
    m_reason = wrappedLabel(this, QStringLiteral("font-size: 13px;"));
    m_detail = wrappedLabel(this, QStringLiteral("font-size: 11px; color: %1;").arg(Theme::grey().name()));
    m_hint = wrappedLabel(this, QStringLiteral("font-size: 13px; color: %1;").arg(Theme::accent().name()));
    m_status = wrappedLabel(this, QString());
    for (QLabel* label : {m_path, m_reason, m_detail, m_hint, m_status})
        layout->addWidget(label);

    auto* buttons = new QHBoxLayout;
    m_restore = new QPushButton(tr("Restore from Backup\u2026"), this);
    m_restore->setAccessibleName(m_restore->text());
    Theme::apply(m_restore, Theme::Style::PrimaryButton);
    m_restore->setCursor(Qt::PointingHandCursor);
    // Hidden explicitly, because a child that was never hidden would appear together with the
    // panel.
    m_restore->hide();
    auto* again = new QPushButton(tr("Try Again"), this);
    again->setAccessibleName(again->text());
    again->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(m_restore);
    buttons->addStretch(1);
    buttons->addWidget(again);
    layout->addLayout(buttons);

    connect(m_restore, &QPushButton::clicked, this, &RecordsFilePanel::restore);
    connect(again, &QPushButton::clicked, this, &RecordsFilePanel::tryAgain);
}

void RecordsFilePanel::showProblem(const RecordsFileCheck::Problem& problem)
{
    setText(m_heading, problem.heading);
    setText(m_path, tr("Records file: %1").arg(problem.path));
    setText(m_reason, problem.reason);
    setText(m_detail, problem.detail.isEmpty() ? QString() : QStringLiteral("SQLite: ") + problem.detail);
    // The hint asks for the recovery code only while the restore button is hidden; once restoring
    // is offered, a repeated check must not ask for it again.
    setText(m_hint, m_restore->isHidden() ? tr("To put the records back from a backup file, type the recovery code "
                                               "and press Login.")
                                          : QString());
}

void RecordsFilePanel::offerRestore()
{
    m_restore->show();
    setText(m_hint, QString());
    m_restore->setFocus();
}

// isHidden() looks at the button's own state, so the answer holds even while the panel is off
// screen, where isVisible() would be false.
bool RecordsFilePanel::restoreOffered() const { return !m_restore->isHidden(); }

QString RecordsFilePanel::statusText() const { return m_status->isHidden() ? QString() : m_status->text(); }

void RecordsFilePanel::restore()
{
    if (!restoreOffered())
        return;
    QString failure;
    const auto restored = BackupControls::chooseAndRestore(
        this, tr("This will replace all current data with the backup. Continue?"), &failure);
    // No result at all ends the attempt and leaves the status line as it was; a result of false is
    // a restore that failed, with its reason in failure.
    if (!restored)
        return;
    if (!*restored) {
        showStatus(tr("Restore failed\n") + failure);  // the reason under the heading, as on every screen
        return;
    }
    // The restored file may still sit in a folder nobody can write.
    if (const auto problem = RecordsFileCheck::check()) {
        showProblem(*problem);
        showStatus(tr("The backup was restored, but the records file still cannot be used."));
        return;
    }
    // The status line is cleared before usable() is sent, so a panel shown again later does not
    // open with an old outcome. The signal comes last because directly connected slots run before
    // emit returns.
    showStatus(QString());
    Notice::show(this, tr("Backup restored successfully"), Notice::Kind::Success);
    emit usable();
}

void RecordsFilePanel::tryAgain()
{
    if (const auto problem = RecordsFileCheck::check()) {
        showProblem(*problem);
        showStatus(tr("The records file still cannot be used."));
        return;
    }
    showStatus(QString());
    emit usable();
}

void RecordsFilePanel::showStatus(const QString& text)
{
    setText(m_status, text);
    Theme::apply(m_status, Theme::Style::Refusal);
}
