#include "app/application_setup.h"

#include "access/records_location.h"
#include "platform/app_resources.h"
#include "platform/start_options.h"
#include "ui/button_keys.h"
#include "ui/theme.h"
#include "ui/window_language.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <cstdio>

namespace ApplicationSetup {

void configure(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("KALVO"));
    QApplication::setApplicationDisplayName(QStringLiteral("KALVO"));
    QApplication::setApplicationVersion(QStringLiteral(KALVO_VERSION));
    // The desktop entry is kalvo.desktop; the window names it so that the desktop
    // matches the window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kalvo"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    AppResources::ensureLoaded();
    QApplication::setWindowIcon(QIcon(AppResources::logoPath()));
    Theme::apply(app);
    ButtonKeys::install(&app);
    // Before any window is built, so that every text it makes is in the chosen language.
    WindowLanguage::installChosen();
}

std::optional<int> applyStartOptions(const QStringList& arguments)
{
    const StartOptions options = StartOptions::parse(arguments);
    switch (options.action()) {
    case StartOptions::Action::ShowHelp:
        std::fputs(qPrintable(StartOptions::helpText()), stdout);
        return 0;
    case StartOptions::Action::ShowVersion:
        std::printf("KALVO %s\n", KALVO_VERSION);
        return 0;
    case StartOptions::Action::Refuse:
        std::fprintf(stderr, "kalvo: %s\nRun 'kalvo --help' for the options.\n", qPrintable(options.error()));
        return 2;
    case StartOptions::Action::Start:
        break;
    }
    RecordsLocation::setFolder(options.databasesFolder());
    return std::nullopt;
}

}  // namespace ApplicationSetup
