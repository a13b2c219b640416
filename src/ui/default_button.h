#pragma once

class QAbstractButton;
class QWidget;

// The default button of a form that is a page of the window, not a dialog: Return or
// Enter in any control of the form that leaves the key to its parent (a line edit, a
// closed drop-down list, a check box) presses the button, as in a dialog. Controls
// that use the key keep it: a multi-line text box types a line break, a grid moves
// its cursor, a focused button presses itself (ButtonKeys). While the button is
// disabled or hidden the key does nothing. One default button per form; setting
// another replaces it.
namespace DefaultButton {
void set(QWidget* form, QAbstractButton* button);
// The form's default button, or nullptr.
QAbstractButton* of(const QWidget* form);
}  // namespace DefaultButton
