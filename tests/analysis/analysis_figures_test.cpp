/*
 * Checks the figures of an exam analysis themselves, before any report is made of them: subject
 * means, streams, ranked lists, missing marks and the trend. Each test reads an analysis of the
 * fixture's small school through ExamAnalysisReader, and the helpers flatten subjects, groups and
 * pupils into single lines of text, so that one comparison covers many fields and a failure shows
 * which differs. The same lines serve to compare a closed exam with what it gave while current.
 * The last test needs no database and feeds hand-made pupils straight to the mean average.
 */
#include "analysis_school.h"
#include "qstring_printer.h"

#include "analysis/exam_analysis.h"
#include "exams/exam_progress.h"
#include "reports/exam_analysis_reader.h"

#include <gtest/gtest.h>

namespace {

// Changes are printed with the sign U+2212, not a hyphen, so expected falls are put together with
// this constant.
const QString kMinus = QString(QChar(0x2212));

QString changeText(const std::optional<qint64>& tenths)
{
    // Keeps "nothing to compare with" apart from "no change": an absent value reads "none", while
    // a present zero reads "0.0", as for stream Red.
    return tenths ? ExamProgress::changeText(*tenths) : QStringLiteral("none");
}

// A subject's figures in one line: name|mean grade|A,B,C,D,E|ABS|no mark|best by|rank|change.
QString subjectLine(const ExamAnalysis::Subject& s)
{
    QStringList grades;
    // Subjects have five counts, A to E. A pupil who was ABS in the paper is counted in absent and
    // not among the grades.
    for (int count : s.grades)
        grades << QString::number(count);
    return QStringList{s.name,
                       s.meanText() + QLatin1Char(' ') + s.meanGrade(),
                       grades.join(QLatin1Char(',')),
                       QStringLiteral("abs %1").arg(s.absent),
                       QStringLiteral("none %1").arg(s.noMark),
                       s.bestText() + QStringLiteral(" by ") + s.bestBy.join(QStringLiteral(", ")),
                       QStringLiteral("rank %1").arg(s.rank),
                       changeText(s.changeTenths)}
        .join(QLatin1Char('|'));
}

// A group's overall figures: name|pupils/with marks/in mean|mean grade|A,B,C,D,E,INC.|change.
QString overallLine(const ExamAnalysis::Group& g)
{
    QStringList grades;
    // A group has a sixth count after A to E, for INC. The six together make up the pupils with
    // marks: 0+2+2+0+1+1 = 6 in Standard IV.
    for (int count : g.overall.grades)
        grades << QString::number(count);
    // The three numbers narrow down: 7/6/5 means seven pupils, six with marks and five in the
    // mean, the sixth being INC.
    return QStringList{g.name,
                       QStringLiteral("%1/%2/%3").arg(g.overall.pupils).arg(g.overall.withMarks).arg(g.overall.inMean),
                       g.overall.meanText() + QLatin1Char(' ') + g.overall.meanGrade(), grades.join(QLatin1Char(',')),
                       changeText(g.overall.changeTenths)}
        .join(QLatin1Char('|'));
}

QStringList pupilLines(const std::vector<ExamAnalysis::Pupil>& pupils, bool withChange)
{
    QStringList lines;
    // The flag picks the last figure: the change for the improved and dropped lists, the average
    // to one decimal for the top ten.
    for (const ExamAnalysis::Pupil& p : pupils)
        lines << QStringLiteral("%1 %2 %3")
                     .arg(p.rank)
                     .arg(p.name,
                          withChange ? ExamProgress::changeText(p.changeTenths) : QString::number(p.average, 'f', 1));
    return lines;
}

QStringList subjectLines(const ExamAnalysis::Group& group)
{
    QStringList lines;
    for (const ExamAnalysis::Subject& s : group.subjects)
        lines << subjectLine(s);
    return lines;
}

using AnalysisFigures = AnalysisSchool;

TEST_F(AnalysisFigures, ClassSubjectsWorkedByHand)
{
    const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::currentOfClass(m_four);
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->title, "Standard IV");
    // ABS is out of the English mean; Eliya (no marks) is in no mean; Gati's lost
    // Science paper is a missing mark; ties share the best mark and the rank.
    const QStringList expected{
        "Maths|32.5 B|3,0,1,1,1|abs 0|none 1|45 by Asha Ali, Baraka Bakari, Gati Gasper|rank 1|+6.5",
        "English|27.0 C|0,3,0,1,1|abs 1|none 1|35 by Asha Ali, Baraka Bakari, Gati Gasper|rank 2|" + kMinus + "0.5",
        "Science|27.0 C|0,2,1,1,1|abs 0|none 2|40 by Asha Ali, Baraka Bakari|rank 2|+5.0",
    };
    // In each line the grades, ABS and no mark add up to the 7 pupils: English has 5 marks, 1 ABS
    // and 1 without. Its mean divides by those 5 marks only. Two subjects at 27.0 share rank 2.
    EXPECT_EQ(subjectLines(analysis->whole), expected);
    std::vector<QString> byMean;
    // subjectsByMean returns positions in whole.subjects, not the subjects themselves. English and
    // Science tie at 27.0 and are expected in the order they have in the class.
    for (size_t index : analysis->subjectsByMean())
        byMean.push_back(analysis->whole.subjects[index].name);
    EXPECT_EQ(byMean, (std::vector<QString>{"Maths", "English", "Science"}));
}

