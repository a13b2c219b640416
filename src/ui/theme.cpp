/*
 * Turns a named style and an optional tone into Qt style sheet text, and sets up the look of the
 * whole application. The colour functions are the common source: the sheets are built from their
 * hex names and the palette from the same values. For one widget, apply() makes sure that a
 * container has an object name, asks styleSheet() for the text and sets it. The application
 * overload installs the style, the palette, the font and the general sheet, in that order. Nothing
 * is cached, so a widget keeps the text it was given until apply() is called on it again.
 */
#include "ui/theme.h"

#include "platform/app_resources.h"
#include "ui/dialog_style.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// Fusion, with one order of dialog buttons on every desktop ("Cancel" left of the
// button that acts, as the program's own dialogs lay them out) and no icons on them.
class AppStyle : public QProxyStyle {
public:
    // untranslated: the name of Qt's style, not a word of the window
    AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // Answers two hints itself and passes the rest to the proxy, which asks Fusion. A hint added
    // here must return before the last line, or Fusion's answer is used.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::GnomeLayout;
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

namespace Theme {

QColor accent() { return QColor(0x1A, 0x52, 0x76); }
// darker(115) divides the HSV value by 1.15, so the accent's 118 becomes about 103 with the hue
// kept.
QColor accentHover() { return accent().darker(115); }
QColor accentLight() { return QColor(0xD6, 0xE6, 0xF2); }
QColor accentBorder() { return QColor(0xC9, 0xD6, 0xE3); }
QColor accentBright() { return QColor(0x2E, 0x86, 0xC1); }
QColor surface() { return QColor(0xFF, 0xFF, 0xFF); }
QColor background() { return QColor(0xF5, 0xF8, 0xFB); }
QColor text() { return QColor(0x1F, 0x29, 0x37); }
QColor labelText() { return QColor(0x37, 0x41, 0x51); }
QColor grey() { return QColor(0x6B, 0x72, 0x80); }
QColor faintText() { return QColor(0x9A, 0xA3, 0xAF); }
QColor disabledText() { return QColor(0xA0, 0xA8, 0xB3); }
QColor disabledFill() { return QColor(0xB0, 0xB7, 0xC3); }
QColor disabledBase() { return QColor(0xF4, 0xF6, 0xF8); }
QColor onAccent() { return QColor(0xFF, 0xFF, 0xFF); }
QColor border() { return QColor(0xDD, 0xE3, 0xEA); }
QColor borderLight() { return QColor(0xE3, 0xE8, 0xEF); }
QColor fieldBorder() { return QColor(0xCB, 0xD3, 0xDD); }
QColor controlFill() { return QColor(0xEE, 0xF2, 0xF6); }
QColor headerFill() { return QColor(0xF1, 0xF4, 0xF8); }
QColor barFill() { return QColor(0xEC, 0xEF, 0xF3); }
QColor hoverTint() { return QColor(0xF3, 0xF8, 0xFC); }
QColor danger() { return QColor(0xC6, 0x28, 0x28); }
QColor dangerLight() { return QColor(0xFD, 0xEC, 0xEC); }
QColor dangerDark() { return QColor(0x8E, 0x1B, 0x1B); }
QColor warning() { return QColor(0xE6, 0x7E, 0x22); }
QColor success() { return QColor(0x2E, 0x7D, 0x32); }
QColor info() { return QColor(0x15, 0x65, 0xC0); }
QColor invalidCell() { return QColor(0xFD, 0xE2, 0xE2); }
QColor changedCell() { return QColor(0xFF, 0xF7, 0xD6); }
QColor figureCell() { return QColor(0xF1, 0xF4, 0xF8); }

// The match is exact and case-sensitive: "A" is green, while "a", "A+" and an empty grade all fall
// through to grey.
QColor gradeColor(const QString& grade)
{
    if (grade == QLatin1String("A"))
        return success();
    if (grade == QLatin1String("B"))
        return info();
    if (grade == QLatin1String("C"))
        return QColor(0xEF, 0x6C, 0x00);
    if (grade == QLatin1String("D"))
        return QColor(0x51, 0x2D, 0xA8);
    if (grade == QLatin1String("E"))
        return danger();
    return grey();
}

// Replaces the colour's alpha and does not multiply it; the range is 0 (invisible) to 255 (solid).
// A tint put into a style sheet must be written with name(QColor::HexArgb), because plain name()
// drops the alpha and would give the solid colour.
QColor tint(const QColor& color, int alpha)
{
    QColor seen = color;
    seen.setAlpha(alpha);
    return seen;
}

namespace {

// The placeholders go by number and not by position: %1 is the fill, %2 the hover shade derived
// from it, %3 the text and %4 the disabled fill. A caller therefore chooses one colour and gets
// the hover state with it.
QString filledButton(const QColor& fill)
{
    return QStringLiteral("QPushButton { background: %1; color: %3; border: none; border-radius: 6px;"
                          " padding: 6px 14px; font-weight: bold; }"
                          "QPushButton:disabled { background: %4; }"
                          "QPushButton:hover { background: %2; }")
        .arg(fill.name(), fill.darker(115).name(), onAccent().name(), disabledFill().name());
}

// The one colour serves both the text and the border. A base with alpha 0 is written as the word
// "transparent", since name() on Qt::transparent gives "#000000" and the button would be filled
// with black.
QString outlinedButton(const QColor& color, const QColor& base, const QColor& hover)
{
    return QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %1;"
                          " border-radius: 6px; padding: 6px 14px; font-weight: bold; }"
                          "QPushButton:hover { background: %3; }"
                          "QPushButton:disabled { color: %4; border-color: %4; }")
        .arg(color.name(), base.alpha() == 0 ? QStringLiteral("transparent") : base.name(), hover.name(),
             disabledFill().name());
}

// The one-line and plain text fields of a form: white, rounded, the border accent with the focus.
QString fieldRules()
{
    // These rules select by widget type, so they reach each field inside the widget that carries
    // the sheet. That is why the form styles can append them to a container's own rule.
    return QStringLiteral("QLineEdit, QPlainTextEdit { background: %1; border: 1px solid %2; border-radius: 6px;"
                          " padding: 6px 8px; }"
                          "QLineEdit:focus, QPlainTextEdit:focus { border: 2px solid %3; }")
        .arg(surface().name(), fieldBorder().name(), accent().name());
}

// A rule for the widget itself and not the widgets inside it: by its object name.
QString selfRule(const QWidget* widget, const QString& body)
{
    // For a widget named "summary" this gives "#summary { ... }". The name is copied into the
    // text, so it must be set before this call, and renaming the widget afterwards would leave the
    // rule matching nothing.
    return QStringLiteral("#%1 { %2 }").arg(widget->objectName(), body);
}

}  // namespace

QString filledButtonStyle(const QColor& color) { return filledButton(color); }

// Only builds text and changes no widget. `widget` is read just by the styles that reach
// selfRule(), directly or through another style, and for those it must not be null and must
// already be named, as apply() ensures. A tone matters only to the branches that use `toned` or
// `tone`; the others have fixed colours.
QString styleSheet(Style style, const QWidget* widget, const QColor& tone)
{
    const QString accentName = accent().name();
    // A default-constructed QColor is invalid and means "no tone given". Branches whose fallback
    // is not the accent test `tone` again, since `toned` has already lost that difference.
    const QColor toned = tone.isValid() ? tone : accent();
    switch (style) {
    case Style::PrimaryButton:
        return filledButton(toned);
    case Style::LargePrimaryButton:
        // The second rule has the same selector and adds only the font size; the colours and
        // padding of the first one still hold.
        return filledButton(toned) + QStringLiteral("QPushButton { font-size: 15px; }");
    case Style::DangerButton:
        return filledButton(danger());
    // The primary button with its colours exchanged: a white fill with accent text, for use on an
    // accent background. The hover shade comes from darkening the white, as an accent tint would
    // not follow from the fill.
    case Style::InvertedButton:
        return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px;"
                              " padding: 6px 14px; font-weight: bold; }"
                              "QPushButton:disabled { background: %3; color: %1; }"
                              "QPushButton:hover { background: %4; }")
            .arg(surface().name(), accentName, disabledFill().name(), surface().darker(110).name());
    case Style::OutlinedButton:
        // The transparent base lets whatever lies behind the button show, while the danger variant
        // below is filled with the surface colour.
        return outlinedButton(accent(), QColor(Qt::transparent), accentLight());
    case Style::DangerOutlinedButton:
        return outlinedButton(danger(), surface(), dangerLight());
    case Style::LinkButton:
        return QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 10px; font-weight: bold; }"
                              "QPushButton:hover { background: %2; border-radius: 6px; }"
                              "QPushButton:disabled { color: %3; }")
            .arg(accentName, accentLight().name(), disabledFill().name());
    case Style::PlainButton:
        // Shares its text with plainButtonRule(), so a change there shows in this style and in
        // every sheet built from that function.
        return plainButtonRule(QStringLiteral("QPushButton"));
    case Style::ToggleButton:
        return QStringLiteral("QPushButton { background: %2; border: 1px solid %3; padding: 6px 14px; }"
                              "QPushButton:checked { background: %1; color: %4; border-color: %1; }")
            .arg(accentName, surface().name(), fieldBorder().name(), onAccent().name());
    case Style::RoundIconButton:
        return QStringLiteral("QToolButton { border: none; border-radius: 16px; padding: 6px; color: %1; }"
                              "QToolButton:hover { background: %2; }"
                              "QToolButton:disabled { color: %3; }")
            .arg(accentName, controlFill().name(), disabledText().name());
    case Style::ToolButton:
        return QStringLiteral("QToolButton { padding: 4px 8px; border: 1px solid transparent; border-radius: 6px; }"
                              "QToolButton:hover { border-color: %1; background: %2; }")
            .arg(fieldBorder().name(), controlFill().name());
    case Style::FooterButton:
        return QStringLiteral("QToolButton { color: %1; font-size: 11px; padding: 2px 6px; }").arg(grey().name());
    case Style::OnAccentButton:
        // An alpha of 40 out of 255 writes "#28ffffff", with the alpha first, so the hover is a
        // faint white veil over the bar's own colour.
        return QStringLiteral("QToolButton { border: none; border-radius: 18px; padding: 7px; }"
                              "QToolButton:hover { background: %1; }")
            .arg(tint(onAccent(), 40).name(QColor::HexArgb));
    // From here the text styles are bare declarations without a selector. Qt applies these to the
    // widget and to its children too, which suits a label but would restyle everything inside a
    // container.
    case Style::AppName:
        return QStringLiteral("font-size: 22px; font-weight: bold; color: %1;").arg(accentName);
    case Style::PageTitle:
        return QStringLiteral("font-size: 13pt; font-weight: bold; color: %1;").arg(accentName);
    case Style::DialogHeading:
        return QStringLiteral("font-size: 16pt; font-weight: bold; color: %1;").arg(accentName);
    case Style::SectionTitle:
        return QStringLiteral("font-size: 12pt; font-weight: bold; color: %1; border: none;").arg(accentName);
    case Style::Heading:
        return QStringLiteral("font-size: 13pt; font-weight: bold; color: %1;").arg(text().name());
    case Style::ItemTitle:
        return QStringLiteral("font-size: 11pt; font-weight: bold; color: %1;").arg(text().name());
    case Style::BodyText:
        return QStringLiteral("font-size: 11pt; color: %1; border: none;").arg(text().name());
    case Style::Strong:
        return QStringLiteral("font-weight: bold;");
    case Style::EmptyTitle:
        return QStringLiteral("font-size: 15pt; color: %1;").arg(grey().name());
    case Style::EmptyLine:
        return QStringLiteral("color: %1; font-size: 11pt;").arg(grey().name());
    case Style::FieldLabel:
        return QStringLiteral("font-weight: bold; color: %1; border: none;").arg(labelText().name());
    case Style::Caption:
        return QStringLiteral("color: %1; font-weight: bold;").arg(grey().name());
    case Style::Hint:
        return QStringLiteral("color: %1;").arg(grey().name());
    case Style::Note:
        return QStringLiteral("font-size: 9pt; color: %1; border: none;").arg(grey().name());
    case Style::ErrorText:
        return QStringLiteral("color: %1;").arg(danger().name());
    case Style::Refusal:
        return QStringLiteral("color: %1; font-weight: bold; border: none;").arg(danger().name());
    case Style::StatusText:
        return QStringLiteral("color: %1; font-weight: bold;").arg(toned.name());
    case Style::Figure:
        return QStringLiteral("font-size: 24pt; font-weight: bold; color: %1;").arg(toned.name());
    case Style::Badge:
        // The text has the full tone and the background the same tone at alpha 38 of 255, about 15
        // percent, so one colour gives a readable pair.
        return QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px;"
                              " padding: 1px 8px; font-weight: bold; font-size: 9px; }")
            .arg(toned.name(), tint(toned, 38).name(QColor::HexArgb));
    case Style::Chip:
        return QStringLiteral("background: %1; color: %2; font-weight: bold; border-radius: 6px; padding: 6px;")
            .arg(toned.name(), onAccent().name());
    case Style::Divider:
        return QStringLiteral("color: %1;").arg(border().name());
    case Style::FooterText:
        // The fallback here is grey and not the accent, so `tone` is tested directly.
        return QStringLiteral("color: %1; font-size: 11px;").arg((tone.isValid() ? tone : grey()).name());
    case Style::Notice:
        return QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 10px 18px;"
                              " font-weight: bold; }")
            .arg(toned.name(), onAccent().name());
    case Style::OnAccentText:
        // The transparent background lets the bar behind the label show through.
        return QStringLiteral("color: %1; font-weight: bold; background: transparent;").arg(onAccent().name());
    case Style::OnAccentTitle:
        return QStringLiteral("color: %1; font-size: 15pt; font-weight: bold;").arg(onAccent().name());
    case Style::OnAccentFigure:
        return QStringLiteral("color: %1; font-size: 18pt; font-weight: bold;").arg(onAccent().name());
    case Style::OnAccentCaption:
        return QStringLiteral("color: %1; font-size: 9pt;").arg(tint(onAccent(), 200).name(QColor::HexArgb));
    case Style::Card:
        // The inner arg() calls fill in the declarations first, and selfRule() then wraps them in
        // the name selector. Without that selector the border and rounding would also appear on
        // the labels and fields inside the card.
        return selfRule(widget, QStringLiteral("background: %1; border: 1px solid %2; border-radius: 12px;")
                                    .arg(surface().name(), border().name()));
    case Style::TintedCard:
        return selfRule(widget, QStringLiteral("background: %1; border: 1px solid %2; border-radius: 12px;")
                                    .arg(accentLight().name(), accentBorder().name()));
    case Style::AccentCard:
        return selfRule(widget, QStringLiteral("background: %1; border-radius: 12px;").arg(accentName));
    case Style::Banner:
        // Fill and border are one tone at two strengths, alpha 25 and alpha 90, so the edge stands
        // out from the fill whatever tone is given.
        return selfRule(widget, QStringLiteral("background: %1; border: 1px solid %2; border-radius: 8px;")
                                    .arg(tint(toned, 25).name(QColor::HexArgb), tint(toned, 90).name(QColor::HexArgb)));
    case Style::Panel:
        return selfRule(widget, QStringLiteral("background: %1; border: 1px solid %2; border-radius: 10px;")
                                    .arg(surface().name(), tint(toned, 90).name(QColor::HexArgb)));
    case Style::FieldFrame:
        // A tone replaces only the border colour, so a caller can mark the frame, for example with
        // danger(), and return it to normal by applying the style again without a tone.
        return selfRule(widget, QStringLiteral("background: %1; border: 1px solid %2; border-radius: 8px;")
                                    .arg(surface().name(), (tone.isValid() ? tone : fieldBorder()).name()));
    case Style::ToolBar:
        return selfRule(
            widget,
            QStringLiteral("background: %1; border-bottom: 1px solid %2;").arg(surface().name(), border().name()));
    case Style::SearchBar:
        // The bar's own rule comes from the ToolBar style, so the two look alike. The rules added
        // after it select by type and so reach the combo boxes and line edits inside the bar.
        return styleSheet(Style::ToolBar, widget) +
               QStringLiteral("QComboBox, QLineEdit { background: %1; border: 1px solid %2; border-radius: 8px;"
                              " padding: 6px 10px; min-height: 22px; }"
                              "QComboBox:focus, QLineEdit:focus { border-color: %3; }"
                              "QComboBox::drop-down { border: none; width: 22px; }")
                   .arg(surface().name(), fieldBorder().name(), accentName);
    case Style::SideBar:
        return selfRule(
            widget,
            QStringLiteral("background: %1; border-right: 1px solid %2;").arg(surface().name(), border().name()));
    case Style::ExamBar:
        return selfRule(
            widget,
            QStringLiteral("background: %1; border-bottom: 1px solid %2;").arg(accentLight().name(), border().name()));
    case Style::HeaderBar:
        return selfRule(
            widget,
            QStringLiteral("background: %1; border-bottom: 1px solid %2;").arg(barFill().name(), border().name()));
    case Style::AccentBar:
        return selfRule(widget, QStringLiteral("background: %1;").arg(accentName));
    case Style::WindowTitle:
        return QStringLiteral("background: %1; color: %2; font-size: 19px; font-weight: bold; padding-left: 20px;")
            .arg(accentName, onAccent().name());
    case Style::AccentTabs:
        // The unselected tabs already have a bottom border 3 pixels thick, but transparent.
        // Selecting a tab only colours it, so the text does not shift and the height stays the
        // same.
        return QStringLiteral("QTabBar { background: %1; }"
                              "QTabBar::tab { background: %1; color: %2; padding: 10px 22px; border: none;"
                              " border-bottom: 3px solid transparent; font-weight: bold; }"
                              "QTabBar::tab:selected { color: %3; border-bottom: 3px solid %3; }"
                              "QTabBar::tab:hover:!selected { color: %3; }")
            .arg(accentName, tint(onAccent(), 170).name(QColor::HexArgb), onAccent().name());
    case Style::Rail:
        return QStringLiteral("QToolButton { border: none; border-radius: 14px; padding: 6px 2px;"
                              " color: %1; font-size: 12px; }"
                              "QToolButton:hover { background: %2; }"
                              "QToolButton:checked { background: %3; color: %4; font-weight: bold; }")
            .arg(grey().name(), controlFill().name(), accentLight().name(), accentName);
    case Style::FormPage:
        return selfRule(widget, QStringLiteral("background: %1;").arg(background().name())) + fieldRules();
    // The name rule paints the card and the type rules dress its fields; the two parts select
    // different widgets and do not compete.
    case Style::FormCard:
        return styleSheet(Style::Card, widget) + fieldRules();
    }
    // Reached only for a value that no case handles. The empty text makes apply() remove the
    // widget's own sheet.
    return QString();
}

