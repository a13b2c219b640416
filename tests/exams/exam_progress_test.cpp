#include "exam_school.h"
#include "qstring_printer.h"

#include "calendar/exam_texts.h"
#include "exams/exam_progress.h"
#include "exams/exam_service.h"
#include "pupils/student_service.h"
#include "reports/report_state.h"
#include "reports/trend_chart.h"
#include "school/school_structure.h"
#include "store/pupil_store.h"
#include "store/structure_store.h"

#include <gtest/gtest.h>

namespace {

const QString kMinus = QString(QChar(0x2212));

// A subject's previous mark and change as a card prints them ('' for none).
struct SubjectSeen {
    QString previous;
    QString change;
};

class ExamProgressTest : public ExamSchool {
protected:
    // The progress the current exam of the class shows for the pupil, or nullptr.
    const ExamProgress::Progress* currentProgress(qint64 classId, qint64 pupilId)
    {
        m_state.load(classId);
        return m_state.progressOf(TestSchool::pupil(pupilId));
    }

    std::vector<SubjectSeen> subjectsSeen(const ExamProgress::Progress& progress) const
    {
        std::vector<SubjectSeen> seen;
        for (const SchoolSubject& subject : m_state.subjects) {
            const auto found = progress.subjects.find(*subject.id);
            if (found == progress.subjects.end()) {
                seen.push_back({QStringLiteral("<missing>"), {}});
                continue;
            }
            seen.push_back({found->second.previousText, found->second.changeTenths
                                                            ? ExamProgress::changeText(*found->second.changeTenths)
                                                            : QString()});
        }
        return seen;
    }

    static QStringList trendTexts(const ExamProgress::Progress& progress)
    {
        QStringList texts;
        for (const ExamProgress::Sitting& sitting : progress.trend)
            texts << sitting.shortTitle() + QLatin1Char('=') + QString::number(sitting.average, 'f', 1);
        return texts;
    }

