#pragma once

#include "school/school_structure.h"

#include <QDialog>

class QLineEdit;

// The add/edit dialog of the Classes tab: "Add Class" when opened with an empty
// name, "Edit Class" otherwise. No field is required.
class ClassDialog : public QDialog {
    Q_OBJECT
public:
    explicit ClassDialog(const SchoolStructure::ClassValues& values, QWidget* parent = nullptr);
    // The three texts with leading and trailing white space removed.
    SchoolStructure::ClassValues values() const;

private:
    QLineEdit* m_name;
    QLineEdit* m_examTitle;
    QLineEdit* m_examYear;
};
