// One class's documents from a cold start: `kalvo-admin export --class "Standard 1"`
// of its summary and 200 report cards, each run a new process, against the route
// through a spreadsheet: LibreOffice headless (`soffice --convert-to pdf`) turning the
// same class's workbook (`kalvo-admin export-results … -o class.xlsx`) into a PDF.
// Target: the export at most 0.1 times the spreadsheet route. The school is 50
// classes of 200 pupils with 10 subjects. The two run alternately, KALVO_BENCH_RUNS
// times each (5 by default) after one untimed run of each (LibreOffice makes its
// profile on its first start); the medians of the wall times are compared. Without
// `soffice` on the PATH the anchor is reported missing and only the export is timed.
// kalvo-admin is looked for beside the bench folder (the build's own) or at KALVO_ADMIN.
// KALVO_BENCH_KEEP=1 keeps the school's folder.
#include "bench_school.h"

#include "store/records_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the program to its end; the wall time in seconds, or -1 when it failed.
double timed(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::printf("%s failed: %s\n", qPrintable(program), process.readAll().constData());
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    // KALVO_BENCH_KEEP=1 leaves the school and the files behind, to profile one export.
    work.setAutoRemove(qEnvironmentVariableIntValue("KALVO_BENCH_KEEP") == 0);
    if (!work.autoRemove())
        std::printf("the school and the files stay in %s\n", qPrintable(work.path()));
    const QString databases = work.filePath(QStringLiteral("databases"));
    QDir().mkpath(databases);
    RecordsFile::setDatabasesDirectory(databases);
    BenchSchool::build({50, 200, 10, {}});
    RecordsFile::close();

    QString admin = qEnvironmentVariable("KALVO_ADMIN");
    if (admin.isEmpty())
        admin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../kalvo-admin"));
    if (!QFileInfo(admin).isExecutable()) {
        std::printf("no kalvo-admin at %s (build the kalvo-admin target, or set KALVO_ADMIN)\n", qPrintable(admin));
        return 1;
    }
    const QString className = QStringLiteral("Standard 1");
    const QString documents = work.filePath(QStringLiteral("documents"));
    QDir().mkpath(documents);
    const QStringList exportArguments{QStringLiteral("export"),
                                      QStringLiteral("--databases"),
                                      databases,
                                      QStringLiteral("--class"),
                                      className,
                                      QStringLiteral("--summary"),
                                      QStringLiteral("--cards"),
                                      QStringLiteral("-o"),
                                      documents};
    const QString workbook = work.filePath(QStringLiteral("class.xlsx"));
    if (timed(admin, {QStringLiteral("export-results"), QStringLiteral("--databases"), databases,
                      QStringLiteral("--class"), className, QStringLiteral("-o"), workbook}) < 0)
        return 1;
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString profile = QUrl::fromLocalFile(work.filePath(QStringLiteral("office-profile"))).toString();
    const QStringList officeArguments{QStringLiteral("-env:UserInstallation=") + profile,
                                      QStringLiteral("--headless"),
                                      QStringLiteral("--convert-to"),
                                      QStringLiteral("pdf"),
                                      QStringLiteral("--outdir"),
                                      work.filePath(QStringLiteral("office")),
                                      workbook};

    const int runs = std::max(
        1, qEnvironmentVariableIsSet("KALVO_BENCH_RUNS") ? qEnvironmentVariableIntValue("KALVO_BENCH_RUNS") : 5);
    std::printf("school: 50 classes x 200 pupils x 10 subjects; one class's summary and 200 cards\n");
    if (soffice.isEmpty())
        std::printf("the anchor is missing: no soffice on the PATH (Debian: libreoffice-calc-nogui)\n");
    timed(admin, exportArguments);  // untimed: the same first run as LibreOffice's below
    if (!soffice.isEmpty())
        timed(soffice, officeArguments);
    std::vector<double> exports;
    std::vector<double> office;
    for (int run = 0; run < runs; ++run) {
        const double exported = timed(admin, exportArguments);
        const double converted = soffice.isEmpty() ? 0 : timed(soffice, officeArguments);
        if (exported < 0 || converted < 0)
            return 1;
        exports.push_back(exported);
        if (!soffice.isEmpty())
            office.push_back(converted);
        std::printf("run %d: kalvo-admin export %.3f s%s\n", run + 1, exported,
                    soffice.isEmpty() ? "" : qPrintable(QStringLiteral(", soffice %1 s").arg(converted, 0, 'f', 3)));
    }
    if (soffice.isEmpty())
        std::printf("median: kalvo-admin export %.3f s; no anchor\n", median(exports));
    else
        std::printf("median: kalvo-admin export %.3f s, soffice %.3f s; ratio %.3f\n", median(exports), median(office),
                    median(exports) / median(office));
    return 0;
}
