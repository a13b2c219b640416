/*
 * Swaps the button's own icon and label for an overlay of indicator and text, which a layout
 * stretches over the whole button. setBusy() switches both halves together, and brings the
 * button's own face back from the icon and text kept at construction.
 */
#include "ui/widgets/busy_button.h"

#include "ui/widgets/busy_indicator.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>

BusyButton::BusyButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent), m_icon(icon), m_text(text)
{
    setAccessibleName(text);
    m_busyContent = new QWidget(this);
    m_busyContent->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(m_busyContent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_indicator = new BusyIndicator;
    m_indicator->setColor(Theme::onAccent());
    m_indicator->setFixedSize(16, 16);
    m_busyLabel = new QLabel;
    Theme::apply(m_busyLabel, Theme::Style::OnAccentText);
    layout->addStretch();
    layout->addWidget(m_indicator);
    layout->addWidget(m_busyLabel);
    layout->addStretch();
    auto* own = new QHBoxLayout(this);
    own->setContentsMargins(0, 0, 0, 0);
    own->addWidget(m_busyContent);
    m_busyContent->hide();
}

void BusyButton::setBusy(bool busy, const QString& busyText)
{
    m_busy = busy;
    m_busyLabel->setText(busyText);
    // The label and icon are cleared because the button would otherwise paint them beneath the
    // overlay.
    setText(busy ? QString() : m_text);
    setIcon(busy ? QIcon() : m_icon);
    setAccessibleName(busy ? busyText : m_text);
    setEnabled(!busy);
    m_busyContent->setVisible(busy);
}
