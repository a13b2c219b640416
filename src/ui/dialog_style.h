#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The one look of the program's dialogs, its message boxes included. The style sheet
// is the application's (Theme::apply), so every dialog has it without asking: one-line
// fields with a rounded grey border that turns accent blue with the focus; push
// buttons outlined grey with accent text, the default button filled accent blue with
// white text, a disabled one greyed; buttons without icons and in one order, "Cancel"
// left of the button that acts (Theme's style). A dialog lays itself out with frame()
// and, unless it shows the logo, begins with heading() of its title.
namespace DialogStyle {
QString sheet();
// The margins (24 at the sides) and spacing of a dialog's outer layout.
void frame(QBoxLayout* layout);
// The dialog's title inside it, in large bold accent blue; its accessible name is the text.
QLabel* heading(const QString& text, QWidget* parent);
// A push button drawn as a dialog's plain (not default) button, for a default button
// that must not look like the one that acts ("Cancel" of a confirmation).
void makePlain(QPushButton* button);
// Grows `window` to the height its layout needs at its present width, so that a
// word-wrapped line shown after it opened (a refusal) is seen whole; never shrinks it.
void fitHeight(QWidget* window);
}  // namespace DialogStyle
