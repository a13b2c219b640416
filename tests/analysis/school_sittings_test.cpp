#include "pdf_probe.h"
#include "pdf_text.h"
#include "qstring_printer.h"
#include "screen_helpers.h"
#include "temp_database.h"
#include "test_school.h"

#include "exams/exam_service.h"
#include "platform/clock.h"
#include "reports/exam_analysis_reader.h"
#include "screens/analysis/analysis_screen.h"
#include "store/profile_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A group's name and figures: "Class A 2/2 12.0".
QString groupLine(const ExamAnalysis::Group& group)
{
    return QStringLiteral("%1 %2/%3 %4")
        .arg(group.name)
        .arg(group.overall.pupils)
        .arg(group.overall.withMarks)
        .arg(group.overall.meanText());
}

QStringList groupLines(const ExamAnalysis& analysis)
{
    QStringList lines{groupLine(analysis.whole)};
    for (const ExamAnalysis::Group& group : analysis.groups)
        lines << groupLine(group);
    return lines;
}

QString tenths(qint64 value) { return ExamAnalysis::tenthsText(value); }

QStringList trendLines(const ExamAnalysis& analysis)
{
    QStringList lines;
    for (const ExamAnalysis::TrendPoint& point : analysis.trend)
        lines << point.shortTitle + QLatin1Char('=') + ExamAnalysis::tenthsText(point.meanTenths);
    return lines;
}

// The seeded school's exam (the profile's title and year, no term) in two classes,
// closed for every class at once three times, each time with other marks, a day
// apart: three sittings that carry the same title, year and term. In sitting r,
// Class A's pupils have 10r and 10r + 4 in both papers, Class B's both 10r + 1, so the
// means are Class A 10r + 2, Class B 10r + 1 and the school 10r + 1.5.
class SchoolSittings : public ::testing::Test {
protected:
    void SetUp() override
    {
        const BuiltClass a = m_school.build(TestClass(QStringLiteral("Class A"))
                                                .withSubjects({"Maths", "English"})
                                                .withPupils({{"Asha", "Ali"}, {"Amani", "Ali"}}));
        const BuiltClass b = m_school.build(TestClass(QStringLiteral("Class B"))
                                                .withSubjects({"Maths", "English"})
                                                .withPupils({{"Baraka", "Bakari"}, {"Bahati", "Bakari"}}, 3));
        m_a = a.id;
        m_b = b.id;
        m_pupilsA = a.pupils;
        m_pupilsB = b.pupils;
        for (int round = 1; round <= 3; ++round)
            m_sittings.push_back(closeRound(round));
    }

    // Saves sitting r's marks and closes every class at 09:00 on day r + 1 of March;
    // the exam ids of Class A and Class B.
    std::vector<qint64> closeRound(int round)
    {
        const auto marks = [](int value) { return QStringList{QString::number(value), QString::number(value)}; };
        TestSchool::saveMarks(m_a, {{m_pupilsA[0], marks(10 * round)}, {m_pupilsA[1], marks(10 * round + 4)}});
        TestSchool::saveMarks(m_b, {{m_pupilsB[0], marks(10 * round + 1)}, {m_pupilsB[1], marks(10 * round + 1)}});
        Clock::set(QDateTime(QDate(2026, 3, 1 + round), QTime(9, 0)));
        const ExamService::Outcome outcome = ExamService::closeAll();
        std::vector<qint64> ids;
        for (const ExamService::ClosedClass& closed : outcome.closed)
            ids.push_back(closed.examId);
        EXPECT_EQ(ids.size(), 2u);
        return ids;
    }

    static QString label(int round)
    {
        return QStringLiteral("TERMINAL EXAMINATION RESULTS - 2026, closed 0%1/03/2026 09:00").arg(round + 1);
    }
    TempDatabase m_database;
    TestSchool m_school;
    qint64 m_a = 0;
    qint64 m_b = 0;
    std::vector<qint64> m_pupilsA;
    std::vector<qint64> m_pupilsB;
    std::vector<std::vector<qint64>> m_sittings;  // each close's exam ids, Class A's first
};

