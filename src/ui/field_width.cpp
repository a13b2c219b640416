#include "ui/field_width.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

// What QLineEdit keeps free on each side of its text, inside its contents.
constexpr int kSideMargin = 2;

}  // namespace

int FieldWidth::textRoom(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return contents.marginsRemoved(edit->textMargins()).width() - 2 * kSideMargin;
}

void FieldWidth::fit(QLineEdit* edit, const QStringList& texts, int most)
{
    // Font, padding and frame as the style sheets give them.
    edit->ensurePolished();
    int widest = 0;
    for (const QString& text : texts + QStringList{edit->text(), edit->placeholderText()})
        widest = std::max(widest, edit->fontMetrics().horizontalAdvance(text));
    // The frame, padding and margins around the text, as they are at the edit's width now.
    const int around = std::max(0, edit->width() - textRoom(edit));
    edit->setMinimumWidth(std::min(most, widest + around + 1));
}
