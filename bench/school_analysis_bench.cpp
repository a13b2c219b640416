// The whole school's analysis (Analysis → Whole School: every class's current exam
// with each pupil's progress, each class's previous exam and the school's recent
// exams for the trend) as the years pile up: the 10,000-pupil school (50 classes of
// 200, 10 subjects) with 0, 9 and 45 closed exams per class. A card and a chart show
// at most the last six exams, so the years before them should cost next to nothing:
// target, 45 closed exams within 1.5 times no closed exam (the anchor). The three
// schools sit in three records files and are measured in turn, round after round.
// Prints medians. KALVO_BENCH_RUNS sets the rounds (default 5); KALVO_BENCH_YEARS=0
// measures 0 and 9 closed exams only (quicker to set up).
#include "bench_school.h"

#include "reports/exam_analysis_reader.h"
#include "store/records_file.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kSubjects = 10;
constexpr int kReadsPerRound = 3;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct School {
    int closedExams = 0;
    QTemporaryDir folder;
    std::vector<double> ms;
};

void use(School& school)
{
    RecordsFile::close();
    RecordsFile::setDatabasesDirectory(school.folder.path());
}

void analysisRound(School& school)
{
    use(school);
    qint64 mean = ExamAnalysisReader::currentOfSchool().whole.overall.meanTenths.value_or(0);  // warms the pages
    std::vector<double> ms;
    for (int i = 0; i < kReadsPerRound; ++i) {
        QElapsedTimer timer;
        timer.start();
        const ExamAnalysis analysis = ExamAnalysisReader::currentOfSchool();
        ms.push_back(timer.nsecsElapsed() / 1e6);
        mean += analysis.whole.overall.meanTenths.value_or(0) + qint64(analysis.trend.size());
    }
    school.ms.push_back(median(ms));
    if (mean == 0)
        std::fprintf(stderr, "the analysis found no marks\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = std::max(
        1, qEnvironmentVariableIntValue("KALVO_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("KALVO_BENCH_RUNS") : 5);
    std::vector<int> exams{0, 9, 45};
    if (qEnvironmentVariableIsSet("KALVO_BENCH_YEARS") && qEnvironmentVariableIntValue("KALVO_BENCH_YEARS") == 0)
        exams.pop_back();
    std::vector<std::unique_ptr<School>> schools;
    for (const int closed : exams) {
        auto school = std::make_unique<School>();
        school->closedExams = closed;
        use(*school);
        QElapsedTimer timer;
        timer.start();
        const std::vector<qint64> classIds = BenchSchool::build({50, 200, kSubjects, {}});
        BenchSchool::addHistory(classIds, kSubjects, closed);
        std::printf("school with %d closed exams per class written in %.1f s\n", closed, timer.elapsed() / 1000.0);
        schools.push_back(std::move(school));
    }
    for (int round = 0; round < rounds; ++round) {
        for (const std::unique_ptr<School>& school : schools)
            analysisRound(*school);
    }
    const double anchor = median(schools.front()->ms);
    for (const std::unique_ptr<School>& school : schools) {
        std::printf("whole school's analysis, 10,000 pupils, %d closed exams per class: %.0f ms median of %d rounds "
                    "(%.2f times no closed exam)\n",
                    school->closedExams, median(school->ms), rounds, median(school->ms) / anchor);
    }
    RecordsFile::close();
    return 0;
}
