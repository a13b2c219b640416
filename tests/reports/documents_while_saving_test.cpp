// The documents are built from one moment of the records while another process
// saves the same class over and over: every card's total is the sum of the marks
// printed beside it. The other process (records_worker) gives all subjects of a pupil
// one mark per save, a different one each round, so marks and totals from two
// different saves cannot pass for one.
#include "temp_database.h"
#include "test_school.h"

#include "reports/report_state.h"
#include "reports/school_export.h"
#include "store/records_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kPupils = 60;
constexpr int kSubjects = 7;
constexpr int kReads = 300;

// What is wrong with a class's state, or '' when every reported pupil's marks are of
// one save and add up to the total.
QString mixedMoments(const ReportState& state)
{
    for (const StudentRecord& pupil : state.reportedPupils()) {
        double sum = 0;
        QList<double> marks;
        for (const SchoolSubject& subject : state.subjects) {
            if (const StudentMark* mark = state.markFor(*pupil.id, *subject.id)) {
                sum += mark->marks;
                marks << mark->marks;
            }
        }
        const bool oneSave =
            marks.size() == kSubjects && std::count(marks.begin(), marks.end(), marks.front()) == kSubjects;
        if (!oneSave || sum != pupil.total)
            return QStringLiteral("pupil %1: marks %2 beside the total %3")
                .arg(pupil.no)
                .arg(QString::number(marks.value(0)) + QStringLiteral(" ... ") +
                     QString::number(marks.value(kSubjects - 1)))
                .arg(pupil.total);
    }
    return {};
}

struct Reader {
    const char* name;
    std::function<std::vector<ReportState>()> read;
};
void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

class DocumentsWhileSaving : public ::testing::TestWithParam<Reader> {
protected:
    void SetUp() override
    {
        TestSchool school;
        school.addClass(QStringLiteral("Standard VII"), {QStringLiteral("A")}, std::vector<double>(kSubjects, 50));
        for (int no = 1; no <= kPupils; ++no)
            school.addPupil(no, QStringLiteral("Pupil"), QString::number(no), QStringLiteral("Standard VII"));
        RecordsFile::close();
    }

    TempDatabase m_db;
};

TEST_P(DocumentsWhileSaving, everyTotalIsTheSumOfTheMarksBesideIt)
{
    const QString stopFile = QDir(m_db.directory()).filePath("stop");
    QProcess saver;
    saver.start(KALVO_RECORDS_WORKER_PATH, {"save-marks", m_db.directory(), "1000000", stopFile});
    ASSERT_TRUE(saver.waitForStarted());
    ASSERT_TRUE(saver.waitForReadyRead(120000)) << saver.readAllStandardError().toStdString();
    ASSERT_EQ(saver.readLine().trimmed(), "ready");

    QString fault;
    int reported = 0;
    for (int read = 0; read < kReads && fault.isEmpty(); ++read) {
        for (const ReportState& state : GetParam().read()) {
            reported += int(state.reportedPupils().size());
            if (const QString mixed = mixedMoments(state); !mixed.isEmpty())
                fault = QStringLiteral("read %1: %2").arg(read + 1).arg(mixed);
        }
    }
    QFile stop(stopFile);
    ASSERT_TRUE(stop.open(QIODevice::WriteOnly));
    stop.close();
    ASSERT_TRUE(saver.waitForFinished(120000));
    const QString saved = QString::fromLocal8Bit(saver.readAllStandardOutput()).trimmed();
    std::printf("%d reads of %d pupils while the other process %s\n", kReads, kPupils, qPrintable(saved));

    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_EQ(saver.exitCode(), 0) << saver.readAllStandardError().toStdString();
    EXPECT_GT(reported, 0);
}

INSTANTIATE_TEST_SUITE_P(Readers, DocumentsWhileSaving,
                         ::testing::Values(Reader{"WholeSchool", [] { return SchoolExport::loadSchool(); }},
                                           Reader{"OneClass",
                                                  [] {
                                                      ReportState state;
                                                      state.load();
                                                      return std::vector<ReportState>{state};
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
