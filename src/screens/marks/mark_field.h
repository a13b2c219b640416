#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// One subject's entry in the marks form: the subject name above a text field that
// ends in "/ " + the maximum, and a red message line under it that is empty until
// a save attempt finds the field invalid. The field's accessible name is the subject
// name; the message label's is the message.
class MarkField : public QWidget {
    Q_OBJECT
public:
    MarkField(const QString& subjectName, double maxMarks, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setError(const QString& message);  // '' hides the message
    QString error() const;
    QLineEdit* lineEdit() const { return m_edit; }

signals:
    void textChanged(const QString& text);

private:
    QLineEdit* m_edit;
    QLabel* m_error;
    QWidget* m_frame;
};
