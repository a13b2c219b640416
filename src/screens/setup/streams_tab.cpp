/*
 * Shows the streams of one class and lets them be added, renamed and deleted. m_shown holds the
 * classes, the chosen class and its streams; load fills it and redraw builds the picker and the
 * rows from it. A change takes one path: a dialog, then StructureAction::run around the
 * SchoolStructure call, then load if that returned true. The rows are therefore not patched in
 * place but rebuilt from what was read.
 */
#include "screens/setup/streams_tab.h"

#include "school/school_structure.h"
#include "screens/setup/class_picker.h"
#include "screens/setup/name_dialog.h"
#include "screens/setup/structure_action.h"
#include "screens/setup/structure_row.h"
#include "screens/setup/structure_tab_frame.h"
#include "ui/message_box.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

StreamsTab::StreamsTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new StructureTabFrame(tr("No streams. Add one."));
    layout->addWidget(m_frame);
    // untranslated: the English key of what is named; the window's words follow from it
    m_picker = new ClassPicker(QStringLiteral("Stream"));
    m_frame->header()->addWidget(m_picker);
    connect(m_picker, &ClassPicker::classChosen, this, &StreamsTab::selectClass);
    connect(m_picker, &ClassPicker::addRequested, this, &StreamsTab::add);
    // Comes last because load ends in redraw, which uses both m_frame and m_picker.
    load();
}

void StreamsTab::load()
{
    // The redraw follows whether or not the read succeeded, so the frame leaves its progress
    // indicator even when the first read fails.
    m_shown.load(this, tr("The streams could not be read"), &SchoolStructure::streams);
    redraw();
}

void StreamsTab::selectClass(qint64 classId)
{
    // The choice is stored first, since load reads the streams of the class chosen in m_shown.
    m_shown.choose(classId);
    load();
}

void StreamsTab::redraw()
{
    m_picker->showClasses(m_shown.classes(), m_shown.selectedClass());
    QListWidget* list = m_frame->list();
    list->clear();
    for (const SchoolStream& stream : m_shown.items()) {
        auto* row = new StructureRow(stream.name, QString(), QString(), StructureRow::Moves::None);
        // Each handler keeps its own copy of the stream: it runs long after this loop, when a
        // later load may have replaced the items the loop refers to.
        connect(row, &StructureRow::editRequested, this, [this, stream] { edit(stream); });
        connect(row, &StructureRow::deleteRequested, this, [this, stream] { remove(stream); });
        // The stream's name is the badge, with title and subtitle empty. An item whose stream has
        // no id carries 0.
        StructureRow::append(list, stream.id.value_or(0), stream.name, row);
    }
    m_frame->showContent(m_shown.items().empty());
}

std::optional<QString> StreamsTab::showDialog(const QString& name, std::optional<qint64> self)
{
    // untranslated: the English key of what is named; the window's words follow from it
    return NameDialog::ask(this, QStringLiteral("Stream"), name, m_shown.selectedClass(), self,
                           &SchoolStructure::streamNameRefusal);
}

void StreamsTab::add()
{
    // No `self` is passed, as a new stream has no entry of its own to leave out of the name check;
    // edit passes the stream's id, so keeping its own name is not a clash.
    const auto name = showDialog(QString());
    if (!name)
        return;
    // Capturing by reference works because run calls the action before it returns. After a false
    // or a throw the list is left as it is.
    if (StructureAction::run(this, tr("The stream was not added"),
                             [&] { return SchoolStructure::addStream(m_shown.selectedClass(), *name); }))
        load();
}

void StreamsTab::edit(const SchoolStream& stream)
{
    const auto name = showDialog(stream.name, stream.id);
    if (!name)
        return;
    if (StructureAction::run(this, tr("The stream was not renamed"),
                             [&] { return SchoolStructure::renameStream(stream, *name); }))
        load();
}

void StreamsTab::remove(const SchoolStream& stream)
{
    const QString text = tr("Delete stream \"%1\"?").arg(stream.name);
    if (!MessageBox::confirm(this, tr("Delete Stream"), text, tr("Delete")))
        return;
    // The id is optional and is dereferenced below, so without one nothing is deleted.
    if (!stream.id)
        return;
    // deleteStream reports failure by throwing, so reaching the next line counts as success and
    // makes the list load again.
    if (StructureAction::run(this, tr("The stream was not deleted"), [&] {
            SchoolStructure::deleteStream(*stream.id);
            return true;
        }))
        load();
}
