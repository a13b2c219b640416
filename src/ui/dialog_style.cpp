/*
 * Builds the style sheet text for dialogs from the theme's colours, and offers helpers for a
 * dialog's margins, heading, plain buttons and height.
 */
#include "ui/dialog_style.h"

#include "ui/theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace DialogStyle {

QString sheet()
{
    const QString accent = Theme::accent().name();
    // Each arg() call fills only the literal it is attached to, so the numbers start again in the
    // second: %3 is the surface colour in the first and the light accent in the second. The
    // default button's rules come after the plain one, as the later of two equally specific rules
    // wins.
    return QStringLiteral("QDialog QLineEdit { background: %3; border: 1px solid %4; border-radius: 6px;"
                          " padding: 6px 8px; }"
                          "QDialog QLineEdit:focus { border: 2px solid %1; }"
                          "QDialog QLineEdit:disabled { color: %2; background: %5; }")
               .arg(accent, Theme::disabledText().name(), Theme::surface().name(), Theme::fieldBorder().name(),
                    Theme::disabledBase().name()) +
           Theme::plainButtonRule(QStringLiteral("QDialog QPushButton")) +
           QStringLiteral("QDialog QPushButton:default { background: %1; color: %4; border: none; }"
                          "QDialog QPushButton:default:hover { background: %2; }"
                          "QDialog QPushButton:default:focus { border: 2px solid %3; }"
                          "QDialog QPushButton:default:disabled { background: %5; color: %4; }")
               .arg(accent, Theme::accentHover().name(), Theme::accentLight().name(), Theme::onAccent().name(),
                    Theme::disabledFill().name());
}

void frame(QBoxLayout* layout)
{
    layout->setContentsMargins(24, 20, 24, 18);
    layout->setSpacing(8);
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("dialogHeading"));
    label->setAccessibleName(text);
    Theme::apply(label, Theme::Style::DialogHeading);
    return label;
}

void makePlain(QPushButton* button) { Theme::apply(button, Theme::Style::PlainButton); }

void fitHeight(QWidget* window)
{
    if (!window || !window->layout())
        return;
    // Brings the layout up to date first, so that a text just changed or shown is counted.
    window->layout()->activate();
    // Wrapped text needs more height the narrower the window is, so a layout that depends on width
    // is asked for its height at the present one.
    const int needed = window->layout()->hasHeightForWidth() ? window->layout()->totalHeightForWidth(window->width())
                                                             : window->layout()->totalSizeHint().height();
    // A need of 260 grows a window of 220 to 260 and leaves one of 300 alone.
    if (needed > window->height())
        window->resize(window->width(), needed);
}

}  // namespace DialogStyle
