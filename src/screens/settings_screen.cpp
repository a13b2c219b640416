/*
 * Fills the section with one centred label, which the widget owns through its layout.
 */
#include "screens/settings_screen.h"

#include <QLabel>
#include <QVBoxLayout>

SettingsScreen::SettingsScreen(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("System Setup")), 0, Qt::AlignCenter);
}
