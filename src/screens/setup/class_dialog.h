#pragma once

#include "school/school_structure.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

// The add/edit dialog of the Classes tab: "Add Class" when opened with an empty
// name, "Edit Class" otherwise. No field is required. Beside the term, the current
// exam's closing date and the date the next term opens (day/month/year); a date that
// cannot be read, or an opening date before the closing date, is refused in red and
// the dialog stays open with everything typed.
class ClassDialog : public QDialog {
    Q_OBJECT
public:
    explicit ClassDialog(const SchoolStructure::ClassValues& values, QWidget* parent = nullptr);
    // The three texts with leading and trailing white space removed, the term and the
    // two dates as typed.
    SchoolStructure::ClassValues values() const;

    // Asked on "Save" with the trimmed name: a non-empty answer is shown in red in
    // the dialog, which stays open with everything typed (the name is already taken).
    void setNameCheck(std::function<QString(const QString&)> check) { m_check = std::move(check); }
    // The refusal now shown, or ''.
    QString message() const;
    void accept() override;

private:
    std::function<QString(const QString&)> m_check;
    QLabel* m_message = nullptr;
    QLineEdit* m_name;
    QLineEdit* m_examTitle;
    QLineEdit* m_examYear;
    QComboBox* m_examTerm;
    QLineEdit* m_closingDate;
    QLineEdit* m_openingDate;
};
