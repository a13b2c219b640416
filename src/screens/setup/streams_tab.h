#pragma once

#include "models/school_stream.h"
#include "screens/setup/class_items.h"

#include <QWidget>
#include <optional>
#include <vector>

class ClassPicker;
class StructureTabFrame;

// The "Streams" tab: the streams of one class chosen in the header's drop-down
// (the first class until another is chosen), each shown as a circle with its name,
// with edit and delete. Blank names are refused silently.
class StreamsTab : public QWidget {
    Q_OBJECT
public:
    explicit StreamsTab(QWidget* parent = nullptr);

    // Re-reads the classes and the selected class's streams; a failed read keeps
    // what is shown.
    void load();
    void selectClass(qint64 classId);
    void add();
    void edit(const SchoolStream& stream);
    // Asks "Delete Stream" first; pupils of the stream keep its name.
    void remove(const SchoolStream& stream);
    // The one-field dialog: the trimmed name, or none when cancelled.
    // A name the selected class already has for another stream (`self`) is refused
    // in the dialog.
    std::optional<QString> showDialog(const QString& name, std::optional<qint64> self = std::nullopt);

    std::optional<qint64> selectedClass() const { return m_shown.selectedClass(); }
    const std::vector<SchoolStream>& streams() const { return m_shown.items(); }

private:
    void redraw();

    ClassItems<SchoolStream> m_shown;
    StructureTabFrame* m_frame;
    ClassPicker* m_picker;
};
