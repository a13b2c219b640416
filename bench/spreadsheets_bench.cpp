// Speed of the spreadsheet imports, each measured whole (reading the file, checking
// every row against the school, writing in one transaction): registering 2,000,
// 10,000 and 50,000 pupils from one CSV file (the counters check_ms and write_ms
// split each run into the check, which holds no lock, and the write transaction),
// and saving the marks of a class of 200 pupils with 10 subjects (with its one
// re-rank) from one CSV file. Prints medians of repeated runs. Run from a Release
// build; the database lives in a temporary folder on the build's own disk, so the
// commit pays for a real fsync.

#include "spreadsheets/csv_file.h"
#include "spreadsheets/marks_import.h"
#include "spreadsheets/pupil_import.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>

namespace {

constexpr int kClassPupils = 200;
constexpr int kSubjects = 10;

const QStringList kFirst{"Amina", "Baraka", "Joanna", "Neema", "Saidi", "Zoë", "Élodie", "Ömer", "Upendo", "Hassan"};
const QStringList kSurname{"Mushi", "Mollel", "Laizer", "O'Brien", "Shirima", "Kimaro", "Athumani", "D'Souza"};

// Two files with different marks, imported in turn: an import that stores what is
// stored already writes nothing, so the same file twice would measure no write.
QByteArray g_marksCsv[2];
qint64 g_markedClass = 0;

// Seven classes with streams A and B; the first one, "Standard I", gets 200 pupils
// and 10 subjects for the marks import.
void buildSchool()
{
    SqliteConnection& db = RecordsFile::connection();
    Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM subjects; DELETE FROM streams; DELETE FROM classes;"));
    for (int c = 1; c <= 7; ++c) {
        db.execute(QStringLiteral("INSERT INTO classes (name, order_index) VALUES (?, ?)"),
                   {QStringLiteral("Standard %1").arg(c), qint64(c)});
        const qint64 classId = db.lastInsertId();
        if (c == 1)
            g_markedClass = classId;
        for (const char* stream : {"A", "B"})
            db.execute(QStringLiteral("INSERT INTO streams (class_id, name) VALUES (?, ?)"),
                       {classId, QString::fromLatin1(stream)});
    }
    QByteArray header = "No";
    for (int s = 1; s <= kSubjects; ++s) {
        db.execute(QStringLiteral("INSERT INTO subjects (class_id, name, max_marks, order_index) VALUES (?, ?, 50, ?)"),
                   {g_markedClass, QStringLiteral("Subject %1").arg(s), qint64(s)});
        header += ";Subject " + QByteArray::number(s);
    }
    header += "\r\n";
    for (QByteArray& marks : g_marksCsv)
        marks = header;
    QRandomGenerator random(20261215);
    for (int p = 1; p <= kClassPupils; ++p) {
        db.execute(
            QStringLiteral("INSERT INTO students (no, name, surname, sex, class_name, stream) VALUES (?,?,?,?,?,?)"),
            {qint64(p), QStringLiteral("Pupil"), QStringLiteral("Number %1").arg(p), QStringLiteral("F"),
             QStringLiteral("Standard 1"), QStringLiteral("A")});
        for (QByteArray& marks : g_marksCsv) {
            marks += QByteArray::number(p);
            for (int s = 0; s < kSubjects; ++s)
                marks += ';' + QByteArray::number(double(random.bounded(101)) / 2.0);
            marks += "\r\n";
        }
    }
    transaction.commit();
}

// A pupil list of `count` pupils for classes Standard 2 to 7, every name different.
QByteArray pupilsCsv(int count)
{
    QByteArray pupils = "\xEF\xBB\xBF"
                        "First Name;Middle Name;Surname;Sex;Class;Stream\r\n";
    for (int p = 0; p < count; ++p)
        pupils += QStringLiteral("%1;%2;%3;%4;Standard %5;%6\r\n")
                      .arg(kFirst[p % kFirst.size()], QStringLiteral("M%1").arg(p), kSurname[p % kSurname.size()],
                           p % 2 ? QStringLiteral("M") : QStringLiteral("F"))
                      .arg(2 + p % 6)
                      .arg(p % 3 ? QStringLiteral("A") : QStringLiteral("B"))
                      .toUtf8();
    return pupils;
}

void BM_ImportPupils(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QByteArray csv = pupilsCsv(count);
    double checkMs = 0;
    double writeMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const PupilImport import(CsvFile::parse(csv));
        if (import.check().goodCount() != count)
            throw std::runtime_error("the benchmark's pupil file has problem rows");
        const auto checked = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(import.apply().size());
        const auto written = std::chrono::steady_clock::now();
        checkMs += std::chrono::duration<double, std::milli>(checked - start).count();
        writeMs += std::chrono::duration<double, std::milli>(written - checked).count();
        state.PauseTiming();
        RecordsFile::connection().exec(QStringLiteral("DELETE FROM students WHERE class_name <> 'Standard 1'"));
        state.ResumeTiming();
    }
    state.counters["pupils"] = count;
    state.counters["check_ms"] = benchmark::Counter(checkMs, benchmark::Counter::kAvgIterations);
    state.counters["write_ms"] = benchmark::Counter(writeMs, benchmark::Counter::kAvgIterations);
}

void BM_ImportClassMarks(benchmark::State& state)
{
    int turn = 0;
    for (auto _ : state) {
        const MarksImport import(CsvFile::parse(g_marksCsv[turn++ % 2]), g_markedClass);
        if (!import.check().clean())
            throw std::runtime_error("the benchmark's marks file has problem rows");
        benchmark::DoNotOptimize(import.apply());
    }
    state.counters["pupils"] = kClassPupils;
    state.counters["subjects"] = kSubjects;
}

}  // namespace

BENCHMARK(BM_ImportPupils)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportPupils)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportClassMarks)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/spreadsheets_bench_XXXXXX"));
    RecordsFile::setDatabasesDirectory(dir.path());
    buildSchool();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RecordsFile::close();
    return 0;
}
