// The two documents of a large class: 200 pupils, 10 subjects, every pupil with
// marks. Targets: report cards in 1 s or less with a peak of 150 MB or less, the
// class summary in 0.5 s or less. Peak memory is the process's maximum resident set
// (getrusage), printed as the "peak_MB" counter.
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "store/database_service.h"
#include "store/transaction.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

ReportState g_state;

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void buildLargeClass()
{
    for (const SchoolClass& schoolClass : DatabaseService::getClasses())
        DatabaseService::deleteClass(*schoolClass.id);
    Transaction transaction(DatabaseService::database());
    SchoolClass schoolClass;
    schoolClass.name = QStringLiteral("Standard VII");
    schoolClass.order_index = 1;
    const qint64 classId = DatabaseService::insertClass(schoolClass);
    std::vector<qint64> subjects;
    const QStringList names{"Mathematics", "English",  "Kiswahili", "Science", "Social Studies",
                            "Civics",      "Vocational Skills", "French", "Religion", "Arts"};
    for (int i = 0; i < names.size(); ++i) {
        SchoolSubject subject;
        subject.class_id = classId;
        subject.name = names[i];
        subject.order_index = i + 1;
        subjects.push_back(DatabaseService::insertSubject(subject));
    }
    const QStringList grades{"E", "D", "C", "B", "A"};
    for (int no = 1; no <= 200; ++no) {
        StudentRecord pupil;
        pupil.no = no;
        pupil.name = QStringLiteral("Pupil%1").arg(no);
        pupil.middle_name = QStringLiteral("Amani");
        pupil.surname = QStringLiteral("Mwakalinga");
        pupil.sex = no % 2 ? QStringLiteral("F") : QStringLiteral("M");
        pupil.stream = no % 3 ? QStringLiteral("A") : QStringLiteral("B");
        pupil.class_name = schoolClass.name;
        const qint64 id = DatabaseService::insert(pupil);
        std::vector<StudentMark> marks;
        double total = 0;
        for (size_t s = 0; s < subjects.size(); ++s) {
            StudentMark mark;
            mark.student_id = id;
            mark.subject_id = subjects[s];
            mark.marks = double((no * 7 + int(s) * 13) % 51) + ((no + int(s)) % 2 ? 0.5 : 0);
            mark.grade = grades[std::min(4, int(mark.marks) / 10)];
            total += mark.marks;
            marks.push_back(mark);
        }
        DatabaseService::saveMarks(id, marks);
        const double average = total / double(subjects.size());
        DatabaseService::updateStudentTotals(id, grades[std::min(4, int(average) / 10)], total, average);
    }
    DatabaseService::computePositions(classId);
    transaction.commit();
}

void reportCards(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray bytes = ReportDocuments::generateReportCardsPdf(g_state, ReportDocuments::cardsPageLayout());
        benchmark::DoNotOptimize(bytes.data());
        state.counters["pdf_kB"] = bytes.size() / 1024.0;
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void classSummary(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray bytes =
            ReportDocuments::generateClassSummaryPdf(g_state, ReportDocuments::summaryPageLayout());
        benchmark::DoNotOptimize(bytes.data());
        state.counters["pdf_kB"] = bytes.size() / 1024.0;
    }
    state.counters["peak_MB"] = peakMegabytes();
}

BENCHMARK(reportCards)->Unit(benchmark::kMillisecond)->MinTime(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(classSummary)->Unit(benchmark::kMillisecond)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    DatabaseService::setDatabasesDirectory(folder.path());
    buildLargeClass();
    g_state.load();
    std::printf("class: %zu pupils, %zu subjects, %zu mark rows; peak before the documents %.1f MB\n",
                g_state.pupils.size(), g_state.subjects.size(), g_state.marks.size(), peakMegabytes());
    // KALVO_BENCH_PDFS=folder keeps one copy of each document to look at.
    if (const QString keep = qEnvironmentVariable("KALVO_BENCH_PDFS"); !keep.isEmpty()) {
        ReportDocuments::writeFile(keep + QStringLiteral("/bench_summary.pdf"),
                                   ReportDocuments::generateClassSummaryPdf(g_state, ReportDocuments::summaryPageLayout()));
        ReportDocuments::writeFile(keep + QStringLiteral("/bench_cards.pdf"),
                                   ReportDocuments::generateReportCardsPdf(g_state, ReportDocuments::cardsPageLayout()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DatabaseService::close();
    return 0;
}