TEST_F(AnalysisFigures, ClassOverallStreamsAndLists)
{
    const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::currentOfClass(m_four);
    ASSERT_TRUE(analysis);
    // Chausiku (INC.) is counted under INC. and out of the mean; Eliya has no marks.
    EXPECT_EQ(overallLine(analysis->whole), "Standard IV|7/6/5|28.3 C|0,2,2,0,1,1|+0.8");
    // Streams in name order; Green has one pupil; Red's previous mean leaves Dotto's INC. out.
    QStringList streams;
    for (const ExamAnalysis::Group& group : analysis->groups)
        streams << overallLine(group);
    // Red's mean is (40 + 40 + 10) / 3 = 30.0; its fourth pupil has no marks. Blue's is Fumo's
    // 25.0 alone, as its other pupil is INC. Blue's +5.0 implies a previous mean of 20.0, which
    // leaves out Fumo's earlier 30.0 because that exam belongs to Standard III.
    EXPECT_EQ(streams,
              (QStringList{"Blue|2/2/1|25.0 C|0,0,1,0,0,1|+5.0", "Green|1/1/1|26.7 C|0,0,1,0,0,0|" + kMinus + "3.3",
                           "Red|4/3/3|30.0 C|0,2,0,0,1,0|0.0"}));
    // A stream's subjects: Green's Science has no mark at all.
    EXPECT_EQ(subjectLine(analysis->groups[1].subjects[2]), "Science|- -|0,0,0,0,0|abs 0|none 1|- by |rank 0|none");

    // A lost paper still counts in the divisor of a pupil's own average: Gati's 45 and 35 give 80
    // / 3 = 26.7. The class mean of 28.3 is the mean of these five averages. Two pupils share rank
    // 1, so the next rank is 3.
    EXPECT_EQ(pupilLines(analysis->topTen, false),
              (QStringList{"1 Asha Ali 40.0", "1 Baraka Bakari 40.0", "3 Gati Gasper 26.7", "4 Fumo Faraji 25.0",
                           "5 Dotto Daudi 10.0"}));
    // Chausiku is INC. now and Dotto was INC. before: neither sat both. Fumo sat his
    // previous exam in Standard III and is compared with it.
    EXPECT_EQ(pupilLines(analysis->improved, true), (QStringList{"1 Asha Ali +10.0", "1 Baraka Bakari +10.0"}));
    // The greatest fall comes first. Fumo went from 30.0 to 25.0 and Gati from 30.0 to 26.7.
    EXPECT_EQ(pupilLines(analysis->dropped, true),
              (QStringList{"1 Fumo Faraji " + kMinus + "5.0", "2 Gati Gasper " + kMinus + "3.3"}));
    EXPECT_EQ(missingLines(*analysis),
              (QStringList{"Maths: Eliya Elias (Standard IV)", "English: Eliya Elias (Standard IV)",
                           "Science: Eliya Elias (Standard IV), Gati Gasper (Standard IV)"}));
    // Missing marks are counted per paper and not per pupil: three for Eliya and one for Gati.
    EXPECT_EQ(analysis->missingCount(), 4);
    EXPECT_TRUE(analysis->hasPrevious);
    EXPECT_EQ(analysis->previousLabel, "OPENER EXAMINATION - Term 1 - 2026");
}

