/*
 * Starts the program at KALVO_ADMIN_PATH, hands it its whole input at once and reads its output
 * only after it has ended. Problems are recorded with EXPECT, which does not stop the function, so
 * the caller gets an AdminRun even from a failed start or a time-out.
 */
#include "admin_run.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {
// Long enough for the slowest command (every document of a school) on a loaded machine.
constexpr int kPatienceMs = 180000;
}  // namespace

AdminRun runAdmin(const QStringList& args, const AdminRunOptions& options)
{
    QProcess process;
    if (options.environment)
        process.setProcessEnvironment(*options.environment);
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    if (options.mergeChannels)
        process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(KALVO_ADMIN_PATH), args);
    EXPECT_TRUE(process.waitForStarted()) << qPrintable(process.errorString());
    if (!options.input.isEmpty())
        process.write(options.input);
    // Gives the child its end of file; a command reading standard input to the end would otherwise
    // wait until kPatienceMs ran out.
    process.closeWriteChannel();
    AdminRun run;
    const bool finished = process.waitForFinished(kPatienceMs);
    EXPECT_TRUE(finished) << "kalvo-admin " << qPrintable(args.join(QLatin1Char(' '))) << " did not end";
    if (finished && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
