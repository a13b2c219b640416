// Speed of the pupil and marks paths on a 10,000-pupil school: one pupil's complete
// save (marks, totals, re-rank of a class of 200 with 10 subjects) as one
// transaction; a whole class saved at once; for comparison, the row-by-row ranking
// of earlier versions as separately auto-committed statements; loading
// the whole pupil list into the list model; and one search keystroke's filtering.
// Prints medians of repeated runs. Run from a Release build; the database lives in a
// temporary folder on the build's own disk, so commits pay for a real fsync.

#include "bench_school.h"
#include "marks/marks_service.h"
#include "platform/time_text.h"
#include "pupils/student_directory.h"
#include "screens/shared/pupil_filter_model.h"
#include "screens/shared/pupil_list_model.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/structure_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kClasses = 50;
constexpr int kPupilsPerClass = 200;
constexpr int kSubjects = 10;

struct School {
    StudentRecord pupil;                  // the pupil whose marks are saved
    std::vector<SchoolSubject> subjects;  // its class's subjects
};

// The school of 50 classes of 200; the pupil saved is the first of the first class.
School buildSchool()
{
    const std::vector<qint64> classIds = BenchSchool::build({kClasses, kPupilsPerClass, kSubjects, {}});
    School school;
    school.subjects = StructureStore::subjects(classIds.front());
    school.pupil = PupilStore::all().front();
    return school;
}

School* g_school = nullptr;

QStringList randomMarks(QRandomGenerator& random)
{
    QStringList texts;
    for (int s = 0; s < kSubjects; ++s)
        texts << QString::number(double(random.bounded(101)) / 2.0);
    return texts;
}

void BM_SaveOnePupil(benchmark::State& state)
{
    QRandomGenerator random(1);
    for (auto _ : state)
        MarksService::saveStudentMarks(g_school->pupil, g_school->subjects, randomMarks(random));
}

// One "Save All" of the marks grid or one CSV import: all 200 pupils of the class
// saved and the class ranked once, in one transaction.
void BM_SaveWholeClass(benchmark::State& state)
{
    QRandomGenerator random(2);
    const qint64 classId = g_school->subjects.front().class_id;
    std::vector<PupilMarks> rows;
    for (const StudentRecord& pupil : PupilStore::all()) {
        if (pupil.class_name == g_school->pupil.class_name)
            rows.push_back({*pupil.id, {}});
    }
    for (auto _ : state) {
        for (PupilMarks& row : rows)
            row.fieldTexts = randomMarks(random);
        MarksService::saveClassMarks(classId, rows);
    }
    state.counters["pupils"] = double(rows.size());
}

// The same statements without the enclosing transaction: the mark rows replaced in
// their own transaction, then the totals, then every ranking update, each committed
// on its own.
void rankAutocommitted(SqliteConnection& db, const QString& select, const QVariantList& params, const QString& update)
{
    const auto rows = db.query(select, params);
    qint64 position = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const double value = rows[i].value(QStringLiteral("v")).toDouble();
        if (i == 0 || value != rows[i - 1].value(QStringLiteral("v")).toDouble())
            position = qint64(i) + 1;
        db.execute(update, {position, rows[i].value(QStringLiteral("id"))});
    }
}

void BM_SaveOnePupilAutocommitted(benchmark::State& state)
{
    QRandomGenerator random(1);
    SqliteConnection& db = RecordsFile::connection();
    const StudentRecord& pupil = g_school->pupil;
    for (auto _ : state) {
        const QStringList texts = randomMarks(random);
        const MarksSummary summary = MarksSummary::fromFields(texts);
        MarksStore::replace(*pupil.id, MarksService::buildMarks(*pupil.id, g_school->subjects, texts));
        db.execute(QStringLiteral(
                       "UPDATE students SET total = ?, average = ?, overall_grade = ?, updated_at = ? WHERE id = ?"),
                   {summary.total, summary.average, summary.grade, TimeText::isoNow(), *pupil.id});
        const qint64 classId = g_school->subjects.front().class_id;
        const QString className =
            db.scalar(QStringLiteral("SELECT name FROM classes WHERE id = ?"), {classId}).toString();
        for (const SchoolSubject& subject : g_school->subjects)
            rankAutocommitted(db,
                              QStringLiteral("SELECT sm.id AS id, sm.marks AS v FROM student_marks sm JOIN students st"
                                             " ON st.id = sm.student_id WHERE sm.subject_id = ? AND st.class_name = ?"
                                             " ORDER BY sm.marks DESC"),
                              {*subject.id, className},
                              QStringLiteral("UPDATE student_marks SET position = ? WHERE id = ?"));
        rankAutocommitted(
            db, QStringLiteral("SELECT id, total AS v FROM students WHERE class_name = ? ORDER BY total DESC"),
            {className}, QStringLiteral("UPDATE students SET overall_position = ? WHERE id = ?"));
    }
}

void BM_LoadPupilList(benchmark::State& state)
{
    PupilListModel model([](const StudentRecord& s) { return s.class_name; });
    for (auto _ : state) {
        model.setStudents(StudentDirectory::loadAll());
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["pupils"] = model.rowCount();
}

// For comparison: the store's general getAll (every column, one map per row).
void BM_LoadViaGetAll(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PupilStore::all().size());
}
void BM_SearchKeystroke(benchmark::State& state)
{
    PupilListModel model([](const StudentRecord& s) { return s.class_name; });
    model.setStudents(StudentDirectory::loadAll());
    PupilFilterModel filtered(&model);
    // Typing "mus", deleting back, and typing again: each step is one keystroke over
    // all 10,000 pupils (no class chosen, the widest list).
    const QStringList steps{"m", "mu", "mus", "mu", "m", ""};
    int step = 0;
    for (auto _ : state) {
        filtered.setSearch(steps[step++ % steps.size()]);
        benchmark::DoNotOptimize(filtered.rowCount());
    }
}

}  // namespace

BENCHMARK(BM_SaveOnePupil)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveWholeClass)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveOnePupilAutocommitted)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadPupilList)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadViaGetAll)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchKeystroke)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // On the build's disk, not a memory file system, so commits cost what they cost.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/marks_bench_XXXXXX"));
    RecordsFile::setDatabasesDirectory(dir.path());
    School school = buildSchool();

    g_school = &school;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RecordsFile::close();
    return 0;
}
