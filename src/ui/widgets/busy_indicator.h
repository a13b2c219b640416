#pragma once

#include <QColor>
#include <QWidget>

// A small circular progress indicator: an accent-coloured arc that turns while shown.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }
    // The arc's colour (the accent by default), for an indicator on a filled button.
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_angle = 0;
    int m_timer = 0;
    QColor m_color;
};
