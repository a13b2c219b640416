#pragma once

#include "models/school_class.h"
#include "school/school_structure.h"
#include "store/failure_text.h"
#include "ui/notice.h"

#include <QString>
#include <exception>
#include <optional>
#include <vector>

class QWidget;

// What the Streams and Subjects tabs show: the classes for the header's drop-down,
// the class chosen there and that class's items (its streams or its subjects).
template <typename Item>
class ClassItems {
public:
    // Reads the classes, keeps the chosen class while it is still among them (else
    // the first class, or none without classes: SchoolStructure::selectedOrFirst)
    // and reads its items with `itemsOf`. A failed read keeps everything as it was
    // and shows `whatFailed` with the reason in a red notice on `tab`.
    void load(QWidget* tab, const QString& whatFailed, std::vector<Item> (*itemsOf)(qint64 classId))
    {
        try {
            std::vector<SchoolClass> classes = SchoolStructure::classes();
            const std::optional<qint64> selected = SchoolStructure::selectedOrFirst(classes, m_selectedClass);
            std::vector<Item> items;
            if (selected)
                items = itemsOf(*selected);
            m_classes = std::move(classes);
            m_selectedClass = selected;
            m_items = std::move(items);
        } catch (const std::exception& error) {
            // The tab keeps what it showed.
            Notice::show(tab, FailureText::notice(whatFailed, error), Notice::Kind::Error);
        }
    }

    // The class the next load keeps when it still exists.
    void choose(std::optional<qint64> classId) { m_selectedClass = classId; }

    const std::vector<SchoolClass>& classes() const { return m_classes; }
    std::optional<qint64> selectedClass() const { return m_selectedClass; }
    const std::vector<Item>& items() const { return m_items; }
    // The items as the tab reorders them before they are stored (the subjects' order).
    void setItems(std::vector<Item> items) { m_items = std::move(items); }

private:
    std::vector<SchoolClass> m_classes;
    std::optional<qint64> m_selectedClass;
    std::vector<Item> m_items;
};
