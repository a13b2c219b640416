// Typing a whole class's remarks in the Remarks view of the marks grid and saving
// them, on a 10,000-pupil school (50 classes of 200, 10 subjects each, every pupil
// with marks, so every cell starts on its grade's default): 200 remarks typed one by
// one through the view's model (each checked, compared with its default and counted
// as a change, as typing into a cell does), then "Save Remarks" (one transaction for
// the 200 pupils, and the class's remarks read again). Run by hand from a Release
// build; prints medians. Offscreen; the database lives on the build's own disk, so
// the commit pays for a real fsync.

#include "bench_school.h"

#include "app/application_setup.h"
#include "screens/marks/class_sheet_model.h"
#include "screens/marks/marks_grid.h"
#include "screens/marks/marks_grid_view.h"
#include "screens/marks/sheet_grid.h"
#include "store/records_file.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kClasses = 50;
constexpr int kPupilsPerClass = 200;
constexpr int kSubjects = 10;

qint64 g_classId = 0;

void showGrid(SheetGrid& grid)
{
    grid.resize(1220, 600);
    grid.show();
    grid.loadClass(g_classId);
    grid.repaint();
    QApplication::processEvents();
}

// 200 remarks typed and "Save Remarks"; each round types other texts, so every row
// changes and the save writes all 200.
void BM_TypeAndSave200Remarks(benchmark::State& state)
{
    SheetGrid grid(MarksGrid::remarksKind());
    showGrid(grid);
    int round = 0;
    for (auto _ : state) {
        ++round;
        ClassSheetModel* model = grid.model();
        for (int row = 0; row < model->rowCount(); ++row) {
            model->setData(model->index(row, 0),
                           QStringLiteral("Works steadily and helps others; round %1, pupil %2.").arg(round).arg(row));
        }
        const int changed = model->sheet().changedRowCount();
        if (!grid.saveAll() || grid.hasUnsavedChanges())
            state.SkipWithError("Save Remarks failed");
        state.counters["rows"] = changed;
    }
}
BENCHMARK(BM_TypeAndSave200Remarks)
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
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/remarks_bench_XXXXXX"));
    RecordsFile::setDatabasesDirectory(dir.path());
    g_classId = BenchSchool::build({kClasses, kPupilsPerClass, kSubjects, {}}).at(kClasses / 2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RecordsFile::close();
    return 0;
}