    ReportState m_state;
};

bool operator==(const SubjectSeen& a, const SubjectSeen& b) { return a.previous == b.previous && a.change == b.change; }
void PrintTo(const SubjectSeen& seen, std::ostream* out)
{
    *out << '{' << seen.previous.toStdString() << ", " << seen.change.toStdString() << '}';
}

TEST(ExamProgressTexts, ChangesPlacesAndShortTitles)
{
    const std::vector<std::pair<qint64, QString>> changes{{35, "+3.5"}, {-20, kMinus + "2.0"}, {0, "0.0"},
                                                          {1, "+0.1"},  {-1, kMinus + "0.1"},  {125, "+12.5"}};
    for (const auto& change : changes)
        EXPECT_EQ(ExamProgress::changeText(change.first), change.second) << change.first;
    EXPECT_EQ(ExamProgress::placesText(3), "up 3");
    EXPECT_EQ(ExamProgress::placesText(-2), "down 2");
    EXPECT_EQ(ExamProgress::placesText(0), "same");

    const std::vector<std::tuple<QString, qint64, QString>> titles{
        {"OPENER EXAMINATION", 1, "Opener T1"},
        {"Mid Term Exam", 2, "Mid-term T2"},
        {"END OF TERM EXAMINATION", 3, "End T3"},
        {"MIDTERM", 0, "Mid-term"},
        {"MOCK EXAMINATION", 0, "MOCK"},
        {"EXAMINATION", 2, "Exam T2"},
        {"", 0, "Exam"},
        {"NATIONAL PRACTICE ASSESSMENT", 1, QStringLiteral("NATIONAL PR") + QChar(0x2026) + " T1"},
    };
    for (const auto& title : titles)
        EXPECT_EQ(ExamTexts::shortTitle(std::get<0>(title), std::get<1>(title)), std::get<2>(title))
            << std::get<0>(title).toStdString();

    ExamProgress::Sitting sitting;
    sitting.position = 12;
    sitting.classSize = 40;
    EXPECT_EQ(sitting.positionText(), "12 of 40");
    sitting.position = 0;
    EXPECT_EQ(sitting.positionText(), "-");
}

TEST_F(ExamProgressTest, APupilWithoutAnEarlierExamHasNoProgress)
{
    EXPECT_EQ(currentProgress(m_seven, m_sevenPupils[0]), nullptr);
    EXPECT_TRUE(m_state.progress.empty());
    // The first closed exam has nothing before it either.
    const qint64 first = ExamService::closeExam(m_seven);
    ASSERT_TRUE(m_state.loadExam(first));
    EXPECT_TRUE(m_state.progress.empty());
}

TEST_F(ExamProgressTest, TheCurrentExamComparesWithTheLatestClosedOneAndAClosedExamWithTheOneBeforeIt)
{
    const qint64 first = ExamService::closeExam(m_seven);  // MID-TERM, Term 2, 2026
    // Asha: 45, 40, 38.5 (average 41.2, 1st of 5) before; Baraka: 30, ABS, 20.
    TestSchool::saveMarksInOrder(
        m_seven, {{"48.5", "38", "40"}, {"30", "35", "ABS"}, {"45", "40", "38.5"}, {}, {"25", "", "31"}, {}});
    const qint64 second = ExamService::closeExam(m_seven);  // END OF TERM, Term 2, 2026
    TestSchool::saveMarksInOrder(
        m_seven, {{"50", "30", "40"}, {"31", "35", "20"}, {}, {"12", "9", "7"}, {"25", "20", "31"}, {}});

    // The current exam: its previous is the second.
    const ExamProgress::Progress* asha = currentProgress(m_seven, m_sevenPupils[0]);
    ASSERT_NE(asha, nullptr);
    EXPECT_EQ(asha->previous.examId, second);
    EXPECT_EQ(subjectsSeen(*asha), (std::vector<SubjectSeen>{{"48.5", "+1.5"}, {"38", kMinus + "8.0"}, {"40", "0.0"}}));
    EXPECT_DOUBLE_EQ(asha->previous.average, 42.2);
    EXPECT_EQ(ExamProgress::changeText(asha->averageChangeTenths.value()), kMinus + "2.2");  // 40.0 now
    EXPECT_EQ(asha->previous.positionText(), "1 of 4");
    EXPECT_EQ(trendTexts(*asha), (QStringList{"Mid-term T2=41.2", "End T2=42.2", "Opener T3=40.0"}));

    // Baraka was absent in the second exam's Kiswahili: its previous mark is "ABS", with no change.
    const ExamProgress::Progress* baraka = m_state.progressOf(TestSchool::pupil(m_sevenPupils[1]));
    ASSERT_NE(baraka, nullptr);
    EXPECT_EQ(subjectsSeen(*baraka), (std::vector<SubjectSeen>{{"30", "+1.0"}, {"35", "0.0"}, {"ABS", ""}}));

    // Juma sat the first exam and not the second: his previous is the first.
    const ExamProgress::Progress* juma = m_state.progressOf(TestSchool::pupil(m_sevenPupils[3]));
    ASSERT_NE(juma, nullptr);
    EXPECT_EQ(juma->previous.examId, first);
    EXPECT_EQ(subjectsSeen(*juma), (std::vector<SubjectSeen>{{"12", "0.0"}, {"9", "0.0"}, {"7", "0.0"}}));
    EXPECT_EQ(trendTexts(*juma), (QStringList{"Mid-term T2=9.3", "Opener T3=9.3"}));

    // Rehema's English was left empty before, which a save stores as 0.
    const ExamProgress::Progress* rehema = m_state.progressOf(TestSchool::pupil(m_sevenPupils[4]));
    ASSERT_NE(rehema, nullptr);
    EXPECT_EQ(subjectsSeen(*rehema), (std::vector<SubjectSeen>{{"25", "0.0"}, {"0", "+20.0"}, {"31", "0.0"}}));

    // The second closed exam compares with the first, and only with it.
    ASSERT_TRUE(m_state.loadExam(second));
    const ExamProgress::Progress* then = m_state.progressOf(TestSchool::pupil(m_sevenPupils[0]));
    ASSERT_NE(then, nullptr);
    EXPECT_EQ(then->previous.examId, first);
    EXPECT_EQ(subjectsSeen(*then),
              (std::vector<SubjectSeen>{{"45", "+3.5"}, {"40", kMinus + "2.0"}, {"38.5", "+1.5"}}));
    EXPECT_EQ(ExamProgress::changeText(then->averageChangeTenths.value()), "+1.0");
    EXPECT_EQ(then->previous.positionText(), "1 of 5");
    ASSERT_TRUE(then->positionChange.has_value());
    EXPECT_EQ(*then->positionChange, 0);
    EXPECT_EQ(trendTexts(*then), (QStringList{"Mid-term T2=41.2", "End T2=42.2"}));
    // Baraka's paper missed now has no change, though the mark before is shown.
    const ExamProgress::Progress* barakaThen = m_state.progressOf(TestSchool::pupil(m_sevenPupils[1]));
    ASSERT_NE(barakaThen, nullptr);
    EXPECT_EQ(subjectsSeen(*barakaThen), (std::vector<SubjectSeen>{{"30", "0.0"}, {"ABS", ""}, {"20", ""}}));
}

TEST_F(ExamProgressTest, APupilPromotedBetweenExamsComparesWithTheExamOfTheFormerClass)
{
    const qint64 sixExam = ExamService::closeExam(m_six);  // Six0: Maths 40, Science 41
    StudentRecord six0 = PupilStore::inClass(QStringLiteral("Standard VI")).front();
    six0.class_name = QStringLiteral("Standard VII");
    six0.stream = QStringLiteral("A");
    StudentService::updateStudent(six0);
    // Standard VII calls it " maths " now: the same subject by name.
    SchoolStructure::renameSubject(StructureStore::subjects(m_seven).front(), QStringLiteral(" maths "));
    TestSchool::saveMarksInOrder(m_seven, {{}, {}, {}, {}, {}, {}, {"37.5", "30", "20"}});

    const ExamProgress::Progress* progress = currentProgress(m_seven, *six0.id);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->previous.examId, sixExam);
    EXPECT_EQ(progress->previous.className, "Standard VI");
    EXPECT_EQ(subjectsSeen(*progress), (std::vector<SubjectSeen>{{"40", kMinus + "2.5"}, {"", ""}, {"", ""}}));
    // Pupils of Standard VII have no closed exam: nothing for them.
    EXPECT_EQ(m_state.progressOf(TestSchool::pupil(m_sevenPupils[0])), nullptr);
}

