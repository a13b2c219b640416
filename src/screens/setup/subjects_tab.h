#pragma once

#include "models/school_subject.h"
#include "screens/setup/class_items.h"

#include <QWidget>
#include <optional>
#include <vector>

class ClassPicker;
class StructureTabFrame;

// The "Subjects" tab: the subjects of one class chosen in the header's drop-down,
// in report order, each with its order number, edit, delete, "Move up", "Move down"
// and a drag handle. Dragging a row to a new place, or moving it one place with the
// buttons or Alt+Up / Alt+Down, renumbers the class's subjects 1, 2, 3, ... in the
// new order, written in one transaction. Blank names are refused silently.
class SubjectsTab : public QWidget {
    Q_OBJECT
public:
    explicit SubjectsTab(QWidget* parent = nullptr);

    // Re-reads the classes and the selected class's subjects; a failed read keeps
    // what is shown.
    void load();
    void selectClass(qint64 classId);
    void add();
    void edit(const SchoolSubject& subject);
    // Asks "Delete Subject" first, saying how many marks the subject holds; then
    // removes them with it and works the class's results out again (SubjectRemoval).
    void remove(const SchoolSubject& subject);
    // Moves the subject at `from` so that it stands at `to` (both from 0) and stores
    // the new numbers; the list is not read again. A failed write keeps the old order.
    void reorder(int from, int to);
    // Moves the subject at `index` one place up (step -1) or down (+1), as its row's
    // buttons and keys do; the focus stays on the moved row. Nothing at either end.
    void moveOnePlace(int index, int step);
    // The one-field dialog: the trimmed name, or none when cancelled.
    // A name the selected class already has for another subject (`self`) is refused
    // in the dialog.
    std::optional<QString> showDialog(const QString& name, std::optional<qint64> self = std::nullopt);

    std::optional<qint64> selectedClass() const { return m_shown.selectedClass(); }
    const std::vector<SchoolSubject>& subjects() const { return m_shown.items(); }

private:
    void redraw();
    void rowsDragged(int start, int destination);
    void storeMove(int from, int to);

    ClassItems<SchoolSubject> m_shown;
    StructureTabFrame* m_frame;
    ClassPicker* m_picker;
    bool m_redrawPending = false;
};
