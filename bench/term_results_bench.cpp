// A class's term-result cards beside the same class's exam cards, and the whole
// school's term results, on the 10,000-pupil school (50 classes of 200, 10 subjects)
// with 15 closed exams per class: the classes start at END OF TERM EXAMINATION, term
// 1 of 2025, and close 15 times in the school's sequence, so each is at the END OF
// TERM EXAMINATION of term 3 of 2026 (marked), with that term's OPENER and MID-TERM
// closed before it and 2026's two earlier terms of three exams each.
//
// Targets: the term-result cards at most 1.2 times the exam cards of the same class in
// the same run, the read and the document together as the Report section makes them
// (the document alone is measured beside it); the whole school's term results
// (TermReport::ofSchool, every class's term 3 read and worked out) 1 s or less.
#include "bench_school.h"

#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "reports/term_report.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

std::optional<qint64> g_classId;
const QString kYear = QStringLiteral("2026");
constexpr qint64 kTerm = 3;

void examCards(benchmark::State& state)
{
    ReportState report;
    report.load(g_classId);
    for (auto _ : state) {
        const QByteArray bytes = ReportDocuments::generateReportCardsPdf(report, ReportDocuments::cardsPageLayout());
        benchmark::DoNotOptimize(bytes.data());
    }
}

void termCards(benchmark::State& state)
{
    const ReportState report = *TermReport::ofTerm(*g_classId, kYear, kTerm);
    for (auto _ : state) {
        const QByteArray bytes = ReportDocuments::generateReportCardsPdf(report, ReportDocuments::cardsPageLayout());
        benchmark::DoNotOptimize(bytes.data());
    }
}

// The cards as the Report section makes them: the read and the document together.
void readAndExamCards(benchmark::State& state)
{
    for (auto _ : state) {
        ReportState report;
        report.load(g_classId);
        const QByteArray bytes = ReportDocuments::generateReportCardsPdf(report, ReportDocuments::cardsPageLayout());
        benchmark::DoNotOptimize(bytes.data());
    }
}

void readAndTermCards(benchmark::State& state)
{
    for (auto _ : state) {
        const std::optional<ReportState> report = TermReport::ofTerm(*g_classId, kYear, kTerm);
        const QByteArray bytes = ReportDocuments::generateReportCardsPdf(*report, ReportDocuments::cardsPageLayout());
        benchmark::DoNotOptimize(bytes.data());
    }
}

// Reading alone: one class's term result, and the whole school's.
void readTerm(benchmark::State& state)
{
    for (auto _ : state) {
        const std::optional<ReportState> report = TermReport::ofTerm(*g_classId, kYear, kTerm);
        benchmark::DoNotOptimize(report->marks.size());
    }
}

void schoolTermResults(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<ReportState> school = TermReport::ofSchool(kYear, kTerm);
        benchmark::DoNotOptimize(school.size());
    }
}

void schoolYearResults(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<ReportState> school = TermReport::ofSchool(kYear, std::nullopt);
        benchmark::DoNotOptimize(school.size());
    }
}

BENCHMARK(examCards)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(termCards)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(readAndExamCards)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(readAndTermCards)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(readTerm)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(schoolTermResults)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(schoolYearResults)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    RecordsFile::setDatabasesDirectory(folder.path());
    const std::vector<qint64> classIds = BenchSchool::build({50, 200, 10, {}});
    RecordsFile::connection().exec(
        QStringLiteral("UPDATE classes SET exam_title = 'END OF TERM EXAMINATION', exam_year = '2025', exam_term = 1"));
    BenchSchool::addHistory(classIds, 10, 15);
    g_classId = classIds.front();
    const std::optional<ReportState> term = TermReport::ofTerm(*g_classId, kYear, kTerm);
    ReportState exam;
    exam.load(g_classId);
    std::printf("exam: %s, %zu pupils; term: %s, %zu exams, %zu pupils with a result\n", qPrintable(exam.examHeader()),
                exam.reportedPupils().size(), term ? qPrintable(term->examHeader()) : "none",
                term ? term->combined->columns.size() : 0, term ? term->reportedPupils().size() : 0);
    if (!term)
        return 1;
    // KALVO_BENCH_PDFS=folder keeps a copy of both documents to look at.
    if (const QString keep = qEnvironmentVariable("KALVO_BENCH_PDFS"); !keep.isEmpty()) {
        ReportDocuments::writeFile(keep + QStringLiteral("/bench_exam_cards.pdf"),
                                   ReportDocuments::generateReportCardsPdf(exam, ReportDocuments::cardsPageLayout()));
        ReportDocuments::writeFile(keep + QStringLiteral("/bench_term_cards.pdf"),
                                   ReportDocuments::generateReportCardsPdf(*term, ReportDocuments::cardsPageLayout()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RecordsFile::close();
    return 0;
}
