/*
 * Shows either a lone hint or a caption, drop-down and add button, switched by showClasses(). Each
 * class id travels as the data of its drop-down entry and comes back in classChosen; the owner
 * answers both signals.
 */
#include "screens/setup/class_picker.h"

#include "screens/setup/structure_tab_frame.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

ClassPicker::ClassPicker(const QString& noun, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_none = new QLabel(tr("Create a class first"));
    Theme::apply(m_none, Theme::Style::EmptyLine);
    // untranslated: the English key of what is named; the window's words follow from it
    const bool streams = noun == QLatin1String("Stream");
    m_for = new QLabel(streams ? tr("Streams for ") : tr("Subjects for "));
    Theme::apply(m_for, Theme::Style::ItemTitle);
    m_classes = new QComboBox;
    m_classes->setAccessibleName(m_for->text().trimmed());
    m_classes->setMinimumWidth(200);
    m_classes->setMinimumHeight(34);
    m_for->setBuddy(m_classes);
    m_add = StructureTabFrame::makeAddButton(streams ? tr("Add Stream") : tr("Add Subject"));

    layout->addWidget(m_none);
    layout->addWidget(m_for);
    layout->addWidget(m_classes);
    layout->addStretch();
    layout->addWidget(m_add);

    connect(m_add, &QPushButton::clicked, this, &ClassPicker::addRequested);
    // activated is sent only when the user picks an entry, not by setCurrentIndex(), so filling
    // the list does not emit classChosen.
    connect(m_classes, &QComboBox::activated, this,
            [this](int index) { emit classChosen(m_classes->itemData(index).toLongLong()); });
}

void ClassPicker::showClasses(const std::vector<SchoolClass>& classes, std::optional<qint64> selected)
{
    const QSignalBlocker blocker(m_classes);
    m_classes->clear();
    for (const SchoolClass& schoolClass : classes) {
        // Without an id there would be nothing for classChosen to send.
        if (!schoolClass.id)
            continue;
        m_classes->addItem(schoolClass.name, *schoolClass.id);
        // The entry just added is the last: after the third addItem() that is index 2. Without a
        // match Qt leaves the first entry current.
        if (schoolClass.id == selected)
            m_classes->setCurrentIndex(m_classes->count() - 1);
    }
    // Counted from the drop-down, so classes without ids count as none.
    const bool any = m_classes->count() > 0;
    m_none->setVisible(!any);
    m_for->setVisible(any);
    m_classes->setVisible(any);
    m_add->setVisible(any);
}