TEST_F(AnalysisFigures, WholeSchoolMatchesSubjectsByName)
{
    const ExamAnalysis analysis = ExamAnalysisReader::currentOfSchool();
    EXPECT_EQ(analysis.title, "Whole School");
    // Standard III's ENGLISH is Standard IV's English; each class is compared with
    // its own previous exam (Fumo's 30s count in Standard III's).
    EXPECT_EQ(subjectLines(analysis.whole),
              (QStringList{"Maths|33.6 B|3,1,1,1,1|abs 0|none 1|45 by Asha Ali (Standard IV), Baraka Bakari (Standard "
                           "IV), Gati Gasper (Standard IV)|rank 1|+7.9",
                           "English|29.2 C|0,4,0,1,1|abs 1|none 1|40 by Halima Hassan (Standard III)|rank 2|+2.5",
                           "Science|29.2 C|0,3,1,1,1|abs 0|none 2|40 by Asha Ali (Standard IV), Baraka Bakari "
                           "(Standard IV), Halima Hassan (Standard III)|rank 2|+6.3"}));
    // The school's mean is taken over pupils, not over the two class means: the five averages of
    // Standard IV and Halima's 40.0 give 181.7 / 6 = 30.3, where the mean of 28.3 and 40.0 would
    // be 34.2.
    EXPECT_EQ(overallLine(analysis.whole), "Whole School|8/7/6|30.3 C|0,3,2,0,1,1|+3.6");
    QStringList classes;
    for (const ExamAnalysis::Group& group : analysis.groups)
        classes << overallLine(group);
    // Standard III's previous mean is (20 + 30) / 2 = 25.0, from Halima and Fumo, so Halima's 40.0
    // now makes +15.0.
    EXPECT_EQ(classes, (QStringList{"Standard IV|7/6/5|28.3 C|0,2,2,0,1,1|+0.8",
                                    "Standard III|1/1/1|40.0 B|0,1,0,0,0,0|+15.0"}));
    EXPECT_EQ(pupilLines(analysis.improved, true),
              (QStringList{"1 Halima Hassan +20.0", "2 Asha Ali +10.0", "2 Baraka Bakari +10.0"}));
    EXPECT_EQ(pupilLines(analysis.dropped, true),
              (QStringList{"1 Fumo Faraji " + kMinus + "5.0", "2 Gati Gasper " + kMinus + "3.3"}));
    EXPECT_EQ(analysis.topTen.front().name, "Asha Ali");
    // Only the first three places are compared: three pupils from two classes tie at 40.0 and
    // share rank 1.
    EXPECT_EQ(pupilLines(analysis.topTen, false).mid(0, 3),
              (QStringList{"1 Asha Ali 40.0", "1 Baraka Bakari 40.0", "1 Halima Hassan 40.0"}));
    EXPECT_EQ(analysis.missingCount(), 4);
}

TEST_F(AnalysisFigures, ClosedExamGivesTheFiguresItGaveWhileCurrent)
{
    // Both analyses have to be read before closeBoth, because afterwards the current exam is a new
    // one without marks.
    const std::optional<ExamAnalysis> current = ExamAnalysisReader::currentOfClass(m_four);
    const ExamAnalysis currentSchool = ExamAnalysisReader::currentOfSchool();
    ASSERT_TRUE(current);
    const auto [four, three] = closeBoth();
    ASSERT_GT(three, 0);
    const std::optional<ExamAnalysis> closed = ExamAnalysisReader::closedExam(four);
    ASSERT_TRUE(closed);
    // Eliya had no marks when it closed, so the closed exam never held her: her
    // missing marks are gone, Gati's lost paper stays.
    QStringList expected = subjectLines(current->whole);
    // Only Science has two missing marks, so this changes that line alone. Maths and English are
    // then changed by index; replacing "none 1" in the whole list would take Science from its new
    // 1 down to 0, although Gati's lost paper still counts.
    expected.replaceInStrings(QStringLiteral("|none 2|"), QStringLiteral("|none 1|"));
    expected[0].replace(QStringLiteral("|none 1|"), QStringLiteral("|none 0|"));
    expected[1].replace(QStringLiteral("|none 1|"), QStringLiteral("|none 0|"));
    EXPECT_EQ(subjectLines(closed->whole), expected);
    // The ranked lists stay the same, because Eliya, who had no marks, was in none of them.
    EXPECT_EQ(pupilLines(closed->topTen, false), pupilLines(current->topTen, false));
    EXPECT_EQ(pupilLines(closed->improved, true), pupilLines(current->improved, true));
    EXPECT_EQ(pupilLines(closed->dropped, true), pupilLines(current->dropped, true));
    EXPECT_EQ(missingLines(*closed), QStringList{"Science: Gati Gasper (Standard IV)"});
    // Without Eliya the pupils drop from 7 to 6, but with marks, in mean, the mean and its change
    // stay as they were, since she was in none of those.
    EXPECT_EQ(overallLine(closed->whole), "Standard IV|6/6/5|28.3 C|0,2,2,0,1,1|+0.8");

    // The id of Standard III's exam brings back the whole sitting: seven pupils of both classes,
    // one fewer than the eight while it was current.
    const std::optional<ExamAnalysis> school = ExamAnalysisReader::closedOfSchool(three);
    ASSERT_TRUE(school);
    QStringList expectedSchool = subjectLines(currentSchool.whole);
    expectedSchool.replaceInStrings(QStringLiteral("|none 2|"), QStringLiteral("|none 1|"));
    expectedSchool[0].replace(QStringLiteral("|none 1|"), QStringLiteral("|none 0|"));
    expectedSchool[1].replace(QStringLiteral("|none 1|"), QStringLiteral("|none 0|"));
    EXPECT_EQ(subjectLines(school->whole), expectedSchool);
    EXPECT_EQ(overallLine(school->whole), "Whole School|7/7/6|30.3 C|0,3,2,0,1,1|+3.6");
    EXPECT_EQ(pupilLines(school->improved, true), pupilLines(currentSchool.improved, true));
    // Ids that belong to no exam or class give an empty optional, not an analysis with nothing in
    // it.
    EXPECT_FALSE(ExamAnalysisReader::closedExam(four + 100));
    EXPECT_FALSE(ExamAnalysisReader::closedOfSchool(four + 100));
    EXPECT_FALSE(ExamAnalysisReader::currentOfClass(m_four + 100));
}

