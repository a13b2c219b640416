#include "screens/registration_screen.h"

#include <QLabel>
#include <QVBoxLayout>

RegistrationScreen::RegistrationScreen(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Student Registration")), 0, Qt::AlignCenter);
}
