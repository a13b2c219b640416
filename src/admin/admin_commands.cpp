/*
 * Holds the table of kalvo-admin's sub-commands and serves it as a whole list, by name and as
 * usage text. Each row ties the typed name and its help to the function that runs it, so lookup
 * and usage work from the same data. The table is a compile-time constant, and callers get a view
 * of it or a pointer into it rather than copies.
 */
#include "admin/admin_commands.h"

#include <array>

namespace {

// The usage lines are padded to one column, so the help lines start under each other.
constexpr int kUsageWidth = 20;

// A command needs a row here to be found or listed, and the order of the rows is the order of the
// usage. The name and the usage differ only for restore, whose usage also shows its FILE argument.
constexpr std::array kCommands{
    AdminCommand{"set-recovery-code", "set-recovery-code",
                 "set the installation's recovery code (asked on the terminal)", false, AdminCommands::setRecoveryCode},
    AdminCommand{"export", "export", "write class summaries and report cards as PDF files", true,
                 AdminCommands::exportReports},
    AdminCommand{"backup", "backup", "create a backup now and e-mail it with the stored settings", false,
                 AdminCommands::sendBackup},
    AdminCommand{"import-pupils", "import-pupils", "register the pupils of a CSV file", false,
                 AdminCommands::importPupils},
    AdminCommand{"import-marks", "import-marks", "save one class's marks from a CSV file", false,
                 AdminCommands::importMarks},
    AdminCommand{"export-results", "export-results", "write one class's results as a CSV file or .xlsx workbook", false,
                 AdminCommands::exportResults},
    AdminCommand{"restore", "restore FILE", "replace the records file with a backup file", false,
                 AdminCommands::restore},
    AdminCommand{"exams", "exams", "list the school's exams and each class's (the current one and the closed ones)",
                 false, AdminCommands::listExams},
    AdminCommand{"calendar", "calendar", "show the school's calendar, or set it from a starting calendar", false,
                 AdminCommands::calendar},
    AdminCommand{"close-exam", "close-exam", "close one class's current exam, or every class's, and start the next",
                 false, AdminCommands::closeExam},
    AdminCommand{"reopen-exam", "reopen-exam", "make a class's newest closed exam its current exam again", false,
                 AdminCommands::reopenExam},
    AdminCommand{"analysis", "analysis", "write the exam analysis of a class or the whole school (PDF or .xlsx)", true,
                 AdminCommands::writeAnalysis},
};

}  // namespace

std::span<const AdminCommand> AdminCommands::all() { return kCommands; }

const AdminCommand* AdminCommands::find(const QString& name)
{
    // The match is exact, so "Backup" finds nothing. The pointer returned stays valid for the
    // whole run because the table is static.
    for (const AdminCommand& command : kCommands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

void AdminCommands::printUsage(std::FILE* out)
{
    std::fputs("Usage: kalvo-admin COMMAND [OPTIONS]\n"
               "\n"
               "Commands:\n",
               out);
    // Pads each usage to kUsageWidth: "restore FILE" (12 characters) gets 8 spaces and
    // "set-recovery-code" (17) gets 3. A usage of 20 characters or more would run into its help,
    // so the width must grow with it.
    for (const AdminCommand& command : kCommands)
        std::fprintf(out, "  %-*s%s\n", kUsageWidth, command.usage, command.help);
    std::fputs("\n"
               "Run 'kalvo-admin COMMAND --help' for a command's options. Every command on the records reads\n"
               "databases/ under the current folder, the folder given with --databases DIR,\n"
               "or with --user-data the records of KALVO started from the menu.\n",
               out);
}

int AdminCommands::printCommandUsage(std::FILE* out, const char* text, int exitCode)
{
    // Handing the exit code back lets a command print and return in one statement, as sendBackup
    // does with 0 for help and 2 for an unknown option.
    std::fputs(text, out);
    return exitCode;
}
