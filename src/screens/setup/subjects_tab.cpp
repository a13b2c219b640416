#include "screens/setup/subjects_tab.h"

#include "marks/subject_removal.h"
#include "school/school_structure.h"
#include "school/subject_order.h"
#include "screens/setup/class_picker.h"
#include "screens/setup/name_dialog.h"
#include "screens/setup/structure_action.h"
#include "screens/setup/structure_row.h"
#include "screens/setup/structure_tab_frame.h"
#include "store/failure_text.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

SubjectsTab::SubjectsTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new StructureTabFrame(tr("No subjects. Add one."));
    layout->addWidget(m_frame);
    // untranslated: the English key of what is named; the window's words follow from it
    m_picker = new ClassPicker(QStringLiteral("Subject"));
    m_frame->header()->addWidget(m_picker);
    connect(m_picker, &ClassPicker::classChosen, this, &SubjectsTab::selectClass);
    connect(m_picker, &ClassPicker::addRequested, this, &SubjectsTab::add);

    QListWidget* list = m_frame->list();
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setDefaultDropAction(Qt::MoveAction);
    list->setDragEnabled(true);
    list->setDropIndicatorShown(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int destination) {
                rowsDragged(start, destination);
            });
    load();
}

void SubjectsTab::load()
{
    m_shown.load(this, tr("The subjects could not be read"), &SchoolStructure::subjects);
    redraw();
}

void SubjectsTab::selectClass(qint64 classId)
{
    m_shown.choose(classId);
    load();
}

void SubjectsTab::redraw()
{
    m_redrawPending = false;
    m_picker->showClasses(m_shown.classes(), m_shown.selectedClass());
    QListWidget* list = m_frame->list();
    list->clear();
    const std::vector<SchoolSubject>& items = m_shown.items();
    const int count = int(items.size());
    for (int i = 0; i < count; ++i) {
        const SchoolSubject& subject = items[size_t(i)];
        auto* row = new StructureRow(QString::number(subject.order_index), subject.name, QString(),
                                     StructureRow::Moves::Dragged);
        row->setMoveEnabled(i > 0, i < count - 1);
        connect(row, &StructureRow::editRequested, this, [this, subject] { edit(subject); });
        connect(row, &StructureRow::deleteRequested, this, [this, subject] { remove(subject); });
        connect(row, &StructureRow::moveUpRequested, this, [this, i] { moveOnePlace(i, -1); });
        connect(row, &StructureRow::moveDownRequested, this, [this, i] { moveOnePlace(i, +1); });
        StructureRow::append(list, subject.id.value_or(0), subject.name, row);
    }
    m_frame->showContent(items.empty());
}

void SubjectsTab::rowsDragged(int start, int destination)
{
    // The model reports the row before which the moved row was put; after the move
    // the row stands one place earlier when it went down the list.
    storeMove(start, destination > start ? destination - 1 : destination);
    // The list is still handling the drop when the model reports the move, so the
    // rows are rebuilt once control is back in the event loop.
    if (!m_redrawPending) {
        m_redrawPending = true;
        QTimer::singleShot(0, this, &SubjectsTab::redraw);
    }
}

void SubjectsTab::reorder(int from, int to)
{
    storeMove(from, to);
    redraw();
}

void SubjectsTab::moveOnePlace(int index, int step)
{
    const int to = index + step;
    if (index < 0 || to < 0 || to >= int(m_shown.items().size()))
        return;
    const bool wasFocused = isAncestorOf(QApplication::focusWidget());
    // The rows are rebuilt, and the button that was pressed with them: once control
    // is back in the event loop, leave the focus where the keyboard user expects it,
    // on the moved row's button of the same direction (the other one at either end).
    reorder(index, to);
    if (!wasFocused)
        return;
    QTimer::singleShot(0, this, [this, to, step] {
        auto* row = qobject_cast<StructureRow*>(m_frame->list()->itemWidget(m_frame->list()->item(to)));
        if (!row)
            return;
        QToolButton* button = row->moveButton(step < 0);
        if (!button->isEnabled())
            button = row->moveButton(step > 0);
        m_frame->list()->setCurrentRow(to);
        m_frame->list()->scrollToItem(m_frame->list()->item(to));
        button->setFocus(Qt::TabFocusReason);
    });
}

void SubjectsTab::storeMove(int from, int to)
{
    if (from == to)
        return;
    try {
        m_shown.setItems(SubjectOrder::store(SubjectOrder::moved(m_shown.items(), from, to)));
    } catch (const std::exception& error) {
        // Nothing was written: the rows go back to the order stored.
        Notice::show(this, FailureText::notice(tr("The new subject order was not saved"), error), Notice::Kind::Error);
    }
}

std::optional<QString> SubjectsTab::showDialog(const QString& name, std::optional<qint64> self)
{
    // untranslated: the English key of what is named; the window's words follow from it
    return NameDialog::ask(this, QStringLiteral("Subject"), name, m_shown.selectedClass(), self,
                           &SchoolStructure::subjectNameRefusal);
}

void SubjectsTab::add()
{
    const auto name = showDialog(QString());
    if (!name)
        return;
    if (StructureAction::run(this, tr("The subject was not added"), [&] {
            return SchoolStructure::addSubject(m_shown.selectedClass(), *name, int(m_shown.items().size()));
        }))
        load();
}

void SubjectsTab::edit(const SchoolSubject& subject)
{
    const auto name = showDialog(subject.name, subject.id);
    if (!name)
        return;
    if (StructureAction::run(this, tr("The subject was not renamed"),
                             [&] { return SchoolStructure::renameSubject(subject, *name); }))
        load();
}

void SubjectsTab::remove(const SchoolSubject& subject)
{
    if (!subject.id)
        return;
    const QString notDeleted = tr("The subject was not deleted");
    qint64 marksHeld = 0;
    if (!StructureAction::run(this, notDeleted, [&] {
            marksHeld = SubjectRemoval::marksHeld(*subject.id);
            return true;
        }))
        return;
    const QString text = SubjectRemoval::confirmationText(subject.name, marksHeld);
    if (!MessageBox::confirm(this, tr("Delete Subject"), text, tr("Delete")))
        return;
    if (StructureAction::run(this, notDeleted, [&] {
            SubjectRemoval::remove(*subject.id);
            return true;
        }))
        load();
}
