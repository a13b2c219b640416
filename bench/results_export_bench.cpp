// One class's results export (the CSV of its marks, totals, positions, progress and
// remarks) in a school of 1,000 pupils (5 classes of 200) and in one of 50,000 (250
// classes of 200), 10 subjects each. The class is the same size in both, so the export
// should cost the same: target, the 50,000-pupil school within 1.2 times the 1,000.
// The two schools sit in two records files and are measured in turn, round after
// round, so both see the same moments of this shared machine.
// Prints medians. KALVO_BENCH_RUNS sets the rounds (default 5).
#include "bench_school.h"

#include "spreadsheets/results_export.h"
#include "store/records_file.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSubjects = 10;
constexpr int kExportsPerRound = 9;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct School {
    QTemporaryDir folder;
    qint64 classId = 0;  // the class exported: the first
    int pupils = 0;
    std::vector<double> ms;
};

void use(School& school)
{
    RecordsFile::close();
    RecordsFile::setDatabasesDirectory(school.folder.path());
}

void exportRound(School& school, const QString& path)
{
    use(school);
    ResultsExport::write(school.classId, path);  // warms the file's pages, untimed
    std::vector<double> ms;
    for (int i = 0; i < kExportsPerRound; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QString error = ResultsExport::write(school.classId, path);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        if (!error.isEmpty())
            std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
    }
    school.ms.push_back(median(ms));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = std::max(
        1, qEnvironmentVariableIntValue("KALVO_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("KALVO_BENCH_RUNS") : 5);
    School small, large;
    QTemporaryDir output;
    const QString path = output.filePath(QStringLiteral("results.csv"));
    for (auto [school, classes] : {std::pair{&small, 5}, std::pair{&large, 250}}) {
        use(*school);
        school->classId = BenchSchool::build({classes, 200, kSubjects, {}}).front();
        school->pupils = classes * 200;
    }
    for (int round = 0; round < rounds; ++round) {
        exportRound(small, path);
        exportRound(large, path);
    }
    for (const School* school : {&small, &large}) {
        std::printf("one class's results export (200 pupils) in a %d-pupil school: %.2f ms median of %d rounds\n",
                    school->pupils, median(school->ms), rounds);
    }
    std::printf("50,000 against 1,000 pupils: %.2f times\n", median(large.ms) / median(small.ms));
    RecordsFile::close();
    return 0;
}
