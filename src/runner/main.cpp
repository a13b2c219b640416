/*
 * Configures the application, then applies the start options, which can end the run before a
 * window opens.
 */
#include "app/application_setup.h"
#include "app/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ApplicationSetup::configure(app);
    if (const std::optional<int> exitCode = ApplicationSetup::applyStartOptions(app.arguments().mid(1)))
        return *exitCode;
    MainWindow window;
    window.show();
    return app.exec();
}
