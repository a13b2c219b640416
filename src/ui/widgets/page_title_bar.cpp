/*
 * Builds an accent strip from a back button and a title, and forwards the button's click as
 * backRequested, which leaves it to the receiver to decide what going back does.
 */
#include "ui/widgets/page_title_bar.h"

#include "ui/line_icon.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

PageTitleBar::PageTitleBar(const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageTitleBar"));
    // A subclass of plain QWidget paints no style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    Theme::apply(this, Theme::Style::AccentBar);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(8, 8, 16, 8);
    m_layout->setSpacing(8);

    auto* back = new QToolButton(this);
    back->setIcon(LineIcon::icon(LineIcon::Shape::Back, Theme::onAccent(), 22));
    back->setIconSize({22, 22});
    back->setToolTip(tr("Back"));
    back->setAccessibleName(tr("Back"));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    Theme::apply(back, Theme::Style::OnAccentButton);
    connect(back, &QToolButton::clicked, this, &PageTitleBar::backRequested);
    m_layout->addWidget(back);

    m_title = new QLabel(title, this);
    Theme::apply(m_title, Theme::Style::OnAccentTitle);
    m_title->setAccessibleName(title);
    // The stretch of 1 gives the title the spare width, which pushes widgets added later to the
    // right end.
    m_layout->addWidget(m_title, 1);
}

void PageTitleBar::addTrailingWidget(QWidget* widget) { m_layout->addWidget(widget); }

QString PageTitleBar::title() const { return m_title->text(); }
