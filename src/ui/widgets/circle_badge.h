#pragma once

#include <QColor>
#include <QWidget>

// A filled circle with a short bold text centred in it (an order number, a stream
// name, a grade letter). A text wider than the circle stretches it into a pill.
// The accessible name is the text.
class CircleBadge : public QWidget {
    Q_OBJECT
public:
    CircleBadge(const QString& text, const QColor& fill, const QColor& textColor, int diameter,
                QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_fill;
    QColor m_textColor;
    int m_diameter;
};
