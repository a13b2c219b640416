/*
 * Builds a screen that holds a centred "Logged out" label and keeps the onLogin callback.
 */
#include "screens/login_screen.h"

#include <QLabel>
#include <QVBoxLayout>

LoginScreen::LoginScreen(std::function<void()> onLogin, QWidget* parent) : QWidget(parent), m_onLogin(std::move(onLogin))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Logged out")), 0, Qt::AlignCenter);
}
