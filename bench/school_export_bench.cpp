// Every document of a whole school at once, as "Save All Classes…" and
// `kalvo-admin export --all` write them: 50 classes of 200 pupils, 10 subjects,
// every pupil with marks, 100 files. Target: 10 s or less on the 2-core build
// machine with a peak of 150 MB or less. Reading the records ("load_s") is timed
// apart from building and writing ("write_s"); "peak_MB" is the process's maximum
// resident set (getrusage). KALVO_BENCH_THREADS=1 runs on one thread, to compare.
#include "bench_school.h"

#include "reports/school_export.h"
#include "store/records_file.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir database;
    QTemporaryDir output;
    RecordsFile::setDatabasesDirectory(database.path());
    BenchSchool::build({50, 200, 10, {}});
    RecordsFile::close();  // the export starts from a closed file, like the admin tool
    const int threads = qEnvironmentVariableIntValue("KALVO_BENCH_THREADS");
    const int runs = std::max(1, qEnvironmentVariableIntValue("KALVO_BENCH_RUNS"));
    std::printf("school: 50 classes x 200 pupils x 10 subjects; peak before the export %.1f MB\n", peakMegabytes());
    for (int run = 0; run < runs; ++run) {
        const double cpuBefore = cpuSeconds();
        QElapsedTimer timer;
        timer.start();
        const std::vector<ReportState> classes = SchoolExport::loadSchool();
        const double loaded = timer.nsecsElapsed() / 1e9;
        const std::atomic<bool> cancel = false;
        const SchoolExport::Outcome outcome = SchoolExport::run(classes, output.path(), {}, {}, cancel, threads);
        const double total = timer.nsecsElapsed() / 1e9;
        std::printf("run %d: %lld files, load_s %.2f, write_s %.2f, total_s %.2f, cpu_s %.2f, peak_MB %.1f%s\n",
                    run + 1, qlonglong(outcome.written.size()), loaded, total - loaded, total, cpuSeconds() - cpuBefore,
                    peakMegabytes(),
                    outcome.error.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + outcome.error + ")"));
    }
    RecordsFile::close();
    return 0;
}
