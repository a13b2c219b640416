#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;

// The one-field add/edit dialog of the Streams and Subjects tabs. `noun` is
// "Stream" or "Subject": the title is "Add <noun>" for an empty name, otherwise
// "Edit <noun>", and the field is "<noun> Name".
class NameDialog : public QDialog {
    Q_OBJECT
public:
    NameDialog(const QString& noun, const QString& name, QWidget* parent = nullptr);
    // The text with leading and trailing white space removed (may be empty).
    QString name() const;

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
};
