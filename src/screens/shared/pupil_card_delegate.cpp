/*
 * Draws each pupil as a card and handles the pencil and bin as painted areas, not as widgets.
 * Painting, clicks and tooltips all take their rectangles from cardRect, editRect and deleteRect,
 * so a control is hit exactly where it is drawn; a change of layout belongs in those functions.
 * The delegate changes no data: a click only emits a signal with the index.
 */
#include "screens/shared/pupil_card_delegate.h"

#include "screens/shared/pupil_list_model.h"
#include "ui/line_icon.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {
// A row is one card and one gap, 68 + 8 = 76 pixels high.
constexpr int kCardHeight = 68;
constexpr int kGap = 8;  // space between cards
constexpr int kButton = 34;
}  // namespace

PupilCardDelegate::PupilCardDelegate(Trailing trailing, bool markColours, QObject* parent)
    : QStyledItemDelegate(parent), m_trailing(trailing), m_markColours(markColours)
{
}

// Half the gap goes above the card and half below, so two neighbouring cards stand 4 + 4 = 8
// pixels apart.
QRect PupilCardDelegate::cardRect(const QRect& itemRect) { return itemRect.adjusted(2, kGap / 2, -2, -kGap / 2); }

QRect PupilCardDelegate::deleteRect(const QRect& itemRect)
{
    // For an item at 0,0 of 320 by 76, the card spans x 2 to 317 and y 4 to 71. Its centre rounds
    // down to y 37, so the bin starts at x 317 - 12 - 34 = 271 and y 37 - 17 + 1 = 21, with 17
    // pixels free above and below. The added 1 makes up for the rounding.
    const QRect card = cardRect(itemRect);
    return QRect(card.right() - 12 - kButton, card.center().y() - kButton / 2 + 1, kButton, kButton);
}

// The pencil is the bin's square moved left by its own width and a gap of 4 pixels, so it follows
// any change to deleteRect.
QRect PupilCardDelegate::editRect(const QRect& itemRect) { return deleteRect(itemRect).translated(-kButton - 4, 0); }

QString PupilCardDelegate::listStyleSheet(int bottomPadding)
{
    // Each arg() call fills the lowest markers still left, so the values must be given in the
    // order %1 to %4.
    return QStringLiteral("QListView { background: %1; border: none; padding: 10px 12px %2px 20px; }"
                          "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
                          "QScrollBar::handle:vertical { background: %3; border-radius: 3px; min-height: 32px; }"
                          "QScrollBar::handle:vertical:hover { background: %4; }"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(Theme::background().name())
        .arg(bottomPadding)
        .arg(Theme::fieldBorder().name(), Theme::faintText().name());
}

QSize PupilCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The height is the same for every pupil, so the texts have to fit the card: paint cuts them
    // short and never wraps them.
    return {320, kCardHeight + kGap};
}

void PupilCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view's painter is used for other rows too, so its pen, brush, font and hints are put
    // back by restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;

    QPainterPath shape;
    // The outline is moved in by half a pixel so that a pen 1 pixel wide covers whole pixels and
    // is not blurred over two.
    shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter->fillPath(shape, hovered || selected ? Theme::hoverTint() : Theme::surface());
    painter->setPen(QPen(selected ? Theme::accent() : Theme::border(), selected ? 1.5 : 1.0));
    painter->drawPath(shape);

    // Number in a filled circle.
    const bool hasMarks = index.data(PupilListModel::HasMarksRole).toBool();
    QColor circle = Theme::accent();
    if (m_markColours)
        circle = hasMarks ? Theme::success() : Theme::warning();
    const QRect avatar(card.left() + 14, card.center().y() - 20 + 1, 40, 40);
    painter->setPen(Qt::NoPen);
    painter->setBrush(circle);
    painter->drawEllipse(avatar);
    QFont numberFont = option.font;
    numberFont.setBold(true);
    const QString number = QString::number(index.data(PupilListModel::NumberRole).toLongLong());
    // Numbers of four digits or more, such as 1200, are drawn at 80% size to help them fit the 40
    // pixel circle.
    numberFont.setPointSizeF(option.font.pointSizeF() * (number.size() > 3 ? 0.8 : 1.0));
    painter->setFont(numberFont);
    painter->setPen(Theme::onAccent());
    painter->drawText(avatar, Qt::AlignCenter, number);

    // Name and second line.
    const int textLeft = avatar.right() + 14;
    // The text stops 8 pixels before the pencil, or 48 pixels before the card's right edge when
    // there is only an arrow. In an item 320 pixels wide with controls, it runs from x 69 to 225,
    // which leaves 156 pixels.
    const int textRight =
        (m_trailing == Trailing::EditAndDelete ? editRect(option.rect).left() : card.right() - 40) - 8;
    QFont titleFont = option.font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(option.font.pointSizeF() * 1.1);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics lineMetrics(option.font);
    const int textHeight = titleMetrics.height() + 2 + lineMetrics.height();
    const int top = card.center().y() - textHeight / 2 + 1;
    // In a very narrow list the right limit can fall left of the text's start; the width is then
    // 0, not negative.
    const int width = qMax(0, textRight - textLeft);
    painter->setFont(titleFont);
    painter->setPen(Theme::text());
    painter->drawText(QRect(textLeft, top, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));
    painter->setFont(option.font);
    painter->setPen(Theme::grey());
    painter->drawText(
        QRect(textLeft, top + titleMetrics.height() + 2, width, lineMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        lineMetrics.elidedText(index.data(PupilListModel::SubtitleRole).toString(), Qt::ElideRight, width));

    // Trailing controls.
    if (m_trailing == Trailing::EditAndDelete) {
        const QRect edit = editRect(option.rect);
        const QRect bin = deleteRect(option.rect);
        if (hovered) {
            // The hover state covers the whole row, so the cursor's own position decides which
            // control is tinted. Without a widget, the point -1,-1 stands for no position.
            const QPoint mouse = option.widget ? option.widget->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
            for (const auto& [rect, tint] :
                 {std::pair{edit, Theme::accentLight()}, std::pair{bin, Theme::dangerLight()}}) {
                if (rect.contains(mouse)) {
                    painter->setPen(Qt::NoPen);
                    painter->setBrush(tint);
                    painter->drawEllipse(rect);
                }
            }
        }
        LineIcon::paint(*painter, LineIcon::Shape::Pencil, QRectF(edit).adjusted(8, 8, -8, -8), Theme::accent());
        LineIcon::paint(*painter, LineIcon::Shape::Bin, QRectF(bin).adjusted(8, 8, -8, -8), Theme::danger());
    } else {
        const QRectF arrow(card.right() - 34, card.center().y() - 10 + 1, 20, 20);
        LineIcon::paint(*painter, LineIcon::Shape::ChevronRight, arrow, Theme::grey());
    }
    painter->restore();
}

bool PupilCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    // The signal is sent when the left button is released over a control. Returning true marks the
    // event as handled; everything else, including every click on a card with an arrow, goes to
    // the base class.
    if (m_trailing == Trailing::EditAndDelete && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            if (editRect(option.rect).contains(at)) {
                // The index belongs to the model the view shows, so with a proxy model in between
                // it is the proxy's index and not the source's.
                emit editRequested(index);
                return true;
            }
            if (deleteRect(option.rect).contains(at)) {
                emit deleteRequested(index);
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool PupilCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    if (m_trailing == Trailing::EditAndDelete && event->type() == QEvent::ToolTip) {
        // The names appear only over the two squares; elsewhere on the card the base class decides
        // on a tooltip.
        if (editRect(option.rect).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), tr("Edit"), view);
            return true;
        }
        if (deleteRect(option.rect).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), tr("Delete"), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
