#include "app/main_shell.h"

#include <QLabel>
#include <QVBoxLayout>

MainShell::MainShell(std::function<void()> onLogout, QWidget* parent) : QWidget(parent), m_onLogout(std::move(onLogout))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Logged in")), 0, Qt::AlignCenter);
}
