#pragma once

#include "ui/line_icon.h"

#include <QWidget>

class QVBoxLayout;

// The page a list shows when it has nothing in it: a large grey symbol and a title,
// centred a little above the middle, with room under them for a hint or a button.
class EmptyState : public QWidget {
    Q_OBJECT
public:
    EmptyState(LineIcon::Shape shape, const QString& title, QWidget* parent = nullptr);
    // A grey line of text under what is already there.
    void addHint(const QString& text);
    // Any widget (a button) under what is already there, after `spacing` pixels.
    void addBelow(QWidget* widget, int spacing = 0);

private:
    QVBoxLayout* m_column;
};
