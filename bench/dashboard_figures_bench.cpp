// The dashboard's figures at 10,000 and 50,000 pupils (50 classes, 10 subjects, some
// marks missing), measured beside their same-run anchor: one SQL statement counting
// the same things (pupils, pupils with marks, pupils per grade, missing marks). Three
// routes run in turn in every round, so the machine's load falls on all of them alike:
//   anchor    the one counting statement, stepped through the wrapper;
//   figures   DashboardFigures::refresh as the dashboard runs it: on a thread of its
//             own with its own read-only connection (RecordsReader), joined;
//   whole     the figures as they were read before the counting statements: every
//             pupil, each class's subjects and marks read into the program and the
//             missing marks counted by ExamAnalysis.
// Target: figures at most 2 times the anchor at 50,000 pupils. Prints medians.
// Run by hand: dashboard_figures_bench [rounds] (default 15).
#include "bench_school.h"

#include "access/records_reader.h"
#include "analysis/dashboard_figures.h"
#include "analysis/exam_analysis.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/structure_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

const QString kAnchor = QStringLiteral(
    "WITH pupils AS (SELECT class_name, COUNT(*) AS n FROM students GROUP BY class_name), "
    "marked AS (SELECT c.name AS class_name, COUNT(DISTINCT sm.student_id) AS n FROM classes c "
    "JOIN subjects s ON s.class_id = c.id JOIN student_marks sm ON sm.subject_id = s.id "
    "JOIN students st ON st.id = sm.student_id AND st.class_name = c.name GROUP BY s.id) "
    "SELECT (SELECT COUNT(*) FROM students), (SELECT COUNT(*) FROM students WHERE total > 0), "
    "(SELECT group_concat(overall_grade || ':' || n) FROM (SELECT overall_grade, COUNT(*) AS n FROM students "
    "GROUP BY overall_grade)), (SELECT TOTAL(p.n - m.n) FROM marked m JOIN pupils p ON p.class_name = m.class_name)");

qint64 anchor()
{
    Statement select(RecordsFile::connection().handle(), kAnchor);
    select.step();
    return select.value(3).toLongLong();
}

qint64 figuresOffThread()
{
    const QString path = RecordsReader::openedPath();
    DashboardFigures figures;
    std::thread reader([&] {
        RecordsReader own(path);
        figures.refresh();
    });
    reader.join();
    return figures.missingMarks;
}

qint64 wholeSchool()
{
    ReadTransaction read(RecordsFile::connection());
    DashboardFigures figures;
    figures.registered = PupilStore::count();
    figures.withMarks = PupilStore::countWithMarks();
    figures.distribution = DashboardFigures::gradeDistribution();
    std::vector<ExamAnalysis::ClassExam> exams;
    QHash<QString, std::vector<StudentRecord>> byClass;
    for (StudentRecord& pupil : PupilStore::all())
        byClass[pupil.class_name].push_back(std::move(pupil));
    for (const SchoolClass& schoolClass : StructureStore::classes()) {
        ExamAnalysis::ClassExam exam;
        exam.className = schoolClass.name;
        exam.subjects = StructureStore::subjects(*schoolClass.id);
        exam.pupils = byClass.value(schoolClass.name);
        exam.marks = MarksStore::classMarks(*schoolClass.id);
        exams.push_back(std::move(exam));
    }
    return ExamAnalysis::missingMarkCount(exams);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Route>
double timed(Route route, qint64& missing)
{
    QElapsedTimer timer;
    timer.start();
    missing = route();
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    for (const int pupils : {10000, 50000}) {
        QTemporaryDir dir;
        RecordsFile::setDatabasesDirectory(dir.path());
        BenchSchool::build({50, pupils / 50, 10, {}});
        // A mark missing here and there, as in a school still entering its exam.
        RecordsFile::connection().exec(
            QStringLiteral("DELETE FROM student_marks WHERE student_id % 13 = 0 AND subject_id % 10 = 3"));
        std::vector<double> anchors, figures, whole;
        qint64 a = 0, f = 0, w = 0;
        for (int round = 0; round < rounds; ++round) {
            anchors.push_back(timed(anchor, a));
            figures.push_back(timed(figuresOffThread, f));
            whole.push_back(timed(wholeSchool, w));
        }
        if (a != f || f != w)
            std::printf("MISMATCH: missing marks %lld, %lld, %lld\n", a, f, w);
        const double anchorMs = median(anchors);
        std::printf("%d pupils, %lld missing marks, medians of %d rounds:\n", pupils, f, rounds);
        std::printf("  anchor  (one SQL statement)    %8.2f ms\n", anchorMs);
        std::printf("  figures (reader thread)        %8.2f ms  %.2fx the anchor\n", median(figures),
                    median(figures) / anchorMs);
        std::printf("  whole   (the school read in)   %8.2f ms  %.2fx the anchor\n", median(whole),
                    median(whole) / anchorMs);
        RecordsFile::close();
    }
    return 0;
}