// The name must be in place before styleSheet() runs, because selfRule() copies it into the text.
// A name the caller has set is kept. A generated one depends only on the style's number, so
// several unnamed widgets of one style share it, and it is no key for finding a particular one.
// The comparison relies on the order of the Style values: a new style that uses selfRule() belongs
// at Card or after it.
void apply(QWidget* widget, Style style, const QColor& tone)
{
    // The containers (Card and the styles after it) find their widget by its name.
    if (style >= Style::Card && widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("themed%1").arg(int(style)));
    // setStyleSheet() replaces the widget's earlier sheet, so a second apply() changes the style
    // and does not add to the first. Rules set on the widget by other code are lost here as well.
    widget->setStyleSheet(styleSheet(style, widget, tone));
}

// The selector is pasted in front of each state, so it should name one kind of widget, such as
// "QDialog QPushButton". With a list like "A, B", the hover rule would read "A, B:hover" and give
// A the hover fill all the time.
QString plainButtonRule(const QString& selector)
{
    return QStringLiteral("%1 { background: %4; color: %2; border: 1px solid %5; border-radius: 6px;"
                          " padding: 6px 14px; min-height: 20px; font-weight: bold; }"
                          "%1:hover { background: %6; }"
                          "%1:focus { border: 2px solid %2; }"
                          "%1:disabled { color: %3; border-color: %7; }")
        .arg(selector, accent().name(), disabledText().name(), surface().name(), fieldBorder().name(),
             controlFill().name(), borderLight().name());
}

