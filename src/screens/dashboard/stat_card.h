#pragma once

#include "ui/line_icon.h"

#include <QFrame>

class QLabel;

// A dashboard figure: the symbol large in the colour and, beside it, the value large
// and bold in the colour above the label small in grey. The accessible name is the
// label; the accessible description is the value.
class StatCard : public QFrame {
    Q_OBJECT
public:
    StatCard(LineIcon::Shape symbol, const QString& label, const QString& value, const QColor& color,
             QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const;

private:
    QLabel* m_value;
};