// Whichever of its two exams names it, each sitting is analysed as itself: its own
// classes' figures, its own heading (the time it closed tells the three apart), the
// previous sitting to compare with and the trend up to it.
TEST_F(SchoolSittings, EachOfThreeSameTitledClosesIsAnalysedAsItself)
{
    for (int round = 1; round <= 3; ++round) {
        for (const qint64 examId : m_sittings[size_t(round - 1)]) {
            SCOPED_TRACE(QStringLiteral("sitting %1, exam %2").arg(round).arg(examId).toStdString());
            const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::closedOfSchool(examId);
            ASSERT_TRUE(analysis);
            EXPECT_EQ(groupLines(*analysis),
                      (QStringList{QStringLiteral("Whole School 4/4 ") + tenths(100 * round + 15),
                                   QStringLiteral("Class A 2/2 ") + tenths(100 * round + 20),
                                   QStringLiteral("Class B 2/2 ") + tenths(100 * round + 10)}));
            EXPECT_EQ(analysis->examHeading, label(round));
            EXPECT_EQ(analysis->hasPrevious, round > 1);
            if (round > 1) {
                EXPECT_EQ(analysis->whole.overall.changeTenths, std::optional<qint64>(100));
                EXPECT_EQ(analysis->previousLabel, label(round - 1));
            }
            QStringList means;
            for (const ExamAnalysis::TrendPoint& point : analysis->trend)
                means << point.label + QLatin1Char('=') + ExamAnalysis::tenthsText(point.meanTenths);
            QStringList expected;
            for (int earlier = 1; earlier <= round; ++earlier)
                expected << label(earlier) + QLatin1Char('=') + tenths(100 * earlier + 15);
            EXPECT_EQ(means, expected);
        }
    }

    // The chooser offers the three sittings, newest first, each by its first exam.
    const std::vector<ExamAnalysisReader::SchoolExam> exams = ExamAnalysisReader::schoolExams();
    ASSERT_EQ(exams.size(), 3u);
    for (int round = 3; round >= 1; --round) {
        const ExamAnalysisReader::SchoolExam& exam = exams[size_t(3 - round)];
        EXPECT_EQ(exam.label, label(round));
        EXPECT_EQ(exam.examId, m_sittings[size_t(round - 1)].front());
        EXPECT_EQ(exam.classes, 2);
    }
}