TEST_F(ExamProgressTest, ASubjectRenamedOrMissingHasNoPreviousMark)
{
    ExamService::closeExam(m_seven);
    SchoolStructure::renameSubject(StructureStore::subjects(m_seven)[2], QStringLiteral("Swahili"));
    TestSchool::saveMarksInOrder(m_seven, {{"45", "41", "38.5"}});
    const ExamProgress::Progress* asha = currentProgress(m_seven, m_sevenPupils[0]);
    ASSERT_NE(asha, nullptr);
    EXPECT_EQ(subjectsSeen(*asha), (std::vector<SubjectSeen>{{"45", "0.0"}, {"40", "+1.0"}, {"", ""}}));
}

TEST_F(ExamProgressTest, APupilWhoJoinedLateHasProgressFromTheFirstExamSat)
{
    ExamService::closeExam(m_seven);
    const StudentRecord late =
        m_school.addPupil(30, QStringLiteral("Late"), QStringLiteral("Comer"), QStringLiteral("Standard VII"));
    TestSchool::saveMarksInOrder(m_seven, {{"45", "40", "38.5"}, {}, {}, {}, {}, {}, {"20", "20", "20"}});
    EXPECT_EQ(currentProgress(m_seven, *late.id), nullptr);
    EXPECT_NE(m_state.progressOf(TestSchool::pupil(m_sevenPupils[0])), nullptr);
    const qint64 second = ExamService::closeExam(m_seven);
    TestSchool::saveMarksInOrder(m_seven, {{}, {}, {}, {}, {}, {}, {"25", "20", "10"}});
    const ExamProgress::Progress* progress = currentProgress(m_seven, *late.id);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->previous.examId, second);
    EXPECT_EQ(progress->previous.positionText(), "2 of 2");
    EXPECT_EQ(subjectsSeen(*progress),
              (std::vector<SubjectSeen>{{"20", "+5.0"}, {"20", "0.0"}, {"20", kMinus + "10.0"}}));
}

