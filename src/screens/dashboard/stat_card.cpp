/*
 * Builds a card with a round symbol on the left and a value over its caption on the right. Only
 * the value can change afterwards: setValue writes the label and the accessible description
 * together, and value() reads the label back, so no separate copy is kept.
 */
#include "screens/dashboard/stat_card.h"

#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

StatCard::StatCard(LineIcon::Shape symbol, const QString& label, const QString& value, const QColor& color,
                   QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("statCard"));
    setAccessibleName(label);
    Theme::apply(this, Theme::Style::Card);

    auto* symbolBox = new QLabel;
    QColor tint = color;
    tint.setAlphaF(0.12);
    symbolBox->setPixmap(LineIcon::icon(symbol, color, 34).pixmap(34, 34));
    symbolBox->setFixedSize(60, 60);
    symbolBox->setAlignment(Qt::AlignCenter);
    // A radius of 30 is half the fixed 60 px side, which makes the box a circle; change both
    // together. HexArgb is needed because plain name() drops the alpha and would paint the full
    // colour.
    symbolBox->setStyleSheet(QStringLiteral("background: %1; border-radius: 30px;").arg(tint.name(QColor::HexArgb)));

    m_value = new QLabel(value);
    Theme::apply(m_value, Theme::Style::Figure, color);
    auto* caption = new QLabel(label);
    caption->setStyleSheet(QStringLiteral("font-size: 10pt; color: %1;").arg(Theme::grey().name()));

    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    text->addWidget(m_value);
    text->addWidget(caption);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(16);
    layout->addWidget(symbolBox);
    layout->addLayout(text, 1);
    setAccessibleDescription(value);
}

void StatCard::setValue(const QString& value)
{
    m_value->setText(value);
    setAccessibleDescription(value);
}

QString StatCard::value() const { return m_value->text(); }
