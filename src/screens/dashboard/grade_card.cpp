/*
 * Builds one card of the grade figures and refreshes its two numbers in place. The constructor
 * fixes the letter, band and colour, then hands the numbers to setFigures, which is also the way
 * to change them later, so the labels and the accessible description stay in step. The label texts
 * are the one store of the figures: countText and percentText read them back.
 */
#include "screens/dashboard/grade_card.h"

#include "analysis/dashboard_figures.h"
#include "ui/theme.h"
#include "ui/widgets/circle_badge.h"

#include <QLabel>
#include <QVBoxLayout>

GradeCard::GradeCard(const QString& letter, const QString& band, int count, int registered, const QColor& color,
                     QWidget* parent)
    : QFrame(parent), m_letter(letter)
{
    setObjectName(QStringLiteral("gradeCard"));
    setAccessibleName(tr("Grade %1").arg(letter));
    Theme::apply(this, Theme::Style::Card);
    setMinimumWidth(110);

    // The alpha is set on a copy, so `color` keeps its own opacity for the badge and the count.
    QColor tint = color;
    tint.setAlphaF(0.15);
    auto* badge = new CircleBadge(letter, tint, color, 52);

    m_count = new QLabel;
    m_count->setStyleSheet(QStringLiteral("font-size: 26pt; font-weight: bold; color: %1;").arg(color.name()));
    m_percent = new QLabel;
    m_percent->setStyleSheet(
        QStringLiteral("font-size: 13pt; font-weight: bold; color: %1;").arg(Theme::labelText().name()));
    auto* caption = new QLabel(band);
    Theme::apply(caption, Theme::Style::Note);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 14, 12, 14);
    layout->setSpacing(6);
    layout->addStretch();
    layout->addWidget(badge, 0, Qt::AlignHCenter);
    layout->addSpacing(2);
    for (QLabel* label : {m_count, m_percent, caption}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addStretch();
    // Comes last because it writes to m_count and m_percent, which point to nothing until the
    // labels above are made.
    setFigures(count, registered);
}

void GradeCard::setFigures(int count, int registered)
{
    m_count->setText(QString::number(count));
    m_percent->setText(QString::number(DashboardFigures::percent(count, registered)) + QLatin1Char('%'));
    setAccessibleDescription(countText() + QStringLiteral(", ") + percentText());
}

QString GradeCard::countText() const { return m_count->text(); }
QString GradeCard::percentText() const { return m_percent->text(); }
