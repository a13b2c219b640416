#include "admin/admin_commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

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
               "  restore FILE        replace the records file with a backup file\n"
               "  exams               list the school's exams and each class's (the current one and the closed ones)\n"
               "  calendar            show the school's calendar, or set it from a starting calendar\n"
               "  close-exam          close one class's current exam, or every class's, and start the next\n"
               "  reopen-exam         make a class's newest closed exam its current exam again\n"
               "  analysis            write the exam analysis of a class or the whole school (PDF or .xlsx)\n"
               "\n"
               "Run 'kalvo-admin COMMAND --help' for a command's options. Every command on the records reads\n"
               "databases/ under the current folder, the folder given with --databases DIR,\n"
               "or with --user-data the records of KALVO started from the menu.\n",
               stdout);
}

// The tool never opens a window, and it is run from cron and over SSH, where DISPLAY
// may name an X server that is gone (Qt then aborts). Only the PDF documents need the
// GUI side of Qt, for its fonts; it gets the offscreen platform whatever the
// environment says, and every other command a plain core application.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "export") == 0 || std::strcmp(argv[1], "analysis") == 0)) {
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
    if (command == QLatin1String("restore"))
        return AdminCommands::restore(args);
    if (command == QLatin1String("exams"))
        return AdminCommands::listExams(args);
    if (command == QLatin1String("close-exam"))
        return AdminCommands::closeExam(args);
    if (command == QLatin1String("reopen-exam"))
        return AdminCommands::reopenExam(args);
    if (command == QLatin1String("analysis"))
        return AdminCommands::writeAnalysis(args);
    if (command == QLatin1String("calendar"))
        return AdminCommands::calendar(args);
    std::fprintf(stderr, "kalvo-admin: unknown command '%s'\n\n", qPrintable(command));
    printUsage();
    return 2;
}
