// The exam analysis in a school with five years of closed exams: 50 classes of 200
// pupils with 10 subjects, 15 closed exams per class (BenchSchool::addHistory).
// Targets: the figures of one 200-pupil class in 50 ms or less, of the whole school in
// 1 s or less, the Analysis section shown for a class in 200 ms or less, and the whole
// school's analysis PDF in 3 s or less (figures read and the document built).
#include "bench_school.h"

#include "reports/exam_analysis_reader.h"
#include "reports/report_documents.h"
#include "reports/school_export.h"
#include "screens/analysis/analysis_screen.h"
#include "store/records_file.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

std::vector<qint64> g_classes;

void classFigures(benchmark::State& state)
{
    for (auto _ : state) {
        const std::optional<ExamAnalysis> analysis =
            ExamAnalysisReader::currentOfClass(g_classes[g_classes.size() / 2]);
        benchmark::DoNotOptimize(analysis->whole.overall.meanTenths);
    }
}

void schoolFigures(benchmark::State& state)
{
    for (auto _ : state) {
        const ExamAnalysis analysis = ExamAnalysisReader::currentOfSchool();
        benchmark::DoNotOptimize(analysis.whole.overall.meanTenths);
    }
}

// Read, laid out and painted, as the user sees it open on the first class.
void schoolRead(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<ReportState> states = SchoolExport::loadSchool();
        benchmark::DoNotOptimize(states.size());
    }
}
BENCHMARK(schoolRead)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(3)->ReportAggregatesOnly(true);

void analysisSection(benchmark::State& state)
{
    for (auto _ : state) {
        AnalysisScreen screen;
        screen.resize(1366, 700);
        screen.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(screen.analysis().title.size());
    }
}

void schoolPdf(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray bytes = ReportDocuments::generateExamAnalysisPdf(ExamAnalysisReader::currentOfSchool());
        benchmark::DoNotOptimize(bytes.size());
    }
}

BENCHMARK(classFigures)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(schoolFigures)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(analysisSection)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(schoolPdf)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(3)->ReportAggregatesOnly(true);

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
    std::printf("15 closed exams for 50 classes written in %.1f s\n", timer.elapsed() / 1000.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RecordsFile::close();
    return 0;
}
