#include "screens/marks/preview_item.h"

#include "ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

PreviewItem::PreviewItem(const QString& label, QWidget* parent) : QWidget(parent), m_label(label)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_value = new QLabel(this);
    m_value->setAlignment(Qt::AlignCenter);
    Theme::apply(m_value, Theme::Style::OnAccentFigure);
    auto* caption = new QLabel(label, this);
    caption->setAlignment(Qt::AlignCenter);
    Theme::apply(caption, Theme::Style::OnAccentCaption);
    layout->addWidget(m_value);
    layout->addWidget(caption);
}

void PreviewItem::setValue(const QString& value)
{
    m_value->setText(value);
    // Caption and figure together ("Total 412.0"): a screen reader reading the
    // value label alone hears what the number is and the number itself.
    m_value->setAccessibleName(value.isEmpty() ? m_label : m_label + QLatin1Char(' ') + value);
}

QString PreviewItem::value() const { return m_value->text(); }
