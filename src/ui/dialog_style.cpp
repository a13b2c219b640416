#include "ui/dialog_style.h"

#include "ui/theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

QString plainButtonRule(const QString& selector)
{
    return QStringLiteral("%1 { background: white; color: %2; border: 1px solid #CBD3DD; border-radius: 6px;"
                          " padding: 6px 14px; min-height: 20px; font-weight: bold; }"
                          "%1:hover { background: #EEF2F6; }"
                          "%1:focus { border: 2px solid %2; }"
                          "%1:disabled { color: %3; border-color: #E3E8EF; }")
        .arg(selector, Theme::accent().name(), Theme::disabledText().name());
}

}  // namespace

namespace DialogStyle {

QString sheet()
{
    const QString accent = Theme::accent().name();
    return QStringLiteral("QDialog QLineEdit { background: white; border: 1px solid #CBD3DD; border-radius: 6px;"
                          " padding: 6px 8px; }"
                          "QDialog QLineEdit:focus { border: 2px solid %1; }"
                          "QDialog QLineEdit:disabled { color: %2; background: #F4F6F8; }")
               .arg(accent, Theme::disabledText().name()) +
           plainButtonRule(QStringLiteral("QDialog QPushButton")) +
           QStringLiteral("QDialog QPushButton:default { background: %1; color: white; border: none; }"
                          "QDialog QPushButton:default:hover { background: %2; }"
                          "QDialog QPushButton:default:focus { border: 2px solid %3; }"
                          "QDialog QPushButton:default:disabled { background: #B0B7C3; color: white; }")
               .arg(accent, Theme::accent().darker(115).name(), Theme::accentLight().name());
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
    label->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: %1;").arg(Theme::accent().name()));
    return label;
}

void makePlain(QPushButton* button) { button->setStyleSheet(plainButtonRule(QStringLiteral("QPushButton"))); }

void fitHeight(QWidget* window)
{
    if (!window || !window->layout())
        return;
    window->layout()->activate();
    const int needed = window->layout()->hasHeightForWidth() ? window->layout()->totalHeightForWidth(window->width())
                                                             : window->layout()->totalSizeHint().height();
    if (needed > window->height())
        window->resize(window->width(), needed);
}

}  // namespace DialogStyle
