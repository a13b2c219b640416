/*
 * Stacks a symbol, a title and later additions in a column between two stretches of 1 and 2, so a
 * third of the spare height lies above them and two thirds below.
 */
#include "ui/widgets/empty_state.h"

#include "ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyState::EmptyState(LineIcon::Shape shape, const QString& title, QWidget* parent)
    : QWidget(parent), m_column(new QVBoxLayout(this))
{
    m_column->addStretch(1);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(LineIcon::icon(shape, Theme::grey(), 88).pixmap(88, 88));
    m_column->addWidget(symbol, 0, Qt::AlignCenter);
    auto* text = new QLabel(title, this);
    Theme::apply(text, Theme::Style::EmptyTitle);
    m_column->addWidget(text, 0, Qt::AlignCenter);
    m_column->addStretch(2);
}

void EmptyState::addHint(const QString& text)
{
    auto* hint = new QLabel(text, this);
    Theme::apply(hint, Theme::Style::Hint);
    addBelow(hint);
}

void EmptyState::addBelow(QWidget* widget, int spacing)
{
    // The last item is the bottom stretch, so additions go in before it; the count is taken again
    // below because the spacing has moved that stretch.
    const int beforeStretch = m_column->count() - 1;
    if (spacing > 0)
        m_column->insertSpacing(beforeStretch, spacing);
    m_column->insertWidget(m_column->count() - 1, widget, 0, Qt::AlignCenter);
}
