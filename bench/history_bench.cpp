// A pupil's history and a class's progress in a school with five years of closed
// exams: 50 classes of 200 pupils with 10 subjects, 15 closed exams per class (1.5
// million frozen marks, BenchSchool::addHistory: every class closed and marked again
// 15 times). Target: the History view shown in
// 50 ms or less. Also measured: reading one pupil's exams alone, and a class's report
// state with every pupil's progress (what the report cards are made from).
#include "bench_school.h"

#include "exams/exam_progress.h"
#include "reports/report_state.h"
#include "screens/shared/pupil_history_dialog.h"
#include "store/records_file.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

std::vector<qint64> g_classes;
qint64 g_pupil = 0;  // a pupil in the middle of the school

void pupilHistory(benchmark::State& state)
{
    for (auto _ : state) {
        const ExamProgress::PupilHistory history = ExamProgress::history(g_pupil);
        benchmark::DoNotOptimize(history.exams.size());
    }
}

// Read, laid out and painted, as the user sees it open.
void historyView(benchmark::State& state)
{
    for (auto _ : state) {
        PupilHistoryDialog dialog(g_pupil);
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.table()->rowCount());
    }
}

void classProgress(benchmark::State& state)
{
    for (auto _ : state) {
        ReportState report;
        report.load(g_classes[g_classes.size() / 2]);
        benchmark::DoNotOptimize(report.progress.size());
    }
}

BENCHMARK(pupilHistory)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(historyView)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(classProgress)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    RecordsFile::setDatabasesDirectory(folder.path());
    g_classes = BenchSchool::build({});
    QElapsedTimer timer;
    timer.start();
    BenchSchool::addHistory(g_classes, 10, 15);
    const std::vector<Row> middle =
        RecordsFile::connection().query(QStringLiteral("SELECT id FROM students ORDER BY no LIMIT 1 OFFSET 5000"));
    g_pupil = middle.front().value(QStringLiteral("id")).toLongLong();
    std::printf("15 closed exams for 50 classes written in %.1f s\n", timer.elapsed() / 1000.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RecordsFile::close();
    return 0;
}
