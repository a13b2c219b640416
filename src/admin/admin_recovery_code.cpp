#include "admin/admin_commands.h"

#include "platform/app_settings.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <termios.h>
#include <unistd.h>

// kalvo-admin set-recovery-code [--check]
//
// The code is never taken from the command line, where other users could read it in
// the process list and the shell would keep it in its history. On a terminal it is
// asked twice with echo switched off; from a pipe or file one line is read.
namespace {

termios g_savedTerminal;
volatile std::sig_atomic_t g_echoOff = 0;

void restoreEcho()
{
    if (g_echoOff) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_savedTerminal);
        g_echoOff = 0;
    }
}

// Ctrl-C while the code is asked must not leave the user's terminal without echo.
void onSignal(int signalNumber)
{
    restoreEcho();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// One line from standard input without its line ending; no value at end of input.
bool readLine(std::string& line)
{
    line.clear();
    int c;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line.push_back(char(c));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return c != EOF || !line.empty();
}

bool askWithoutEcho(const char* prompt, std::string& line)
{
    // Echo goes off before the prompt appears, so nothing typed after it is shown
    // (and the flush of earlier type-ahead cannot swallow the answer).
    termios quiet = g_savedTerminal;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ECHONL;
    g_echoOff = 1;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    const bool ok = readLine(line);
    restoreEcho();
    return ok;
}

const char* const kRecoveryCodeUsage = "Usage: kalvo-admin set-recovery-code [--check]\n"
                                       "\n"
                                       "Sets the installation's recovery code, which logs in to KALVO whatever the\n"
                                       "app password is. On a terminal the code is asked twice without being shown;\n"
                                       "otherwise one line is read from standard input. The code is never given on\n"
                                       "the command line. Only its salted hash is stored.\n"
                                       "\n"
                                       "  --check   exit 0 when a recovery code is set, 1 when none is\n";

int check()
{
    const bool set = AppSettings::hasRecoveryCode();
    std::puts(set ? "A recovery code is set." : "No recovery code is set.");
    return set ? 0 : 1;
}

}  // namespace

int AdminCommands::setRecoveryCode(const QStringList& args)
{
    if (args == QStringList{QStringLiteral("--check")})
        return check();
    if (args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("-h")})
        return AdminCommands::printCommandUsage(stdout, kRecoveryCodeUsage, 0);
    if (!args.isEmpty()) {
        std::fputs("kalvo-admin: set-recovery-code takes no code on the command line; "
                   "it asks on the terminal or reads one line from standard input\n\n",
                   stderr);
        return AdminCommands::printCommandUsage(stderr, kRecoveryCodeUsage, 2);
    }

    std::string code;
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &g_savedTerminal) == 0) {
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            std::signal(sig, onSignal);
        std::string repeated;
        if (!askWithoutEcho("New recovery code: ", code) || !askWithoutEcho("Repeat the recovery code: ", repeated)) {
            std::fputs("kalvo-admin: no code was entered; nothing was changed\n", stderr);
            return 1;
        }
        if (code != repeated) {
            std::fputs("kalvo-admin: the two entries differ; nothing was changed\n", stderr);
            return 1;
        }
    } else {
        readLine(code);
    }

    try {
        AppSettings::setRecoveryCode(QString::fromStdString(code));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kalvo-admin: %s; nothing was changed\n", error.what());
        return 1;
    }
    std::printf("Recovery code set (stored as a hash in %s).\n", qPrintable(AppSettings::filePath()));
    return 0;
}
