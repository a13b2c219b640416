// Every document of a whole school at once, as "Save All Classes…" and
// `kalvo-admin export --all` write them: classes of 200 pupils, 10 subjects, every
// pupil with marks, two files per class. KALVO_BENCH_CLASSES sets the classes (50:
// 10,000 pupils; 250: 50,000), KALVO_BENCH_HISTORY the closed exams behind the
// current one (BenchSchool::addHistory; 0 by default).
//
// Each run exports the school twice in the same process, on one thread and then on
// every worker the process is allowed (the anchor and the subject side by side, so a
// busy machine weighs on both alike); the medians over KALVO_BENCH_RUNS runs give
// cpu_ratio (CPU time of all workers over one thread's: the cost of running side by
// side, target 1.3 or less) and speedup (one thread's wall time over all workers',
// target at least 0.8 times the workers). Run it under `taskset -c 0-3` to allow four
// CPUs. "peak_MB" is the process's maximum resident set (getrusage), reached by
// the time the first run ends; target 150 MB or less at 50,000 pupils with history.
// Reading the records ("load_s") is timed apart from building and writing.
#include "bench_school.h"

#include "platform/parallel_jobs.h"
#include "reports/school_export.h"
#include "store/records_file.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Timing {
    double load = 0;
    double wall = 0;
    double cpu = 0;
};

Timing exportOnce(const QString& output, int threads)
{
    const double cpuBefore = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    const std::vector<ReportState> classes = SchoolExport::loadSchool();
    const double loaded = timer.nsecsElapsed() / 1e9;
    const std::atomic<bool> cancel = false;
    const SchoolExport::Outcome outcome = SchoolExport::run(classes, output, {}, {}, cancel, threads);
    if (!outcome.error.isEmpty())
        std::printf("export failed: %s\n", qPrintable(outcome.error));
    return {loaded, timer.nsecsElapsed() / 1e9, cpuSeconds() - cpuBefore};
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
    const int classCount = std::max(
        1, qEnvironmentVariableIsSet("KALVO_BENCH_CLASSES") ? qEnvironmentVariableIntValue("KALVO_BENCH_CLASSES") : 50);
    const int history = std::max(0, qEnvironmentVariableIntValue("KALVO_BENCH_HISTORY"));
    const std::vector<qint64> classIds = BenchSchool::build({classCount, 200, 10, {}});
    if (history > 0)
        BenchSchool::addHistory(classIds, 10, history);
    RecordsFile::close();  // the export starts from a closed file, like the admin tool
    const int runs = std::max(1, qEnvironmentVariableIntValue("KALVO_BENCH_RUNS"));
    const int workers = ParallelJobs::workersAllowed();
    std::printf("school: %d classes x 200 pupils x 10 subjects, %d closed exams; %d workers allowed; peak before "
                "the export %.1f MB\n",
                classCount, history, workers, peakMegabytes());
    std::vector<double> oneWall, allWall, oneCpu, allCpu;
    for (int run = 0; run < runs; ++run) {
        const Timing all = exportOnce(output.path(), 0);
        const double peak = peakMegabytes();
        const Timing one = exportOnce(output.path(), 1);
        std::printf("run %d: all workers load_s %.2f total_s %.2f cpu_s %.2f (peak_MB %.1f); one thread load_s %.2f "
                    "total_s %.2f cpu_s %.2f\n",
                    run + 1, all.load, all.wall, all.cpu, peak, one.load, one.wall, one.cpu);
        oneWall.push_back(one.wall);
        allWall.push_back(all.wall);
        oneCpu.push_back(one.cpu);
        allCpu.push_back(all.cpu);
    }
    const double speedup = median(oneWall) / median(allWall);
    std::printf("median: one thread %.2f s (cpu %.2f s), %d workers %.2f s (cpu %.2f s); cpu_ratio %.2f, speedup "
                "%.2f = %.2f x workers; peak_MB %.1f\n",
                median(oneWall), median(oneCpu), workers, median(allWall), median(allCpu),
                median(allCpu) / median(oneCpu), speedup, speedup / workers, peakMegabytes());
    RecordsFile::close();
    return 0;
}
