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
    AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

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
QColor accentLight() { return QColor(0xD6, 0xE6, 0xF2); }
QColor surface() { return QColor(0xFF, 0xFF, 0xFF); }
QColor background() { return QColor(0xF5, 0xF8, 0xFB); }
QColor grey() { return QColor(0x6B, 0x72, 0x80); }
QColor danger() { return QColor(0xC6, 0x28, 0x28); }
QColor warning() { return QColor(0xE6, 0x7E, 0x22); }
QColor success() { return QColor(0x2E, 0x7D, 0x32); }
QColor info() { return QColor(0x15, 0x65, 0xC0); }
QColor disabledText() { return QColor(0xA0, 0xA8, 0xB3); }
QColor invalidCell() { return QColor(0xFD, 0xE2, 0xE2); }
QColor changedCell() { return QColor(0xFF, 0xF7, 0xD6); }
QColor figureCell() { return QColor(0xF1, 0xF4, 0xF8); }

QColor gradeColor(const QString& grade)
{
    if (grade == QLatin1String("A"))
        return QColor(0x2E, 0x7D, 0x32);
    if (grade == QLatin1String("B"))
        return QColor(0x15, 0x65, 0xC0);
    if (grade == QLatin1String("C"))
        return QColor(0xF9, 0xA8, 0x25);
    if (grade == QLatin1String("D"))
        return QColor(0xEF, 0x6C, 0x00);
    if (grade == QLatin1String("E"))
        return QColor(0xC6, 0x28, 0x28);
    return grey();
}

QString filledButtonStyle(const QColor& color)
{
    return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px;"
                          " padding: 6px 14px; font-weight: bold; }"
                          "QPushButton:disabled { background: #B0B7C3; }"
                          "QPushButton:hover { background: %2; }")
        .arg(color.name(), color.darker(115).name());
}

void apply(QApplication& app)
{
    app.setStyle(new AppStyle);
    QPalette palette;
    palette.setColor(QPalette::Window, background());
    palette.setColor(QPalette::WindowText, QColor(0x1F, 0x29, 0x37));
    palette.setColor(QPalette::Base, surface());
    palette.setColor(QPalette::AlternateBase, QColor(0xF0, 0xF4, 0xF8));
    palette.setColor(QPalette::Text, QColor(0x1F, 0x29, 0x37));
    palette.setColor(QPalette::Button, QColor(0xEE, 0xF2, 0xF6));
    palette.setColor(QPalette::ButtonText, accent());
    palette.setColor(QPalette::Highlight, accent());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, accent());
    palette.setColor(QPalette::PlaceholderText, grey());
    palette.setColor(QPalette::ToolTipBase, QColor(0x1F, 0x29, 0x37));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    // A colour set above holds for every state; a control that cannot be used is drawn
    // greyed, so that it looks it.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText());
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(0xF4, 0xF6, 0xF8));
    app.setPalette(palette);

    QFont font(AppResources::ensureLoaded());
    font.setPointSize(10);
    app.setFont(font);
    app.setStyleSheet(DialogStyle::sheet());
}

}  // namespace Theme
