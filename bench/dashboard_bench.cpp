// What a user waits for on the dashboard and the settings tabs, on a database the
// size of a large school: 1000 pupils spread over the grades. Run by hand; prints
// medians. The screens are built offscreen, so no display is needed.
#include "analysis/dashboard_figures.h"
#include "app/application_setup.h"
#include "school/subject_order.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/setup/settings_screen.h"
#include "screens/setup/subjects_tab.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The destructor body runs before m_dir is destroyed, so the records file is closed before its
// temporary folder is deleted.
class LargeSchool {
public:
    LargeSchool()
    {
        RecordsFile::setDatabasesDirectory(m_dir.path());
        // One transaction spans all 1000 inserts, so they aren't each committed separately.
        Transaction transaction(RecordsFile::connection());
        const char* grades[] = {"A", "B", "C", "D", "E", "INC.", ""};
        for (int no = 1; no <= 1000; ++no) {
            StudentRecord pupil;
            pupil.no = no;
            pupil.name = QStringLiteral("Pupil %1").arg(no);
            pupil.class_name = QStringLiteral("Standard VII");
            // The remainder picks one of the seven grades: pupil 5 gets "INC." with total 175,
            // pupil 6 the empty grade with total 0.
            pupil.overall_grade = QLatin1String(grades[no % 7]);
            pupil.total = pupil.overall_grade.isEmpty() ? 0 : 35.0 * (no % 7);
            PupilStore::insert(pupil);
        }
        transaction.commit();
    }
    ~LargeSchool() { RecordsFile::close(); }

private:
    QTemporaryDir m_dir;
};

LargeSchool& school()
{
    // Built on the first call and then shared, so the benchmarks work on the same database and
    // must run after main has set up the application.
    static LargeSchool instance;
    return instance;
}

void BM_DashboardFigures(benchmark::State& state)
{
    // Called before the loop so that filling the database stays out of the timing.
    school();
    DashboardFigures figures;
    for (auto _ : state) {
        figures.refresh();
        benchmark::DoNotOptimize(figures.registered);
    }
}
BENCHMARK(BM_DashboardFigures)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpenDashboard(benchmark::State& state)
{
    school();
    for (auto _ : state) {
        // Made anew in each pass, so construction and destruction are both timed.
        DashboardScreen screen;
        benchmark::DoNotOptimize(screen.figures().registered);
    }
}
BENCHMARK(BM_OpenDashboard)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpenSettingsOnEachTab(benchmark::State& state)
{
    school();
    for (auto _ : state) {
        SettingsScreen screen;
        // One timed pass covers opening the screen and four switches, to tabs 1 to 4, not a single
        // tab.
        for (int tab = 1; tab < 5; ++tab)
            screen.setCurrentTab(tab);
    }
}
BENCHMARK(BM_OpenSettingsOnEachTab)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReorderSevenSubjects(benchmark::State& state)
{
    school();
    // Needs at least one stored class; the constructor above inserts only pupils.
    const qint64 classId = *StructureStore::classes().front().id;
    std::vector<SchoolSubject> subjects = StructureStore::subjects(classId);
    // Each pass reorders the list the last one returned; with seven subjects, the indexes passed
    // are 0 and 6.
    for (auto _ : state)
        subjects = SubjectOrder::store(SubjectOrder::moved(subjects, 0, int(subjects.size()) - 1));
}
BENCHMARK(BM_ReorderSevenSubjects)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads this when the QApplication is constructed, so it must be set first; a platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplicationSetup::configure(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
