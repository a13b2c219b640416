/*
 * Lists the classes as rows built from m_classes and sends each change to the store first: adding,
 * editing, deleting and moving write inside StructureAction, and after a success load() reads the
 * classes back and redraw() makes new rows. m_classes is therefore the list as last read and is
 * not edited in place. The rows' signals carry a copy of the class or its index in that list.
 * Moving also puts the keyboard focus back, because the row that held it is gone.
 */
#include "screens/setup/classes_tab.h"

#include "models/database_error.h"
#include "platform/count_text.h"
#include "school/class_order.h"
#include "screens/setup/class_dialog.h"
#include "screens/setup/structure_action.h"
#include "screens/setup/structure_row.h"
#include "screens/setup/structure_tab_frame.h"
#include "store/failure_text.h"
#include "ui/dialog_runner.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

ClassesTab::ClassesTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new StructureTabFrame(tr("No classes. Add one."));
    layout->addWidget(m_frame);

    m_count = new QLabel;
    Theme::apply(m_count, Theme::Style::ItemTitle);
    QPushButton* add = StructureTabFrame::makeAddButton(tr("Add Class"));
    connect(add, &QPushButton::clicked, this, &ClassesTab::add);
    m_frame->header()->addWidget(m_count);
    m_frame->header()->addStretch();
    m_frame->header()->addWidget(add);
    load();
}

void ClassesTab::load()
{
    try {
        // If the read throws, the assignment does not happen, and the redraw below shows the
        // previous list again.
        m_classes = SchoolStructure::classes();
    } catch (const std::exception& error) {
        // The list keeps what it showed.
        Notice::show(this, FailureText::notice(tr("The classes could not be read"), error), Notice::Kind::Error);
    }
    redraw();
}

void ClassesTab::redraw()
{
    m_count->setText(CountText::classes(qint64(m_classes.size())));
    m_count->setAccessibleName(m_count->text());
    QListWidget* list = m_frame->list();
    list->clear();
    const int count = int(m_classes.size());
    for (int i = 0; i < count; ++i) {
        const SchoolClass& schoolClass = m_classes[size_t(i)];
        auto* row = new StructureRow(QString::number(schoolClass.order_index), schoolClass.name,
                                     SchoolStructure::examLine(schoolClass), StructureRow::Moves::Labelled);
        // The first row cannot go up nor the last one down: with 3 classes, i = 0 gives (false,
        // true) and i = 2 gives (true, false). A lone class can do neither.
        row->setMoveEnabled(i > 0, i < count - 1);
        // The class is captured by value: editing and deleting end in load(), which replaces
        // m_classes, so a reference into it would dangle.
        connect(row, &StructureRow::editRequested, this, [this, schoolClass] { edit(schoolClass); });
        connect(row, &StructureRow::deleteRequested, this, [this, schoolClass] { remove(schoolClass); });
        connect(row, &StructureRow::moveUpRequested, this, [this, i] { moveOnePlace(i, -1); });
        connect(row, &StructureRow::moveDownRequested, this, [this, i] { moveOnePlace(i, +1); });
        // moveOnePlace() later finds the row again by this id, read from Qt::UserRole.
        StructureRow::append(list, schoolClass.id.value_or(0), schoolClass.name, row);
    }
    m_frame->showContent(m_classes.empty());
}

std::optional<SchoolStructure::ClassValues> ClassesTab::showDialog(const SchoolStructure::ClassValues& values,
                                                                   std::optional<qint64> self)
{
    ClassDialog dialog(values, this);
    // `self` is empty when adding; when editing it tells the check which class is being edited, so
    // that its own name does not count as taken.
    dialog.setNameCheck([self](const QString& name) {
        try {
            return SchoolStructure::classNameRefusal(name, self);
        } catch (const DatabaseError&) {
            return QString();  // the store is asked again when the class is written
        }
    });
    if (!DialogRunner::exec(dialog))
        return std::nullopt;
    return dialog.values();
}

void ClassesTab::add()
{
    const auto values = showDialog({});
    if (!values)
        return;
    // The lambda returns true so that load() follows the write. addClass() is also given the
    // number of classes listed, so with 4 classes it gets 4.
    if (StructureAction::run(this, tr("The class was not added"), [&] {
            SchoolStructure::addClass(*values, int(m_classes.size()));
            return true;
        }))
        load();
}

void ClassesTab::edit(const SchoolClass& schoolClass)
{
    const auto values = showDialog(SchoolStructure::valuesOf(schoolClass), schoolClass.id);
    if (!values)
        return;
    // editClass() gets the class as it was along with the new values.
    if (StructureAction::run(this, tr("The class was not changed"), [&] {
            SchoolStructure::editClass(schoolClass, *values);
            return true;
        }))
        load();
}

void ClassesTab::moveOnePlace(int index, int step)
{
    const int to = index + step;
    // A move past either end is dropped without a write: with 3 classes, index 0 and step -1 give
    // -1, and index 2 and step +1 give 3.
    if (index < 0 || to < 0 || to >= int(m_classes.size()) || !m_classes[size_t(index)].id)
        return;
    // Has to be noted before load(), which does away with the button that holds the focus.
    const bool wasFocused = isAncestorOf(QApplication::focusWidget());
    // The id is kept because the index belongs to another class once the move is done.
    const qint64 classId = *m_classes[size_t(index)].id;
    if (!StructureAction::run(this, tr("The new class order was not saved"),
                              [&] { return ClassOrder::moveOnePlace(classId, step); })) {
        load();  // shows the order as stored
        return;
    }
    load();
    if (!wasFocused)
        return;
    // The rows are rebuilt, and the button that was pressed with them: once control
    // is back in the event loop, leave the focus where the keyboard user expects it,
    // on the moved class's button of the same direction (the other one at either end).
    QTimer::singleShot(0, this, [this, classId, step] {
        // The tab is the timer's context, so this does not run once the tab is destroyed. The row
        // is searched for by id, and if it is no longer there the focus is left alone.
        QListWidget* list = m_frame->list();
        for (int i = 0; i < list->count(); ++i) {
            auto* row = qobject_cast<StructureRow*>(list->itemWidget(list->item(i)));
            if (!row || list->item(i)->data(Qt::UserRole).toLongLong() != classId)
                continue;
            // A disabled button cannot take the focus. A class moved up from index 1 to 0 has its
            // up button disabled, so its down button gets the focus.
            QToolButton* button = row->moveButton(step < 0);
            if (!button->isEnabled())
                button = row->moveButton(step > 0);
            list->setCurrentRow(i);
            list->scrollToItem(list->item(i));
            button->setFocus(Qt::TabFocusReason);
        }
    });
}

void ClassesTab::remove(const SchoolClass& schoolClass)
{
    const QString text = tr("Delete \"%1\"? This also removes its streams and subjects.").arg(schoolClass.name);
    if (!MessageBox::confirm(this, tr("Delete Class"), text, tr("Delete")))
        return;
    if (!schoolClass.id)
        return;
    if (StructureAction::run(this, tr("The class was not deleted"), [&] {
            SchoolStructure::deleteClass(*schoolClass.id);
            return true;
        }))
        load();
}
