#include "admin/admin_commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>

namespace {
void printUsage()
{
    std::fputs("Usage: kalvo-admin COMMAND [OPTIONS]\n"
               "\n"
               "Commands:\n"
               "  set-recovery-code   set the installation's recovery code (asked on the terminal)\n"
               "  export              write class summaries and report cards as PDF files\n"
               "  backup              create a backup now and e-mail it with the stored settings\n"
               "  import-pupils       register the pupils of a CSV file\n"
               "  import-marks        save one class's marks from a CSV file\n"
               "  export-results      write one class's results as a CSV file or .xlsx workbook\n"
               "\n"
               "Run 'kalvo-admin COMMAND --help' for a command's options. 'export' and 'backup'\n"
               "read databases/ under the current folder, the folder given with --databases DIR,\n"
               "or with --user-data the records of KALVO started from the menu.\n",
               stdout);
}
}  // namespace

int main(int argc, char* argv[])
{
    // The PDF documents need fonts, so the tool runs a GUI application without a
    // window (the offscreen platform when no display is set).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KALVO"));

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        printUsage();
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("set-recovery-code"))
        return AdminCommands::setRecoveryCode(args);
    if (command == QLatin1String("export"))
        return AdminCommands::exportReports(args);
    if (command == QLatin1String("backup"))
        return AdminCommands::sendBackup(args);
    if (command == QLatin1String("import-pupils"))
        return AdminCommands::importPupils(args);
    if (command == QLatin1String("import-marks"))
        return AdminCommands::importMarks(args);
    if (command == QLatin1String("export-results"))
        return AdminCommands::exportResults(args);
    std::fprintf(stderr, "kalvo-admin: unknown command '%s'\n\n", qPrintable(command));
    printUsage();
    return 2;
}
