// The two documents of a large class: 200 pupils, 10 subjects, every pupil with
// marks. Targets: report cards in 1 s or less with a peak of 150 MB or less, the
// class summary in 0.5 s or less. Peak memory is the process's maximum resident set
// (getrusage), printed as the "peak_MB" counter.
//
// The same class is then given 15 closed exams of history (BenchSchool::addHistory:
// closed and marked again 15 times), so every card carries the previous
// marks, the changes and the trend chart: the "WithHistory" runs, and the reading of
// the class's report state with and without its progress (ReportState::load).
#include "bench_school.h"

#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "store/records_file.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>
#include <sys/resource.h>

namespace {

ReportState g_state;    // the class before it had closed exams
ReportState g_history;  // the class with 15 closed exams before its current one
std::optional<qint64> g_classId;

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// One class of 200 pupils with ten subjects of ordinary names, every pupil with marks.
std::vector<qint64> buildLargeClass()
{
    return BenchSchool::build({1,
                               200,
                               10,
                               {"Mathematics", "English", "Kiswahili", "Science", "Social Studies", "Civics",
                                "Vocational Skills", "French", "Religion", "Arts"}});
}

void cards(benchmark::State& state, const ReportState& report)
{
    for (auto _ : state) {
        const QByteArray bytes = ReportDocuments::generateReportCardsPdf(report, ReportDocuments::cardsPageLayout());
        benchmark::DoNotOptimize(bytes.data());
        state.counters["pdf_kB"] = bytes.size() / 1024.0;
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void summary(benchmark::State& state, const ReportState& report)
{
    for (auto _ : state) {
        const QByteArray bytes = ReportDocuments::generateClassSummaryPdf(report, ReportDocuments::summaryPageLayout());
        benchmark::DoNotOptimize(bytes.data());
        state.counters["pdf_kB"] = bytes.size() / 1024.0;
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void reportCards(benchmark::State& state) { cards(state, g_state); }
void classSummary(benchmark::State& state) { summary(state, g_state); }
void reportCardsWithHistory(benchmark::State& state) { cards(state, g_history); }
void classSummaryWithHistory(benchmark::State& state) { summary(state, g_history); }

// Reading the class as the Report section does, progress included (15 closed exams).
void loadWithHistory(benchmark::State& state)
{
    for (auto _ : state) {
        ReportState report;
        report.load(g_classId);
        benchmark::DoNotOptimize(report.progress.size());
    }
}

// The cards as the Report section makes them: the read and the document together.
void readAndCardsWithHistory(benchmark::State& state)
{
    for (auto _ : state) {
        ReportState report;
        report.load(g_classId);
        const QByteArray bytes = ReportDocuments::generateReportCardsPdf(report, ReportDocuments::cardsPageLayout());
        benchmark::DoNotOptimize(bytes.data());
    }
}

BENCHMARK(reportCards)->Unit(benchmark::kMillisecond)->MinTime(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(classSummary)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(reportCardsWithHistory)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(classSummaryWithHistory)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(loadWithHistory)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(readAndCardsWithHistory)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    RecordsFile::setDatabasesDirectory(folder.path());
    const std::vector<qint64> classIds = buildLargeClass();
    g_state.load();
    g_classId = g_state.selectedClassId;
    BenchSchool::addHistory(classIds, 10, 15);
    g_history.load(g_classId);
    std::printf("class: %zu pupils, %zu subjects, %zu mark rows; %zu pupils with progress after 15 closed exams;"
                " peak before the documents %.1f MB\n",
                g_state.pupils.size(), g_state.subjects.size(), g_state.marks.size(), g_history.progress.size(),
                peakMegabytes());
    // KALVO_BENCH_PDFS=folder keeps one copy of each document to look at.
    if (const QString keep = qEnvironmentVariable("KALVO_BENCH_PDFS"); !keep.isEmpty()) {
        ReportDocuments::writeFile(
            keep + QStringLiteral("/bench_summary.pdf"),
            ReportDocuments::generateClassSummaryPdf(g_state, ReportDocuments::summaryPageLayout()));
        ReportDocuments::writeFile(
            keep + QStringLiteral("/bench_cards.pdf"),
            ReportDocuments::generateReportCardsPdf(g_state, ReportDocuments::cardsPageLayout()));
        ReportDocuments::writeFile(
            keep + QStringLiteral("/bench_cards_history.pdf"),
            ReportDocuments::generateReportCardsPdf(g_history, ReportDocuments::cardsPageLayout()));
        ReportDocuments::writeFile(
            keep + QStringLiteral("/bench_summary_history.pdf"),
            ReportDocuments::generateClassSummaryPdf(g_history, ReportDocuments::summaryPageLayout()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RecordsFile::close();
    return 0;
}
