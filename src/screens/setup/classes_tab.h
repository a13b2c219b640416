#pragma once

#include "models/school_class.h"
#include "school/school_structure.h"

#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class StructureTabFrame;

// The "Classes" tab: "<n> classes" and "Add Class" in the header bar, then one row
// per class in class order (its order number, name, exam title and year, edit,
// delete, "Move Up" and "Move Down"). Moving a class, with its buttons or Alt+Up /
// Alt+Down, is saved at once (ClassOrder): every list of classes and the promotion
// plan follow that order.
class ClassesTab : public QWidget {
    Q_OBJECT
public:
    explicit ClassesTab(QWidget* parent = nullptr);

    // Re-reads the classes and redraws; a failed read keeps what is shown.
    void load();
    void add();
    // Renaming a class renames it on its pupils too (SchoolStructure::editClass).
    void edit(const SchoolClass& schoolClass);
    // Asks "Delete Class" first; the class's streams and subjects go with it, its
    // pupils and their marks stay.
    void remove(const SchoolClass& schoolClass);
    // Moves the class at `index` one place up (step -1) or down (+1) and stores the
    // new order; the focus stays on the moved class's row. A failed write says why and
    // shows the order stored.
    void moveOnePlace(int index, int step);
    // The add/edit dialog: the entered values (trimmed), or none when cancelled. A
    // name another class has is refused in the dialog; `self` is the class edited.
    std::optional<SchoolStructure::ClassValues> showDialog(const SchoolStructure::ClassValues& values,
                                                           std::optional<qint64> self = std::nullopt);

    const std::vector<SchoolClass>& classes() const { return m_classes; }

private:
    void redraw();

    std::vector<SchoolClass> m_classes;
    StructureTabFrame* m_frame;
    QLabel* m_count;
};
