#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The title bar of a full page opened over a screen: a back control (tooltip and
// accessible name "Back") that emits backRequested, the page title, and room at the
// right end for the page's own buttons.
class PageTitleBar : public QWidget {
    Q_OBJECT
public:
    explicit PageTitleBar(const QString& title, QWidget* parent = nullptr);
    void addTrailingWidget(QWidget* widget);
    QString title() const;

signals:
    void backRequested();

private:
    QLabel* m_title;
    QHBoxLayout* m_layout;
};
