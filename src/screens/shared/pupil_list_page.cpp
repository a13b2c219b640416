/*
 * Switches one stacked widget between a busy page, an optional empty page, the list page and at
 * most one form. The constructor builds the stack and starts it on the busy page; the setters then
 * add the optional parts. showBusy() and showList() change the page only while m_form is null,
 * which openForm() and closeForm() control. The "History" button and the list's context menu both
 * end in openHistory(), which turns an index into a record id through the callback given to
 * addHistory().
 */
#include "screens/shared/pupil_list_page.h"

#include "screens/shared/pupil_history_dialog.h"
#include "ui/theme.h"
#include "ui/widgets/busy_indicator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

PupilListPage::PupilListPage(QAbstractItemModel* model, PupilCardDelegate::Trailing trailing, bool statusCircle,
                             int listBottomPadding, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    m_busyPage = new QWidget(m_stack);
    auto* busyLayout = new QVBoxLayout(m_busyPage);
    busyLayout->addWidget(new BusyIndicator(m_busyPage), 0, Qt::AlignCenter);
    m_stack->addWidget(m_busyPage);

    m_listPage = new QWidget(m_stack);
    auto* column = new QVBoxLayout(m_listPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_toolBar = new QWidget(m_listPage);
    m_toolBar->setObjectName(QStringLiteral("pupilListToolBar"));
    m_toolBar->setAttribute(Qt::WA_StyledBackground);
    Theme::apply(m_toolBar, Theme::Style::ToolBar);
    m_toolBarRow = new QHBoxLayout(m_toolBar);
    m_toolBarRow->setContentsMargins(24, 12, 24, 12);
    m_toolBarRow->setSpacing(12);
    column->addWidget(m_toolBar);

    m_list = new QListView(m_listPage);
    m_list->setAccessibleName(tr("Pupils"));
    m_list->setModel(model);
    m_delegate = new PupilCardDelegate(trailing, statusCircle, m_list);
    m_list->setItemDelegate(m_delegate);
    // The view may measure one row and use its height for the rest, so the delegate must give rows
    // of one size.
    m_list->setUniformItemSizes(true);
    // Without tracking, the view gets mouse moves only while a button is held down.
    m_list->setMouseTracking(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(PupilCardDelegate::listStyleSheet(listBottomPadding));
    column->addWidget(m_list, 1);
    m_stack->addWidget(m_listPage);

    m_stack->setCurrentWidget(m_busyPage);
}

void PupilListPage::setEmptyPage(QWidget* page)
{
    m_emptyPage = page;
    m_stack->addWidget(page);
}

void PupilListPage::setBanner(QWidget* banner)
{
    banner->setParent(m_listPage);
    auto* column = static_cast<QVBoxLayout*>(m_listPage->layout());
    // Inserted by the tool bar's position, so the banner stays above both views whether it is set
    // before or after the alternative.
    column->insertWidget(column->indexOf(m_toolBar) + 1, banner);
}

void PupilListPage::setAlternative(QWidget* view)
{
    m_alternative = view;
    view->setParent(m_listPage);
    m_listPage->layout()->addWidget(view);
    // The same stretch as the list has: whichever of the two is visible takes the height left
    // over.
    static_cast<QVBoxLayout*>(m_listPage->layout())->setStretchFactor(view, 1);
    view->hide();
}

void PupilListPage::showAlternative(bool shown)
{
    // Asking for the alternative before one is set leaves the list visible and the flag false.
    m_alternativeShown = shown && m_alternative;
    m_list->setVisible(!m_alternativeShown);
    if (m_alternative)
        m_alternative->setVisible(m_alternativeShown);
    updateHistoryButton();
}

QPushButton* PupilListPage::addHistory(StudentIdAt studentIdAt)
{
    m_studentIdAt = std::move(studentIdAt);
    m_history = new QPushButton(tr("History"), m_toolBar);
    m_history->setAccessibleName(m_history->text());
    m_history->setCursor(Qt::PointingHandCursor);
    connect(m_history, &QPushButton::clicked, this, [this] { openHistory(m_list->currentIndex()); });

    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QListView::customContextMenuRequested, this, [this](const QPoint& at) {
        // The position is in viewport coordinates, as indexAt() expects; the menu below maps it
        // through the viewport for the same reason.
        QModelIndex index = m_list->indexAt(at);
        if (!index.isValid())
            index = m_list->currentIndex();  // the Menu key: the current pupil
        if (!index.isValid() || hasForm())
            return;
        QMenu menu(m_list);
        QAction* history = menu.addAction(tr("History"));
        if (menu.exec(m_list->viewport()->mapToGlobal(at)) == history)
            openHistory(index);
    });
    // setModel() gives a view a new selection model, so the list must keep the model it was built
    // with for this connection to hold.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &PupilListPage::updateHistoryButton);
    // A reset drops the current index without currentChanged, so the button listens for it
    // separately.
    connect(m_list->model(), &QAbstractItemModel::modelReset, this, &PupilListPage::updateHistoryButton);
    updateHistoryButton();
    return m_history;
}

void PupilListPage::updateHistoryButton()
{
    // showAlternative() also calls this on a page that never had addHistory().
    if (!m_history)
        return;
    const bool usable = m_list->currentIndex().isValid() && !m_alternativeShown;
    m_history->setEnabled(usable);
    // A greyed button says why it cannot be pressed, and how to make it pressable.
    if (usable)
        m_history->setToolTip(tr("Every exam of the chosen pupil"));
    else if (m_alternativeShown)
        m_history->setToolTip(tr("Switch to List and choose a pupil to see every exam they sat"));
    else
        m_history->setToolTip(tr("Choose a pupil in the list first to see every exam they sat"));
    m_history->setAccessibleDescription(m_history->toolTip());
}

void PupilListPage::openHistory(const QModelIndex& index)
{
    if (!index.isValid() || hasForm() || !m_studentIdAt)
        return;
    if (const std::optional<qint64> id = m_studentIdAt(index))
        PupilHistoryDialog::showFor(this, *id);
}

void PupilListPage::showBusy()
{
    if (!hasForm())
        m_stack->setCurrentWidget(m_busyPage);
}

void PupilListPage::showList(bool empty)
{
    if (hasForm())
        return;
    // With no empty page set, an empty section shows the tool bar and an empty list.
    m_stack->setCurrentWidget(empty && m_emptyPage ? m_emptyPage : m_listPage);
}

void PupilListPage::openForm(QWidget* form)
{
    // A form that is turned away is not reparented, so it stays the caller's to delete.
    if (hasForm())
        return;
    m_form = form;
    form->setParent(m_stack);
    m_stack->addWidget(form);
    m_stack->setCurrentWidget(form);
}

void PupilListPage::closeForm(bool saved)
{
    if (!hasForm())
        return;
    QWidget* form = m_form;
    // Cleared before the signal, so hasForm() is already false when a receiver of formClosed calls
    // showList() or opens another form. The deletion is deferred because the form's own signal may
    // still be running.
    m_form = nullptr;
    m_stack->removeWidget(form);
    form->deleteLater();
    emit formClosed(saved);
}
