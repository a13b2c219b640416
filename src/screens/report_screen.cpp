/*
 * Shows a centred title label; the widget owns the layout and label.
 */
#include "screens/report_screen.h"

#include <QLabel>
#include <QVBoxLayout>

ReportScreen::ReportScreen(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Exam Report")), 0, Qt::AlignCenter);
}