TEST_F(AnalysisFigures, TrendAndExamsOfTheSchool)
{
    const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::currentOfClass(m_four);
    ASSERT_TRUE(analysis);
    QStringList trend;
    for (const ExamAnalysis::TrendPoint& point : analysis->trend)
        trend << point.shortTitle + QLatin1Char('=') + ExamAnalysis::tenthsText(point.meanTenths);
    // The trend runs from oldest to newest and includes the current exam, so its last point equals
    // the class's mean of 28.3. The step from 27.5 is the +0.8 shown as its change.
    EXPECT_EQ(trend, (QStringList{"Opener T1=27.5", "Mid-term T1=28.3"}));
    closeBoth();
    // Called after closing, so the mid-term is now listed, while the new current exam is not.
    // Unlike the trend, this list starts with the newest.
    const std::vector<ExamAnalysisReader::SchoolExam> exams = ExamAnalysisReader::schoolExams();
    ASSERT_EQ(exams.size(), 2u);
    EXPECT_EQ(exams[0].label, "MID-TERM EXAMINATION - Term 1 - 2026");
    EXPECT_EQ(exams[1].label, "OPENER EXAMINATION - Term 1 - 2026");
    // The exams of the two classes are joined into one entry for the sitting, which counts its
    // classes.
    EXPECT_EQ(exams[0].classes, 2);
}

TEST(AnalysisDefinitions, MeanAverageLeavesOutIncAndPupilsWithoutMarks)
{
    struct Case {
        std::vector<std::tuple<double, double, const char*>> pupils;  // total, average, grade
        // In tenths, so 300 is a mean of 30.0. No value means that no pupil could be counted,
        // which differs from a mean of 0.
        std::optional<qint64> mean;
    };
    // The grade decides what a total of 0 means: with an empty grade the pupil has no marks, with
    // "E" the zeros are real marks and give a mean of 0. In the case with 30, 13.3 INC. and a
    // pupil without marks, only the 30 counts; letting the INC. in would give 21.65.
    const std::vector<Case> cases{
        {{}, std::nullopt},
        {{{0, 0, ""}, {0, 0, ""}}, std::nullopt},                // nobody with marks
        {{{0, 0, ""}, {0, 0, "E"}}, 0},                          // 0 in every paper is a mark
        {{{0, 0, "INC."}}, std::nullopt},                        // ABS in every paper
        {{{40, 13.3, "INC."}}, std::nullopt},                    // only INC.
        {{{90, 30, "C"}, {40, 13.3, "INC."}, {0, 0, ""}}, 300},  // one counts
        {{{121, 40.35, "B"}, {100, 33.3, "B"}}, 368},            // 36.825 rounds up
        {{{3, 0.05, "E"}}, 1},                                   // halves away from zero
    };
    for (const Case& c : cases) {
        std::vector<StudentRecord> pupils;
        for (const auto& [total, average, grade] : c.pupils) {
            // Only total, average and overall grade are set, so the results below come from these
            // three fields and no subject marks are needed.
            StudentRecord pupil;
            pupil.total = total;
            pupil.average = average;
            pupil.overall_grade = QLatin1String(grade);
            pupils.push_back(pupil);
        }
        EXPECT_EQ(ExamAnalysis::meanAverageTenths(pupils), c.mean) << pupils.size();
    }
    EXPECT_EQ(ExamAnalysis::footnotes().size(), 5);
}

}  // namespace
