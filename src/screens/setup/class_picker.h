#pragma once

#include "models/school_class.h"

#include <QWidget>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

// The header of the Streams and Subjects tabs: "<Noun>s for " with a drop-down of
// every class and, at the right, "Add <Noun>"; with no class at all, only the grey
// text "Create a class first".
class ClassPicker : public QWidget {
    Q_OBJECT
public:
    // noun is "Stream" or "Subject".
    explicit ClassPicker(const QString& noun, QWidget* parent = nullptr);

    // Shows the classes with the given one selected (the drop-down, the add button),
    // or only "Create a class first" when there are none.
    void showClasses(const std::vector<SchoolClass>& classes, std::optional<qint64> selected);

signals:
    void classChosen(qint64 classId);
    void addRequested();

private:
    QLabel* m_none;
    QLabel* m_for;
    QComboBox* m_classes;
    QPushButton* m_add;
};