// A class closed on its own is a sitting of its own, though its title matches the
// sittings before it; the school's closes stay whole beside it.
TEST_F(SchoolSittings, AClassClosedOnItsOwnIsASittingOfItsOwn)
{
    TestSchool::saveMarks(m_a, {{m_pupilsA[0], {"45", "45"}}, {m_pupilsA[1], {"41", "41"}}});
    Clock::set(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    const qint64 alone = ExamService::closeExam(m_a);

    const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::closedOfSchool(alone);
    ASSERT_TRUE(analysis);
    EXPECT_EQ(groupLines(*analysis), (QStringList{"Whole School 2/2 43.0", "Class A 2/2 43.0"}));
    EXPECT_EQ(analysis->examHeading, "TERMINAL EXAMINATION RESULTS - 2026, closed 05/03/2026 09:00");
    const std::vector<ExamAnalysisReader::SchoolExam> exams = ExamAnalysisReader::schoolExams();
    ASSERT_EQ(exams.size(), 4u);
    EXPECT_EQ(exams.front().examId, alone);
    EXPECT_EQ(exams.front().classes, 1);
    // Class B's last exam is still the third sitting's, with Class A's of that close.
    const std::optional<ExamAnalysis> third = ExamAnalysisReader::closedOfSchool(m_sittings[2][1]);
    ASSERT_TRUE(third);
    EXPECT_EQ(groupLines(*third), (QStringList{"Whole School 4/4 31.5", "Class A 2/2 32.0", "Class B 2/2 31.0"}));
}

// From a terminal, `analysis --all --exam ID` writes the sitting that exam was closed
// in, whichever sitting it is, under that sitting's heading.
TEST_F(SchoolSittings, TheAdminCommandWritesTheSittingOfTheExamItNames)
{
    QTemporaryDir output;
    RecordsFile::close();  // the tool opens the file itself
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const qint64 examId = m_sittings[size_t(round - 1)].back();  // Class B's exam
        const QString file = output.filePath(QStringLiteral("school-%1.pdf").arg(round));
        QProcess process;
        process.start(
            QStringLiteral(KALVO_ADMIN_PATH),
            {QStringLiteral("analysis"), QStringLiteral("--databases"), m_database.directory(), QStringLiteral("--all"),
             QStringLiteral("--exam"), QString::number(examId), QStringLiteral("-o"), file});
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(120000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QString text = PdfProbe(file, 0).flatText();
        // The Classes table: class, pupils, with marks, mean average and its grade.
        expectInOrder(text, {QStringLiteral("Whole School - ") + label(round), QStringLiteral("Classes"),
                             QStringLiteral("Class A 2 2 ") + tenths(100 * round + 20),
                             QStringLiteral("Class B 2 2 ") + tenths(100 * round + 10)});
        for (int other = 1; other <= 3; ++other) {
            if (other != round) {
                EXPECT_FALSE(text.contains(QStringLiteral("Class A 2 2 ") + tenths(100 * other + 20))) << other;
            }
        }
    }
}

// The window's Whole School offers the three sittings by their labels and shows the
// one chosen.
TEST_F(SchoolSittings, TheWindowOffersEachSittingAndShowsTheOneChosen)
{
    AnalysisScreen screen;
    screen.resize(1366, 700);
    screen.show();
    QApplication::processEvents();
    auto* classes = findControl<QComboBox>(&screen, QStringLiteral("Class"));
    auto* exams = findControl<QComboBox>(&screen, QStringLiteral("Exam"));
    ASSERT_NE(classes, nullptr);
    ASSERT_NE(exams, nullptr);
    classes->setCurrentIndex(classes->findText(AnalysisScreen::kWholeSchool));
    ASSERT_TRUE(readShown(screen));
    ASSERT_EQ(exams->count(), 4);
    EXPECT_EQ(exams->itemText(0), "Current exams");
    for (int round = 1; round <= 3; ++round)
        EXPECT_EQ(exams->itemText(4 - round), label(round));
    exams->setCurrentIndex(2);  // the second sitting
    ASSERT_TRUE(readShown(screen));
    QTableWidget* table = screen.table(QStringLiteral("Classes"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), "Class A");
    EXPECT_EQ(table->item(0, 3)->text(), "22.0");
    EXPECT_EQ(table->item(1, 3)->text(), "21.0");
    EXPECT_TRUE(showsControl(
        &screen, QStringLiteral("Whole School - ") + label(2) + QStringLiteral("\nCompared with: ") + label(1)));
}

// Two classes at MID-TERM EXAMINATION of term 1, under a profile whose own exam is
// "MID-TERM EXAMINATION" of 2026 with no term; each pupil 30 in both papers.
class CurrentExamsHeading : public ::testing::Test {
protected:
    void SetUp() override
    {
        SchoolProfile profile = *ProfileStore::first();
        profile.exam_title = QStringLiteral("MID-TERM EXAMINATION");
        profile.exam_year = QStringLiteral("2026");
        ProfileStore::save(profile);
        for (const char* name : {"Class A", "Class B"}) {
            const qint64 id = m_school.addClassWithExam(QLatin1String(name), QStringLiteral("MID-TERM EXAMINATION"),
                                                        QStringLiteral("2026"));
            SchoolClass schoolClass = *StructureStore::classWithId(id);
            schoolClass.exam_term = 1;
            StructureStore::updateClass(schoolClass);
            m_school.addSubjects(id, {"Maths", "English"});
            m_classes.push_back(id);
            m_pupils.push_back(*m_school
                                    .addPupil(qint64(m_classes.size()), QStringLiteral("Pupil"), QLatin1String(name),
                                              QLatin1String(name))
                                    .id);
            TestSchool::saveMarks(id, {{m_pupils.back(), {"30", "30"}}});
        }
    }

    // Marks again in every class: 40 in both papers.
    void markAgain()
    {
        for (size_t i = 0; i < m_classes.size(); ++i)
            TestSchool::saveMarks(m_classes[i], {{m_pupils[i], {"40", "40"}}});
    }

    TempDatabase m_database;
    TestSchool m_school;
    std::vector<qint64> m_classes;
    std::vector<qint64> m_pupils;
};

// Closed together, both classes are at END OF TERM: the heading names it, not the
// profile's exam, and the trend's points are the sitting and this exam by name.
TEST_F(CurrentExamsHeading, NamesTheExamEveryClassIsAt)
{
    ExamService::closeAll();
    markAgain();
    // A class without pupils at another exam adds nothing and changes nothing.
    m_school.addClassWithExam(QStringLiteral("Class C"), QStringLiteral("MOCK EXAMINATION"), QStringLiteral("2026"));
    const ExamAnalysis analysis = ExamAnalysisReader::currentOfSchool();
    EXPECT_EQ(analysis.examHeading, "END OF TERM EXAMINATION - Term 1 - 2026");
    EXPECT_EQ(trendLines(analysis), (QStringList{"Mid-term T1=30.0", "End T1=40.0"}));
    EXPECT_EQ(analysis.trend.back().label, "END OF TERM EXAMINATION - Term 1 - 2026");
}

// One class closed on its own: the classes are at different exams, and the heading
// says so instead of naming either.
TEST_F(CurrentExamsHeading, SaysWhenTheClassesAreAtDifferentExams)
{
    ExamService::closeExam(m_classes[0]);
    markAgain();
    const ExamAnalysis analysis = ExamAnalysisReader::currentOfSchool();
    EXPECT_EQ(analysis.examHeading, ExamAnalysisReader::kDifferentExams);
    EXPECT_EQ(trendLines(analysis), (QStringList{"Mid-term T1=30.0", "Mixed=40.0"}));

    AnalysisScreen screen;
    screen.show();
    auto* classes = findControl<QComboBox>(&screen, QStringLiteral("Class"));
    ASSERT_NE(classes, nullptr);
    classes->setCurrentIndex(classes->findText(AnalysisScreen::kWholeSchool));
    ASSERT_TRUE(readShown(screen));
    // Only Class A has an earlier exam to compare with.
    EXPECT_TRUE(showsControl(&screen, QStringLiteral("Whole School - Classes at different exams\nCompared with: "
                                                     "MID-TERM EXAMINATION - Term 1 - 2026")));
}

}  // namespace
