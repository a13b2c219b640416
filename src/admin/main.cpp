#include "admin/admin_commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {
// The tool never opens a window, and it is run from cron and over SSH, where DISPLAY
// may name an X server that is gone (Qt then aborts). Only the commands that draw
// documents need the GUI side of Qt, for its fonts; they get the offscreen platform
// whatever the environment says, and every other command a plain core application.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    const AdminCommand* command = argc > 1 ? AdminCommands::find(QString::fromLocal8Bit(argv[1])) : nullptr;
    if (command && command->drawsDocuments) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}
}  // namespace

int main(int argc, char* argv[])
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KALVO"));

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        AdminCommands::printUsage(stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    if (const AdminCommand* command = AdminCommands::find(name))
        return command->run(args);
    std::fprintf(stderr, "kalvo-admin: unknown command '%s'\n\n", qPrintable(name));
    AdminCommands::printUsage(stdout);
    return 2;
}
