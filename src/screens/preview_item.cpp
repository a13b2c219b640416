/*
 * Stacks a large figure above its small caption, in white for a dark background.
 */
#include "screens/preview_item.h"

#include <QLabel>
#include <QVBoxLayout>

PreviewItem::PreviewItem(const QString& label, QWidget* parent) : QWidget(parent), m_label(label)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_value = new QLabel(this);
    m_value->setAlignment(Qt::AlignCenter);
    m_value->setAccessibleName(label);
    m_value->setStyleSheet(QStringLiteral("color: white; font-size: 18pt; font-weight: bold;"));
    auto* caption = new QLabel(label, this);
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("color: rgba(255,255,255,200); font-size: 9pt;"));
    layout->addWidget(m_value);
    layout->addWidget(caption);
}

// The label is the only place the value is kept: value() reads back the text set here and is empty
// before the first call.
void PreviewItem::setValue(const QString& value) { m_value->setText(value); }

QString PreviewItem::value() const { return m_value->text(); }
