#include "ui/notice.h"

#include "ui/theme.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace Notice {

void show(QWidget* anyWidgetInWindow, const QString& text, Kind kind)
{
    if (!anyWidgetInWindow)
        return;
    QWidget* window = anyWidgetInWindow->window();
    if (auto* old = window->findChild<QLabel*>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly))
        old->deleteLater(), old->setObjectName(QString());

    QColor color(0x32, 0x3A, 0x45);
    if (kind == Kind::Success) color = Theme::success();
    if (kind == Kind::Warning) color = Theme::warning();
    if (kind == Kind::Error) color = Theme::danger();

    auto* label = new QLabel(text, window);
    label->setObjectName(QStringLiteral("notice"));
    label->setAccessibleName(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 8px; padding: 10px 18px;"
                                        " font-weight: bold; }")
                             .arg(color.name()));
    const int width = qMin(520, qMax(200, window->width() - 40));
    label->setFixedWidth(width);
    label->adjustSize();
    label->move((window->width() - label->width()) / 2, window->height() - label->height() - 24);
    label->show();
    label->raise();
    QPointer<QLabel> guard(label);
    QTimer::singleShot(4000, label, [guard] {
        if (guard)
            guard->deleteLater();
    });
}

QString current(QWidget* anyWidgetInWindow)
{
    if (!anyWidgetInWindow)
        return {};
    auto* label = anyWidgetInWindow->window()->findChild<QLabel*>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly);
    return label ? label->text() : QString();
}

}  // namespace Notice
