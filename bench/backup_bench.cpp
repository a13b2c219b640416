// Backup file, restore check and restore on a database the size of a large school:
// 1000 pupils with 7 marks each. Run by hand; prints medians.
#include "backup/backup_service.h"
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

}  // namespace

BENCHMARK_MAIN();
