#pragma once

#include <QAccessibleWidget>

class RailButton;

// What a screen reader is told about a RailButton: a page tab named by its label,
// selected while its section is shown, with the action "Press" (switch to it).
class RailButtonAccessible : public QAccessibleWidget {
public:
    explicit RailButtonAccessible(RailButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    RailButton* button() const;
};
