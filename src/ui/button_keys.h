#pragma once

#include <QObject>

class QCoreApplication;

// Return and Enter press the push or tool button that has the keyboard focus, as
// Space does, in every window of the program; without this a focused button outside
// a dialog takes Space only. In a dialog Qt's own rules for push buttons stay (an
// auto-default button presses itself, any other hands the key to the dialog's
// default button). A held key presses once; with Ctrl, Alt or Shift the key is left
// alone. Check boxes and radio buttons are not pressed: their form's default button
// takes the key (DefaultButton).
class ButtonKeys : public QObject {
    Q_OBJECT
public:
    // Installs the rule on the application, once (a second call does nothing).
    static void install(QCoreApplication* app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