TEST_F(ExamProgressTest, TheTrendKeepsTheLastSixExams)
{
    std::vector<qint64> exams;
    for (int i = 0; i < 7; ++i) {
        TestSchool::saveMarksInOrder(m_seven,
                                     {{QString::number(10 + i), QString::number(10 + i), QString::number(10 + i)}});
        exams.push_back(ExamService::closeExam(m_seven));
    }
    TestSchool::saveMarksInOrder(m_seven, {{"20", "20", "20"}});
    const ExamProgress::Progress* asha = currentProgress(m_seven, m_sevenPupils[0]);
    ASSERT_NE(asha, nullptr);
    ASSERT_EQ(asha->trend.size(), ExamProgress::kTrendLength);
    EXPECT_EQ(asha->trend.front().examId, exams[2]);
    EXPECT_EQ(asha->trend[4].examId, exams[6]);
    EXPECT_EQ(asha->trend.back().examId, 0);
    EXPECT_DOUBLE_EQ(asha->trend.back().average, 20.0);

    // The pupil's history: the current exam first, then every closed exam newest first.
    const ExamProgress::PupilHistory history = ExamProgress::history(m_sevenPupils[0]);
    ASSERT_TRUE(history.found);
    EXPECT_FALSE(history.former);
    ASSERT_EQ(history.exams.size(), 8u);  // the current exam and the seven closed
    EXPECT_EQ(history.exams.front().examId, 0);
    EXPECT_EQ(history.exams.front().positionText(), "1 of 1");
    EXPECT_EQ(history.exams.front().shortTitle(), trendTexts(*asha).back().section('=', 0, 0));
    EXPECT_EQ(history.exams[1].examId, exams[6]);
    EXPECT_EQ(history.exams.back().examId, exams[0]);
    EXPECT_DOUBLE_EQ(history.exams.back().average, 10.0);
    EXPECT_EQ(history.exams.back().positionText(), "4 of 5");
}

