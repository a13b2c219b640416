// Backup file, restore check and restore on a database the size of a large school:
// 1000 pupils with 7 marks each. Run by hand; prints medians.
#include "backup/backup_run.h"
#include "backup/backup_service.h"
#include "bench_school.h"
#include "results/grading.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class LargeSchool {
public:
    LargeSchool()
    {
        RecordsFile::setDatabasesDirectory(m_dir.path());
        SqliteConnection& db = RecordsFile::connection();
        Transaction transaction(db);
        const auto subjects = StructureStore::subjects(StructureStore::classes().front().id.value());
        for (int no = 1; no <= 1000; ++no) {
            StudentRecord pupil;
            pupil.no = no;
            pupil.name = QStringLiteral("Pupil %1").arg(no);
            pupil.class_name = QStringLiteral("Standard VII");
            const qint64 id = PupilStore::insert(pupil);
            std::vector<StudentMark> marks;
            for (const SchoolSubject& subject : subjects) {
                StudentMark mark;
                mark.student_id = id;
                mark.subject_id = subject.id.value();
                mark.marks = (no * 7 + int(subject.id.value())) % 51;
                mark.grade = Grading::gradeFor(mark.marks);  // as every save stores it
                marks.push_back(mark);
            }
            MarksStore::replace(id, marks);
        }
        transaction.commit();
        m_backup = BackupService::createBackupFile();
    }
    ~LargeSchool() { RecordsFile::close(); }
    QString backup() const { return m_backup; }

private:
    QTemporaryDir m_dir;
    QString m_backup;
};

LargeSchool& school()
{
    static LargeSchool instance;
    return instance;
}

void BM_CreateBackupFile(benchmark::State& state)
{
    school();
    for (auto _ : state)
        benchmark::DoNotOptimize(BackupService::createBackupFile());
    state.counters["bytes"] = double(QFile(school().backup()).size());
}
BENCHMARK(BM_CreateBackupFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CheckRestoreFile(benchmark::State& state)
{
    const QString backup = school().backup();
    for (auto _ : state)
        benchmark::DoNotOptimize(BackupService::isKalvoDatabase(backup));
}
BENCHMARK(BM_CheckRestoreFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RestoreFromBackup(benchmark::State& state)
{
    const QString backup = school().backup();
    for (auto _ : state) {
        QString failure;
        if (!BackupService::restoreFromBackup(backup, &failure)) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
}
BENCHMARK(BM_RestoreFromBackup)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// "Back Up Now" without e-mail, whole: the copy through the open connection, the
// restore check of the copy, its rename and the pruning of the backups folder.
void BM_BackUpNowLocal(benchmark::State& state)
{
    school();
    BackupRun::Request request;
    for (auto _ : state) {
        const BackupRun::Outcome outcome = BackupRun::run(request);
        if (!outcome.ok()) {
            state.SkipWithError(qPrintable(outcome.failure));
            break;
        }
    }
}
BENCHMARK(BM_BackUpNowLocal)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same on the 10,000-pupil school with five years of closed exams (15 per class,
// 1.5 million frozen marks): the copy is what the window's thread waits for, the check
// runs on a worker while the window stays usable.
class HistorySchool {
public:
    HistorySchool()
    {
        RecordsFile::close();
        RecordsFile::setDatabasesDirectory(m_dir.path());
        const std::vector<qint64> classIds = BenchSchool::build({50, 200, 10, {}});
        BenchSchool::addHistory(classIds, 10, 15);
        m_backup = BackupService::createBackupFile();
    }
    QString backup() const { return m_backup; }

private:
    QTemporaryDir m_dir;
    QString m_backup;
};

HistorySchool& historySchool()
{
    static HistorySchool instance;
    return instance;
}

void BM_HistorySchoolCopy(benchmark::State& state)
{
    historySchool();
    for (auto _ : state)
        benchmark::DoNotOptimize(BackupService::createBackupFile());
    state.counters["bytes"] = double(QFile(historySchool().backup()).size());
}
BENCHMARK(BM_HistorySchoolCopy)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->ReportAggregatesOnly(true);

void BM_HistorySchoolCheck(benchmark::State& state)
{
    const QString backup = historySchool().backup();
    for (auto _ : state)
        benchmark::DoNotOptimize(BackupService::isKalvoDatabase(backup));
}
BENCHMARK(BM_HistorySchoolCheck)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
