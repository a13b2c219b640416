/*
 * A notice is a QLabel made as a direct child of the window and found again by its object name, so
 * the window's children are the only record of what is showing. show() retires the previous label,
 * styles and measures the new one, passes its wished place through placeClear() and starts the
 * removal timer. keepClear() only sets a property, which placeClear() reads at each show, so a
 * notice already up does not move.
 */
#include "ui/notice.h"

#include "ui/theme.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

const char* const kKeepClear = "keepClearOfNotices";

// Lifts the notice's place above every kept-clear widget of the window that it
// would cover; the lowest one first, so a stack of them is all cleared.
QRect placeClear(QWidget* window, QRect place)
{
    std::vector<QRect> kept;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->property(kKeepClear).toBool() && widget->isVisible() && widget->window() == window)
            kept.push_back(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
    }
    std::sort(kept.begin(), kept.end(), [](const QRect& a, const QRect& b) { return a.bottom() > b.bottom(); });
    // Going upwards, a lift off one area can run into the next, which is tested later. An area
    // with top 520 moves an overlapping notice's bottom to 512.
    for (const QRect& area : kept) {
        if (place.intersects(area))
            place.moveBottom(area.top() - 8);
    }
    if (place.top() < 8)
        place.moveTop(8);
    return place;
}

}  // namespace

namespace Notice {

void keepClear(QWidget* widget)
{
    if (widget)
        widget->setProperty(kKeepClear, true);
}

void show(QWidget* anyWidgetInWindow, const QString& text, Kind kind)
{
    if (!anyWidgetInWindow)
        return;
    QWidget* window = anyWidgetInWindow->window();
    // deleteLater() leaves the old label alive until events run, so its name is cleared now;
    // current() then finds the new one.
    if (auto* old = window->findChild<QLabel*>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly))
        old->deleteLater(), old->setObjectName(QString());

    QColor color(0x32, 0x3A, 0x45);
    if (kind == Kind::Success)
        color = Theme::success();
    if (kind == Kind::Warning)
        color = Theme::warning();
    if (kind == Kind::Error)
        color = Theme::danger();

    auto* label = new QLabel(text, window);
    label->setObjectName(QStringLiteral("notice"));
    label->setAccessibleName(text);
    label->setWordWrap(true);
    Theme::apply(label, Theme::Style::Notice, color);
    // A window 800 wide gives 520, one of 400 gives 360, one of 220 gives 200.
    const int width = qMin(520, qMax(200, window->width() - 40));
    label->setFixedWidth(width);
    label->adjustSize();
    const QRect place(QPoint((window->width() - label->width()) / 2, window->height() - label->height() - 24),
                      label->size());
    label->move(placeClear(window, place).topLeft());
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
