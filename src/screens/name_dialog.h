#pragma once

#include <QDialog>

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

private:
    QLineEdit* m_name;
};
