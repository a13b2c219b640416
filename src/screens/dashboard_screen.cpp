/*
 * Shows one label, "Dashboard", centred, as the whole content of the section.
 */
#include "screens/dashboard_screen.h"

#include <QLabel>
#include <QVBoxLayout>

DashboardScreen::DashboardScreen(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Dashboard")), 0, Qt::AlignCenter);
}
