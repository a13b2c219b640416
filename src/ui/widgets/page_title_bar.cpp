#include "ui/widgets/page_title_bar.h"

#include "ui/line_icon.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

PageTitleBar::PageTitleBar(const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageTitleBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#pageTitleBar { background: %1; }").arg(Theme::accent().name()));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(8, 8, 16, 8);
    m_layout->setSpacing(8);

    auto* back = new QToolButton(this);
    back->setIcon(LineIcon::icon(LineIcon::Shape::Back, Qt::white, 22));
    back->setIconSize({22, 22});
    back->setToolTip(tr("Back"));
    back->setAccessibleName(tr("Back"));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; padding: 7px; }"
                                       "QToolButton:hover { background: rgba(255,255,255,40); }"));
    connect(back, &QToolButton::clicked, this, &PageTitleBar::backRequested);
    m_layout->addWidget(back);

    m_title = new QLabel(title, this);
    m_title->setStyleSheet(QStringLiteral("color: white; font-size: 15pt; font-weight: bold;"));
    m_title->setAccessibleName(title);
    m_layout->addWidget(m_title, 1);
}

void PageTitleBar::addTrailingWidget(QWidget* widget) { m_layout->addWidget(widget); }

QString PageTitleBar::title() const { return m_title->text(); }
