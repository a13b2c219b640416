// The school year on a 10,000-pupil school (50 classes of 200, 10 subjects):
// - closing every class's exam at once (target: 2 s or less);
// - one pupil's marks save with 15 closed exams per class of history, against the
//   same save with none (target: within 10%);
// - the whole school's documents of a closed exam against those of the current exam
//   (target: as fast);
// - how much the records file grows per closed exam of the whole school.
// Prints medians. KALVO_BENCH_RUNS sets the runs of each timing (default 5).
#include "bench_school.h"

#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "reports/school_export.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kSubjects = 10;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Median milliseconds of `body` over `runs` runs, `prepare` run untimed before each.
double timed(int runs, const std::function<void()>& prepare, const std::function<void()>& body)
{
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        body();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(ms);
}

double saveOnePupilMs(int saves)
{
    const StudentRecord pupil = PupilStore::all().front();
    const std::vector<SchoolSubject> subjects =
        StructureStore::subjects(*StructureStore::firstClassNamed(pupil.class_name));
    QRandomGenerator random(7);
    std::vector<double> ms;
    for (int i = 0; i < saves; ++i) {
        QStringList texts;
        for (int s = 0; s < kSubjects; ++s)
            texts << QString::number(double(random.bounded(101)) / 2.0);
        QElapsedTimer timer;
        timer.start();
        MarksService::saveStudentMarks(pupil, subjects, texts);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(ms);
}

qint64 fileBytes() { return QFileInfo(RecordsFile::databasePath()).size(); }

double documentsSeconds(const std::function<std::vector<ReportState>()>& load, const QString& folder)
{
    QElapsedTimer timer;
    timer.start();
    const std::vector<ReportState> classes = load();
    const std::atomic<bool> cancel = false;
    SchoolExport::run(classes, folder, {}, {}, cancel);
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = std::max(
        1, qEnvironmentVariableIntValue("KALVO_BENCH_RUNS") ? qEnvironmentVariableIntValue("KALVO_BENCH_RUNS") : 5);
    QTemporaryDir database;
    QTemporaryDir output;
    RecordsFile::setDatabasesDirectory(database.path());
    const std::vector<qint64> classIds = BenchSchool::build({50, 200, kSubjects, {}});

    const double saveWithout = saveOnePupilMs(101);
    std::printf("one pupil's save, no history: %.2f ms median\n", saveWithout);

    const double closeAll = timed(
        runs, [&] { BenchSchool::remark(classIds, kSubjects); }, [] { ExamService::closeAll(); });
    std::printf("closing every class's exam at once (10,000 pupils, 100,000 marks): %.0f ms median of %d\n", closeAll,
                runs);

    // Five years of history in all: 15 closed exams per class. Each close is followed
    // by the next exam's marks, so the growth measured is the frozen rows alone.
    BenchSchool::remark(classIds, kSubjects);
    RecordsFile::connection().exec(QStringLiteral("VACUUM"));
    const qint64 before = fileBytes();
    const int closedSoFar = int(ExamService::allClosedExams().size()) / 50;
    BenchSchool::addHistory(classIds, kSubjects, 15 - closedSoFar);
    RecordsFile::connection().exec(QStringLiteral("VACUUM"));
    const qint64 after = fileBytes();
    std::printf("records file: %.1f MB with %zu closed exams (%d per class before, %d added); %.2f MB per closed "
                "exam of the whole school\n",
                after / 1e6, ExamService::allClosedExams().size(), closedSoFar, 15 - closedSoFar,
                double(after - before) / (15 - closedSoFar) / 1e6);

    const double saveWith = saveOnePupilMs(101);
    std::printf("one pupil's save, 15 closed exams per class: %.2f ms median (%+.1f%%)\n", saveWith,
                (saveWith / saveWithout - 1) * 100);

    RecordsFile::close();
    std::vector<double> current, closed;
    for (int run = 0; run < std::min(runs, 3); ++run) {
        current.push_back(documentsSeconds([] { return SchoolExport::loadSchool(); }, output.path()));
        closed.push_back(documentsSeconds(
            [&] {
                std::vector<ReportState> states;
                for (const qint64 classId : classIds) {
                    ReportState state;
                    state.loadExam(ExamService::closedExams(classId).front().id);
                    states.push_back(std::move(state));
                }
                return states;
            },
            output.path()));
    }
    std::printf("whole school's documents (100 PDFs): current exam %.2f s, latest closed exam %.2f s (medians)\n",
                median(current), median(closed));
    RecordsFile::close();
    return 0;
}