// An exam in which the pupil missed every paper printed the pupil no card: it is no
// previous exam (the one before it is, if the pupil sat it), it has no position, and
// no trend or history chart shows a point at 0 for it.
TEST_F(ExamProgressTest, AnExamWhoseEveryPaperWasMissedIsNoPreviousExam)
{
    TestSchool::saveMarksInOrder(m_seven, {{}, {}, {}, {}, {}, {"ABS", "ABS", "ABS"}});  // Zawadi misses every paper
    const qint64 first = ExamService::closeExam(m_seven);                                // MID-TERM, Term 2
    TestSchool::saveMarksInOrder(m_seven, {{"ABS", "ABS", "ABS"}, {"30", "35", "20"}, {}, {}, {}, {"40", "41", "42"}});
    const qint64 second = ExamService::closeExam(m_seven);  // END OF TERM, Term 2: Asha misses every paper
    TestSchool::saveMarksInOrder(m_seven, {{"44", "41", "38.5"}, {}, {}, {}, {}, {"40", "40", "40"}});

    // Asha compares with the first exam, the last she sat.
    const ExamProgress::Progress* asha = currentProgress(m_seven, m_sevenPupils[0]);
    ASSERT_NE(asha, nullptr);
    EXPECT_EQ(asha->previous.examId, first);
    EXPECT_EQ(asha->previous.positionText(), "1 of 5");
    EXPECT_EQ(subjectsSeen(*asha), (std::vector<SubjectSeen>{{"45", kMinus + "1.0"}, {"40", "+1.0"}, {"38.5", "0.0"}}));
    EXPECT_EQ(trendTexts(*asha), (QStringList{"Mid-term T2=41.2", "Opener T3=41.2"}));

    // Zawadi sat the second exam only before this one.
    const ExamProgress::Progress* zawadi = m_state.progressOf(TestSchool::pupil(m_sevenPupils[5]));
    ASSERT_NE(zawadi, nullptr);
    EXPECT_EQ(zawadi->previous.examId, second);
    EXPECT_EQ(trendTexts(*zawadi), (QStringList{"End T2=41.0", "Opener T3=40.0"}));

    // The second exam's cards: Zawadi had no exam before it that she sat.
    ASSERT_TRUE(m_state.loadExam(second));
    EXPECT_EQ(m_state.progressOf(TestSchool::pupil(m_sevenPupils[5])), nullptr);
    EXPECT_NE(m_state.progressOf(TestSchool::pupil(m_sevenPupils[1])), nullptr);

    // Her history lists the first exam without a position, and its chart has no point for it.
    const ExamProgress::PupilHistory history = ExamProgress::history(m_sevenPupils[5]);
    ASSERT_EQ(history.exams.size(), 3u);
    EXPECT_EQ(history.exams[2].examId, first);
    EXPECT_FALSE(history.exams[2].hasCard());
    EXPECT_EQ(history.exams[2].positionText(), "-");
    EXPECT_EQ(history.exams[1].positionText(), "1 of 2");
    const std::vector<ExamProgress::Sitting> oldestFirst(history.exams.rbegin(), history.exams.rend());
    EXPECT_EQ(TrendChart::description(TrendChart::pointsOf(oldestFirst)),
              "Average over 2 exams: END OF TERM EXAMINATION - Term 2 - 2026, 41.0; "
              "OPENER EXAMINATION - Term 3 - 2026, 40.0");
}

// The TOTAL row compares what the pupil sat in subjects both exams have: its previous
// figure sums the PREVIOUS column, its change the CHANGE column; an average that
// counts a missed paper as 0 is not compared.
TEST_F(ExamProgressTest, TotalsAndAveragesCompareOnlyWhatWasSatInSubjectsBothExamsHave)
{
    ExamService::closeExam(m_seven);  // Kiswahili is then renamed: no longer the same subject
    SchoolStructure::renameSubject(StructureStore::subjects(m_seven)[2], QStringLiteral("Swahili"));
    TestSchool::saveMarksInOrder(m_seven,
                                 {{"46", "41", "10"}, {"31", "35", "20"}, {"45", "40", "ABS"}, {"12", "9", "7"}});
    m_state.load(m_seven);
    auto text = [](const std::optional<qint64>& tenths) {
        return tenths ? ExamProgress::changeText(*tenths) : QStringLiteral("none");
    };
    struct Case {
        int pupil;
        QString previousTotal;
        QString totalChange;
        QString averageChange;
    };
    const Case cases[] = {
        {0, "+85.0", "+2.0", kMinus + "8.9"},  // 32.3 now against 41.2; Swahili has no previous mark
        {1, "+30.0", "+1.0", "none"},          // Baraka missed English before: no average change
        {2, "+85.0", "0.0", "none"},           // Neema missed Swahili now
        {3, "+21.0", "0.0", "0.0"},
    };
    for (const Case& c : cases) {
        const ExamProgress::Progress* progress = m_state.progressOf(TestSchool::pupil(m_sevenPupils[size_t(c.pupil)]));
        ASSERT_NE(progress, nullptr) << c.pupil;
        EXPECT_EQ(text(progress->previousTotalTenths), c.previousTotal) << c.pupil;
        EXPECT_EQ(text(progress->totalChangeTenths), c.totalChange) << c.pupil;
        EXPECT_EQ(text(progress->averageChangeTenths), c.averageChange) << c.pupil;
    }
}

}  // namespace