// Meant to run once the QApplication exists, as each setter works on it. The application takes
// ownership of the style object, so it is not deleted here.
void apply(QApplication& app)
{
    app.setStyle(new AppStyle);
    // Roles that are not set below keep the values of the default palette.
    QPalette palette;
    palette.setColor(QPalette::Window, background());
    palette.setColor(QPalette::WindowText, text());
    palette.setColor(QPalette::Base, surface());
    palette.setColor(QPalette::AlternateBase, headerFill());
    palette.setColor(QPalette::Text, text());
    palette.setColor(QPalette::Button, controlFill());
    // Button text takes the accent, so a button without a sheet of its own still matches the
    // styled ones.
    palette.setColor(QPalette::ButtonText, accent());
    palette.setColor(QPalette::Highlight, accent());
    palette.setColor(QPalette::HighlightedText, onAccent());
    palette.setColor(QPalette::Link, accent());
    palette.setColor(QPalette::PlaceholderText, grey());
    palette.setColor(QPalette::ToolTipBase, text());
    palette.setColor(QPalette::ToolTipText, onAccent());
    // A colour set above holds for every state; a control that cannot be used is drawn
    // greyed, so that it looks it.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText());
    // This must follow the general Button colour: setColor() without a group writes the disabled
    // group too and would overwrite it.
    palette.setColor(QPalette::Disabled, QPalette::Button, disabledBase());
    app.setPalette(palette);

    // The value returned by ensureLoaded() is used as the font family. The 10 point size is the
    // default for text whose style sheet gives no size of its own.
    QFont font(AppResources::ensureLoaded());
    font.setPointSize(10);
    app.setFont(font);
    // The general sheet covers every widget. Where it conflicts with a sheet that apply() has set
    // on a single widget, Qt lets the widget's own sheet win.
    app.setStyleSheet(DialogStyle::sheet());
}

}  // namespace Theme
