/*
 * Two stacked widgets, one inside the other, decide what a tab shows. The outer one holds the
 * progress indicator and the content; the inner one, under the header bar, holds the list and the
 * empty text. The constructor leaves the indicator in view, and showContent picks a page in both
 * stacks. The tab fills the header and the list itself through header() and list().
 */
#include "screens/setup/structure_tab_frame.h"

#include "ui/line_icon.h"
#include "ui/theme.h"
#include "ui/widgets/busy_indicator.h"
#include "ui/widgets/widget_row_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

StructureTabFrame::StructureTabFrame(const QString& emptyText, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget;
    layout->addWidget(m_pages);

    auto* busyPage = new QWidget;
    auto* busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(new BusyIndicator, 0, Qt::AlignCenter);
    // The first page added becomes the current one, so the indicator shows until showContent is
    // called. It is page 0 and the content is page 1, numbers that showContent relies on.
    m_pages->addWidget(busyPage);

    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("structureHeader"));
    Theme::apply(bar, Theme::Style::HeaderBar);
    bar->setMinimumHeight(58);
    // Left empty here; each tab adds its own controls, as StreamsTab does with its ClassPicker.
    m_header = new QHBoxLayout(bar);
    m_header->setContentsMargins(24, 10, 24, 10);
    m_header->setSpacing(10);
    contentLayout->addWidget(bar);

    m_body = new QStackedWidget;
    m_list = new WidgetRowList;
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSpacing(3);
    // A starting value that a tab may change: SubjectsTab sets SingleSelection for its dragged
    // rows.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // The list itself takes no focus, so Tab goes to the buttons in the rows without stopping at
    // the list.
    m_list->setFocusPolicy(Qt::NoFocus);
    // Scrolling by item would jump a whole row at a time.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: %1; padding: 12px 18px; }"
                                         "QListWidget::item { background: transparent; border: none; }")
                              .arg(Theme::background().name()));
    auto* empty = new QLabel(emptyText);
    empty->setAlignment(Qt::AlignCenter);
    Theme::apply(empty, Theme::Style::EmptyLine);
    // The order gives the list index 0 and the empty text index 1, as showContent expects.
    m_body->addWidget(m_list);
    m_body->addWidget(empty);
    contentLayout->addWidget(m_body, 1);
    m_pages->addWidget(content);
}

void StructureTabFrame::showContent(bool empty)
{
    // The inner page is chosen first, so the content already shows the right one when the outer
    // stack turns to it. Nothing here goes back to page 0, so later loads keep the content in
    // view.
    m_body->setCurrentIndex(empty ? 1 : 0);
    m_pages->setCurrentIndex(1);
}

QPushButton* StructureTabFrame::makeAddButton(const QString& label)
{
    // Made without a parent; the layout the caller adds it to gives it one.
    auto* button = new QPushButton(LineIcon::icon(LineIcon::Shape::Plus, Theme::onAccent(), 18), label);
    button->setAccessibleName(label);
    button->setMinimumHeight(36);
    Theme::apply(button, Theme::Style::PrimaryButton);
    return button;
}
