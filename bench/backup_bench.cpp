// Backup file, restore check and restore on a database the size of a large school:
// 1000 pupils with 7 marks each; and the same school after five years of three exams
// (15 closed exams per class: 75 exams, 15,000 frozen results, 105,000 frozen marks),
// whose every frozen row the check reads. Beside the check of that file, a plain read
// of every frozen row (each table's rows and a sum of one column of each) in the
// same run, the anchor the check's cost is compared with. Run by hand; prints medians.
#include "backup/backup_run.h"
#include "backup/backup_service.h"
#include "bench_school.h"
#include "marks/grading.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

// One school in a folder of its own; use() points the records at it.
class School {
public:
    explicit School(bool withHistory)
    {
        use();
        if (withHistory) {
            const std::vector<qint64> classIds = BenchSchool::build({5, 200, 7, {}});
            BenchSchool::addHistory(classIds, 7, 15);
        } else {
            fillCurrentExam();
        }
        m_backup = BackupService::createBackupFile();
    }
    ~School() { RecordsFile::close(); }
    QString backup() const { return m_backup; }
    void use() const
    {
        RecordsFile::close();
        RecordsFile::setDatabasesDirectory(m_dir.path());
    }

private:
    static void fillCurrentExam()
    {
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
    }

    QTemporaryDir m_dir;
    QString m_backup;
};

School& school()
{
    static School instance(false);
    instance.use();
    return instance;
}

School& schoolWithHistory()
{
    static School instance(true);
    instance.use();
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

void restoreEachTime(benchmark::State& state, const QString& backup)
{
    for (auto _ : state) {
        QString failure;
        if (!BackupService::restoreFromBackup(backup, &failure)) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
}

void BM_RestoreFromBackup(benchmark::State& state) { restoreEachTime(state, school().backup()); }
BENCHMARK(BM_RestoreFromBackup)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The anchor: every row of the frozen tables read once, as the file is read for the
// check (alone, read-only), with no rule applied.
void BM_ReadEveryFrozenRow(benchmark::State& state)
{
    const QString backup = schoolWithHistory().backup();
    const QString uri = QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(backup, "/")) +
                        QStringLiteral("?mode=ro&immutable=1");
    for (auto _ : state) {
        SqliteConnection db(uri, SqliteConnection::Mode::ReadOnly);
        benchmark::DoNotOptimize(db.query(QStringLiteral("SELECT (SELECT COUNT(*) + TOTAL(marks) FROM exam_marks),"
                                                         " (SELECT COUNT(*) + TOTAL(total) FROM exam_results),"
                                                         " (SELECT COUNT(*) + TOTAL(max_marks) FROM exam_subjects),"
                                                         " (SELECT COUNT(*) + TOTAL(class_size) FROM exams)")));
    }
    SqliteConnection db(uri, SqliteConnection::Mode::ReadOnly);
    state.counters["frozen_marks"] = db.scalar(QStringLiteral("SELECT COUNT(*) FROM exam_marks")).toDouble();
}
BENCHMARK(BM_ReadEveryFrozenRow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CheckRestoreFileWithHistory(benchmark::State& state)
{
    const QString backup = schoolWithHistory().backup();
    for (auto _ : state) {
        const BackupService::FileCheck check = BackupService::checkBackupFile(backup);
        if (!check.ok) {
            state.SkipWithError(qPrintable(check.reason));
            break;
        }
    }
    state.counters["bytes"] = double(QFile(backup).size());
}
BENCHMARK(BM_CheckRestoreFileWithHistory)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RestoreFromBackupWithHistory(benchmark::State& state) { restoreEachTime(state, schoolWithHistory().backup()); }
BENCHMARK(BM_RestoreFromBackupWithHistory)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
BENCHMARK(BM_HistorySchoolCopy)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->Iterations(1)
    ->ReportAggregatesOnly(true);

void BM_HistorySchoolCheck(benchmark::State& state)
{
    const QString backup = historySchool().backup();
    for (auto _ : state)
        benchmark::DoNotOptimize(BackupService::isKalvoDatabase(backup));
}
BENCHMARK(BM_HistorySchoolCheck)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->Iterations(1)
    ->ReportAggregatesOnly(true);

// The whole restore of that school's backup (94 MB) beside its anchor, interleaved in
// one loop so both see the same load: SQLite's own `quick_check` of the chosen file
// plus one page copy of it with the online backup, the least a restore that checks the
// file and writes it by pages can do. The time is the restore's; the counters give
// both medians and their ratio. The safety copy each restore keeps is removed between
// rounds, outside the time.
void BM_HistorySchoolRestore(benchmark::State& state)
{
    const QString backup = historySchool().backup();
    const QString uri = QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(backup, "/")) +
                        QStringLiteral("?mode=ro&immutable=1");
    const QString folder = QFileInfo(backup).absolutePath();
    std::vector<double> anchors, restores;
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from) {
        return std::chrono::duration<double>(Clock::now() - from).count();
    };
    for (auto _ : state) {
        const Clock::time_point anchorStart = Clock::now();
        {
            SqliteConnection db(uri, SqliteConnection::Mode::ReadOnly);
            if (db.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")) {
                state.SkipWithError("quick_check failed");
                break;
            }
            db.copyInto(QDir(folder).filePath(QStringLiteral("anchor_copy.db")));
        }
        anchors.push_back(seconds(anchorStart));

        const Clock::time_point restoreStart = Clock::now();
        QString failure;
        if (!BackupService::restoreFromBackup(backup, &failure)) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        restores.push_back(seconds(restoreStart));
        state.SetIterationTime(restores.back());
        QFile::remove(QDir(folder).filePath(QStringLiteral("anchor_copy.db")));
        for (const QString& name : QDir(folder).entryList({QStringLiteral("kalvo_before_restore_*")}))
            QFile::remove(QDir(folder).filePath(name));
    }
    const auto median = [](std::vector<double> values) {
        if (values.empty())
            return 0.0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    state.counters["anchor_ms"] = median(anchors) * 1000;
    state.counters["restore_ms"] = median(restores) * 1000;
    state.counters["ratio"] = median(anchors) > 0 ? median(restores) / median(anchors) : 0;
}
BENCHMARK(BM_HistorySchoolRestore)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
