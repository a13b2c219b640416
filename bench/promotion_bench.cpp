// Promotion at the year's end on the 10,000-pupil school (50 classes of 200, 10
// subjects): what the Promote Pupils tab costs to open (the plan, and the fingerprint
// that tells whether an undo is allowed, over 10,000 pupils and 100,000 marks), and a
// whole promotion and its undo (every class moved, the last one's 200 pupils leaving),
// each one transaction, and the tab while that promotion can be undone. Run by hand;
// prints medians.
#include "app/application_setup.h"
#include "bench_school.h"
#include "school/promotion_service.h"
#include "screens/year/promotion_tab.h"
#include "store/promotion_store.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class LargeSchool {
public:
    LargeSchool()
    {
        RecordsFile::setDatabasesDirectory(m_dir.path());
        BenchSchool::build(BenchSchool::Shape{});
    }
    ~LargeSchool() { RecordsFile::close(); }

private:
    QTemporaryDir m_dir;
};

LargeSchool& school()
{
    static LargeSchool instance;
    return instance;
}

// Every exam closed: the marks go, as closing takes them out of the current tables.
void closeEveryExam()
{
    school();
    RecordsFile::connection().exec(QStringLiteral("DELETE FROM student_marks"));
}

void BM_Fingerprint(benchmark::State& state)
{
    school();
    for (auto _ : state)
        benchmark::DoNotOptimize(PromotionStore::fingerprint().size());
}
BENCHMARK(BM_Fingerprint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BuildPlan(benchmark::State& state)
{
    school();
    for (auto _ : state)
        benchmark::DoNotOptimize(PromotionService::buildPlan().classes().size());
}
BENCHMARK(BM_BuildPlan)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpenPromotionTab(benchmark::State& state)
{
    school();
    for (auto _ : state) {
        PromotionTab tab;
        benchmark::DoNotOptimize(tab.plan().classes().size());
    }
}
BENCHMARK(BM_OpenPromotionTab)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The tab right after a promotion, as the school sees it while the promotion can be
// undone: the fingerprint, the moves with the classes and streams they go back to,
// and the sentence of what was done.
void BM_OpenPromotionTabWhilePromoted(benchmark::State& state)
{
    closeEveryExam();
    PromotionService::promote(PromotionService::buildPlan());
    for (auto _ : state) {
        PromotionTab tab;
        if (!tab.showsDone())
            state.SkipWithError("the tab does not show the promotion done");
        benchmark::DoNotOptimize(tab.plan().classes().size());
    }
    PromotionService::undo();
}
BENCHMARK(BM_OpenPromotionTabWhilePromoted)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PromoteAndUndo(benchmark::State& state)
{
    closeEveryExam();
    for (auto _ : state) {
        const PromotionService::Result result = PromotionService::promote(PromotionService::buildPlan());
        benchmark::DoNotOptimize(result.moved);
        PromotionService::undo();
    }
}
BENCHMARK(BM_PromoteAndUndo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplicationSetup::configure(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
