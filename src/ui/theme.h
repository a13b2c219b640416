#pragma once

#include <QColor>
#include <QString>

class QApplication;
class QWidget;

// The window's one look: the light colour scheme grown from the accent 0xFF1A5276 (a
// dark blue), the named colours the screens paint with, and the named styles their
// controls take. No colour is written anywhere else in the window's code: a screen
// asks for a colour by its name here, and gives a control its look with apply().
namespace Theme {
// The palette.
QColor accent();        // headings, highlighted cards, avatars, filled buttons
QColor accentHover();   // a filled accent control under the pointer
QColor accentLight();   // tinted backgrounds behind accent text, the selection of a grid
QColor accentBorder();  // the border of a card tinted accentLight
QColor accentBright();  // a lighter blue beside the accent (the second figure of a row)
QColor surface();       // card backgrounds
QColor background();    // window background
QColor text();          // body text
QColor labelText();     // field labels, the headers of a table
QColor grey();          // secondary text: hints, notes, captions
QColor faintText();     // the faintest text still read (a telephone under a name)
QColor disabledText();  // the text of a control that cannot be used
QColor disabledFill();  // a filled control that cannot be used, an icon for what is off
QColor disabledBase();  // the background of a field that cannot be used
QColor onAccent();      // text and icons on an accent or coloured fill
QColor border();        // the lines of cards, tool bars and dividers
QColor borderLight();   // the lines inside a grid, a disabled button's border
QColor fieldBorder();   // the border of a field or an outlined control
QColor controlFill();   // a button's face; a plain control under the pointer
QColor headerFill();    // a table's header, a row list's alternate rows
QColor barFill();       // the header bar above a list of rows
QColor hoverTint();     // a card under the pointer or chosen
QColor danger();        // red: refusals, destructive buttons
QColor dangerLight();   // the tint behind a destructive control under the pointer
QColor dangerDark();    // the heading of the place where records can be wiped
QColor warning();       // orange: missing settings
QColor success();       // green: done, has marks
QColor info();          // blue banners
// The cells of the marks and remarks grids.
QColor invalidCell();  // typed text that cannot be saved
QColor changedCell();  // changed and not saved yet
QColor figureCell();   // worked out by the program, never typed
// The colour of a grade ("A" to "E"; grey for "INC." and anything else): one scheme
// for the dashboard's cards, the report card preview's badges and the remarks.
QColor gradeColor(const QString& grade);
// `color` seen through: the same colour with the opacity `alpha` (0 to 255).
QColor tint(const QColor& color, int alpha);

// The named looks of the window's controls. apply() gives a widget its look as its own
// style sheet, so that it holds whatever the application's sheet says of its kind.
// Where a style draws a frame around a container (a card, a bar), it is drawn around
// the widget itself, not around the widgets inside it: such a widget must have an
// object name (apply() names it after the style when it has none).
enum class Style {
    // Buttons.
    PrimaryButton,         // filled in the tone (accent), bold white text: the button that acts
    LargePrimaryButton,    // PrimaryButton in larger text (the login's)
    DangerButton,          // PrimaryButton filled red: a destructive confirmation
    InvertedButton,        // white with bold accent text: the button that acts on an accent strip
    OutlinedButton,        // accent text and border on no fill
    DangerOutlinedButton,  // red text and border on white: a destructive action waiting for its confirmation
    LinkButton,            // bold accent text without a border, tinted under the pointer
    PlainButton,           // a dialog's plain (not default) button
    ToggleButton,          // one of a row of checkable buttons; the checked one filled accent
    RoundIconButton,       // an icon without a frame, a round tint under the pointer
    ToolButton,            // an icon and text without a frame, outlined under the pointer
    FooterButton,          // a small grey button of the window's foot
    OnAccentButton,        // a round icon button on an accent strip, lightened under the pointer
    // Texts.
    AppName,          // the program's name in its About and Help windows
    PageTitle,        // the heading of a page or a form, and a count that heads a list
    DialogHeading,    // a dialog's title inside it
    SectionTitle,     // the heading of a card or a part of a page
    Heading,          // a dark heading above a row of cards
    ItemTitle,        // the name of a row, the title of a header bar
    BodyText,         // a line of larger text
    Strong,           // bold: a summary line, the caption of a list or a chart
    EmptyTitle,       // the large grey line of a page with nothing to show
    EmptyLine,        // the grey line of a list with nothing in it
    FieldLabel,       // the label over or beside a field
    Caption,          // bold grey: the caption above a list
    Hint,             // grey: what a control does, a count, a time
    Note,             // small grey: the fine print under a field or a card
    ErrorText,        // red: what was wrong with what was typed
    Refusal,          // bold red: why an action was refused
    StatusText,       // bold, in the tone: a status in its colour (success, warning, danger)
    Figure,           // a large bold number in the tone (accent)
    Badge,            // a small rounded label, tinted in the tone, its text in the tone
    Chip,             // a rounded label filled in the tone, bold white text: a grade beside its remarks
    Divider,          // a horizontal or vertical line (a QFrame's HLine or VLine)
    FooterText,       // small text of the window's foot, in the tone (grey)
    Notice,           // white bold text on a rounded fill in the tone: a notice over the window
    OnAccentText,     // bold white text on an accent or coloured fill
    OnAccentTitle,    // the large white title of an accent strip
    OnAccentFigure,   // a large white number on an accent card
    OnAccentCaption,  // its caption, white seen through
    // Strips whose rules draw the controls inside them.
    WindowTitle,  // the window's title strip: white bold text on accent
    AccentTabs,   // a tab bar on an accent strip: white text, the chosen tab underlined
    Rail,         // the rail of sections: grey entries, the chosen one tinted accent
    // Containers, drawn around the widget itself (by its object name).
    Card,        // white, bordered and rounded
    TintedCard,  // Card tinted accentLight: a getting-started card
    AccentCard,  // a rounded card filled accent, for white figures
    Banner,      // a rounded frame tinted in the tone, its border in the tone
    Panel,       // a white rounded frame, its border the tone seen through
    FieldFrame,  // a white rounded frame drawn as a field, its border in the tone (grey)
    ToolBar,     // a white strip with a line at its foot, above a page
    SearchBar,   // a ToolBar whose drop-down lists and fields are white and rounded
    SideBar,     // a white column with a line at its right, beside a page
    HeaderBar,   // a grey strip with a line at its foot, above a list of rows
    ExamBar,     // a strip tinted accentLight with a line at its foot: the exam a page works on
    AccentBar,   // the accent strip of a page's title
    FormPage,    // a page of forms: the window background, white rounded fields
    FormCard,    // a Card of fields: white rounded fields
};
void apply(QWidget* widget, Style style, const QColor& tone = QColor());
// A style sheet for a push button filled in `color` with white text (PrimaryButton's).
QString filledButtonStyle(const QColor& color);
// The style sheet apply() gives `widget` for `style`, for a widget that adds rules of
// its own to it.
QString styleSheet(Style style, const QWidget* widget, const QColor& tone = QColor());
// The rules that draw the widgets `selector` picks as plain buttons: white, outlined
// grey, accent text (PlainButton, and every dialog's buttons but its default one).
QString plainButtonRule(const QString& selector);

// Applies the style (Fusion, with one order of dialog buttons), the palette (greyed
// colours for controls that cannot be used), the Nunito font and the style sheet of
// every dialog (DialogStyle) to the application.
void apply(QApplication& app);
}  // namespace Theme
