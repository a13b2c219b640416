// The two documents of a large class: 200 pupils, 10 subjects, every pupil with
// marks. Targets: report cards in 1 s or less with a peak of 150 MB or less, the
// class summary in 0.5 s or less. Peak memory is the process's maximum resident set
// (getrusage), printed as the "peak_MB" counter.
#include "bench_school.h"

#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "store/records_file.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

ReportState g_state;

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// One class of 200 pupils with ten subjects of ordinary names, every pupil with marks.
void buildLargeClass()
{
    BenchSchool::build({1, 200, 10,
                        {"Mathematics", "English", "Kiswahili", "Science", "Social Studies", "Civics",
                         "Vocational Skills", "French", "Religion", "Arts"}});
}

void reportCards(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray bytes = ReportDocuments::generateReportCardsPdf(g_state, ReportDocuments::cardsPageLayout());
        benchmark::DoNotOptimize(bytes.data());
        state.counters["pdf_kB"] = bytes.size() / 1024.0;
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void classSummary(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray bytes =
            ReportDocuments::generateClassSummaryPdf(g_state, ReportDocuments::summaryPageLayout());
        benchmark::DoNotOptimize(bytes.data());
        state.counters["pdf_kB"] = bytes.size() / 1024.0;
    }
    state.counters["peak_MB"] = peakMegabytes();
}

BENCHMARK(reportCards)->Unit(benchmark::kMillisecond)->MinTime(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(classSummary)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    RecordsFile::setDatabasesDirectory(folder.path());
    buildLargeClass();
    g_state.load();
    std::printf("class: %zu pupils, %zu subjects, %zu mark rows; peak before the documents %.1f MB\n",
                g_state.pupils.size(), g_state.subjects.size(), g_state.marks.size(), peakMegabytes());
    // KALVO_BENCH_PDFS=folder keeps one copy of each document to look at.
    if (const QString keep = qEnvironmentVariable("KALVO_BENCH_PDFS"); !keep.isEmpty()) {
        ReportDocuments::writeFile(keep + QStringLiteral("/bench_summary.pdf"),
                                   ReportDocuments::generateClassSummaryPdf(g_state, ReportDocuments::summaryPageLayout()));
        ReportDocuments::writeFile(keep + QStringLiteral("/bench_cards.pdf"),
                                   ReportDocuments::generateReportCardsPdf(g_state, ReportDocuments::cardsPageLayout()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RecordsFile::close();
    return 0;
}
