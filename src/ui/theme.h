#pragma once

#include <QColor>
#include <QString>

class QApplication;
class QWidget;

// The light colour scheme grown from the accent 0xFF1A5276 (a dark blue), and the
// few fixed colours the screens share.
namespace Theme {
QColor accent();        // headings, highlighted cards, avatars
QColor accentLight();   // tinted backgrounds behind accent text
QColor surface();       // card backgrounds
QColor background();    // window background
QColor grey();          // secondary text
QColor danger();        // red: refusals, destructive buttons
QColor warning();       // orange: missing settings
QColor success();       // green: done, has marks
QColor info();          // blue banners
QColor disabledText();  // the text of a control that cannot be used
// The cells of the marks and remarks grids.
QColor invalidCell();  // typed text that cannot be saved
QColor changedCell();  // changed and not saved yet
QColor figureCell();   // worked out by the program, never typed
// The colour of a grade badge ("A" to "E", "INC.").
QColor gradeColor(const QString& grade);
// Applies the style (Fusion, with one order of dialog buttons), the palette (greyed
// colours for controls that cannot be used), the Nunito font and the style sheet of
// every dialog (DialogStyle) to the application.
void apply(QApplication& app);
// A style sheet for a filled button in the given colour (white text).
QString filledButtonStyle(const QColor& color);
}  // namespace Theme
