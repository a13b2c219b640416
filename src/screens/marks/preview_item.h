#pragma once

#include <QWidget>

class QLabel;

// One figure of the marks form's summary card: the value large and bold above its
// label, both white on the card's dark blue. The value label's accessible name is
// the label and the value together ("Total 412.0"), so a screen reader says what
// the number is and the number.
class PreviewItem : public QWidget {
    Q_OBJECT
public:
    PreviewItem(const QString& label, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const;
    QString label() const { return m_label; }

private:
    QString m_label;
    QLabel* m_value;
};
