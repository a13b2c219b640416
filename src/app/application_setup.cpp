#include "app/application_setup.h"

#include "ui/theme.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include "platform/app_resources.h"

namespace ApplicationSetup {

void configure(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("KALVO"));
    QApplication::setApplicationDisplayName(QStringLiteral("KALVO"));
    QApplication::setApplicationVersion(QStringLiteral(KALVO_VERSION));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    AppResources::ensureLoaded();
    QApplication::setWindowIcon(QIcon(AppResources::logoPath()));
    Theme::apply(app);
}

}  // namespace ApplicationSetup
