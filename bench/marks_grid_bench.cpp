// What a teacher waits for in the marks grid, on a 10,000-pupil school (50 classes of
// 200, 10 subjects each): opening the grid of one class (its subjects, pupils and
// marks read, the model filled and the table shown and painted), pasting a whole
// class's marks, and "Save All" of all 200 changed rows (checked, saved, the class
// ranked once, one transaction, and the grid read again). Run by hand from a
// Release build; prints medians. Offscreen, so no display is needed; the database
// lives on the build's own disk, so the commit pays for a real fsync.

#include "bench_school.h"

#include "app/application_setup.h"
#include "screens/marks/class_sheet_model.h"
#include "screens/marks/marks_grid.h"
#include "screens/marks/marks_grid_view.h"
#include "store/records_file.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kClasses = 50;
constexpr int kPupilsPerClass = 200;
constexpr int kSubjects = 10;

// The school of 50 classes of 200; returns the id of the class the grid opens, one in
// the middle of the school.
qint64 buildSchool() { return BenchSchool::build({kClasses, kPupilsPerClass, kSubjects, {}}).at(kClasses / 2); }

qint64 g_classId = 0;

// A block of 200 rows of 10 marks, as a spreadsheet copies it.
QString wholeClassBlock(QRandomGenerator& random)
{
    QString block;
    for (int p = 0; p < kPupilsPerClass; ++p) {
        for (int s = 0; s < kSubjects; ++s) {
            block += QString::number(double(random.bounded(101)) / 2.0);
            block += s + 1 < kSubjects ? QLatin1Char('\t') : QLatin1Char('\n');
        }
    }
    return block;
}

void showGrid(MarksGrid& grid)
{
    grid.resize(1220, 600);
    grid.show();
    grid.loadClass(g_classId);
    grid.repaint();  // painted now, not at the next turn of the event loop
    QApplication::processEvents();
}

void BM_OpenGrid(benchmark::State& state)
{
    for (auto _ : state) {
        MarksGrid grid;
        showGrid(grid);
        benchmark::DoNotOptimize(grid.model()->rowCount());
    }
}
BENCHMARK(BM_OpenGrid)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_PasteWholeClass(benchmark::State& state)
{
    QRandomGenerator random(3);
    MarksGrid grid;
    showGrid(grid);
    for (auto _ : state) {
        state.PauseTiming();
        const QString block = wholeClassBlock(random);
        grid.view()->setCurrentIndex(grid.view()->model()->index(0, 0));
        state.ResumeTiming();
        grid.pasteText(block);
    }
}
BENCHMARK(BM_PasteWholeClass)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_SaveAllWholeClass(benchmark::State& state)
{
    QRandomGenerator random(4);
    MarksGrid grid;
    showGrid(grid);
    for (auto _ : state) {
        state.PauseTiming();
        grid.view()->setCurrentIndex(grid.view()->model()->index(0, 0));
        grid.pasteText(wholeClassBlock(random));
        const int changed = grid.model()->sheet().changedRowCount();
        state.ResumeTiming();
        if (!grid.saveAll() || grid.hasUnsavedChanges())
            state.SkipWithError("Save All failed");
        state.counters["rows"] = changed;
    }
}
BENCHMARK(BM_SaveAllWholeClass)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplicationSetup::configure(app);
    // On the build's disk, not a memory file system, so commits cost what they cost.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/marks_grid_bench_XXXXXX"));
    RecordsFile::setDatabasesDirectory(dir.path());
    g_classId = buildSchool();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RecordsFile::close();
    return 0;
}
