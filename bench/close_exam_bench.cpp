// Closing every class's exam at once in two schools of 10,000 pupils with 10
// subjects: 10 classes of 1,000 and 50 classes of 200. The same pupils, marks and
// remarks are frozen in both, so a close whose cost grows with the square of a
// class's size shows as the large classes taking longer: target, the same time
// (the 50 classes of 200 are the anchor). The two schools sit in two records files
// and are closed in turn, round after round, each given fresh marks (untimed) before
// its close.
// Prints medians. KALVO_BENCH_RUNS sets the rounds (default 5).
#include "bench_school.h"

#include "exams/exam_service.h"
#include "store/records_file.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

constexpr int kSubjects = 10;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct School {
    QTemporaryDir folder;
    std::vector<qint64> classIds;
    int classSize = 0;
    std::vector<double> ms;
};

void use(School& school)
{
    RecordsFile::close();
    RecordsFile::setDatabasesDirectory(school.folder.path());
}

void closeRound(School& school)
{
    use(school);
    BenchSchool::remark(school.classIds, kSubjects);
    QElapsedTimer timer;
    timer.start();
    const ExamService::Outcome outcome = ExamService::closeAll();
    school.ms.push_back(timer.nsecsElapsed() / 1e6);
    if (outcome.closed.size() != school.classIds.size())
        std::fprintf(stderr, "only %zu classes closed\n", outcome.closed.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = std::max(
        1, qEnvironmentVariableIntValue("KALVO_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("KALVO_BENCH_RUNS") : 5);
    School large, small;
    for (auto [school, classes, size] : {std::tuple{&large, 10, 1000}, std::tuple{&small, 50, 200}}) {
        use(*school);
        school->classIds = BenchSchool::build({classes, size, kSubjects, {}});
        school->classSize = size;
    }
    for (int round = 0; round < rounds; ++round) {
        closeRound(large);
        closeRound(small);
    }
    for (const School* school : {&large, &small}) {
        std::printf("closing every class's exam, %zu classes of %d (10,000 pupils, 100,000 marks): %.0f ms median of "
                    "%d\n",
                    school->classIds.size(), school->classSize, median(school->ms), rounds);
    }
    std::printf("classes of 1,000 against classes of 200: %.2f times\n", median(large.ms) / median(small.ms));
    RecordsFile::close();
    return 0;
}
