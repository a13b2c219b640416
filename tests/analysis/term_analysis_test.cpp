// The analysis of a term's and a year's result of the class worked by hand
// (term_class.h), read as the analysis of an exam is. No weights are set, so the
// term's two exams weigh the same:
//   term 1: Asha 35.0 / 42.5 (average 38.8), Baraka 25.0 / 35.0 (30.0), Neema 45.0 /
//   40.0 (42.5), Rehema 37.5 / 42.5 (40.0); Juma sat nothing. Mathematics' mean
//   142.5 / 4 = 35.6, English's 160 / 4 = 40.0, the mean average 151.3 / 4 = 37.8.
//   term 2 (its one exam): averages 42.5, 35.0, 36.5, 20.0 (Juma), 42.5; Mathematics'
//   mean 164 / 5 = 32.8 (2.8 below term 1's), the mean average 176.5 / 5 = 35.3.

#include "pdf_probe.h"
#include "pdf_text.h"
#include "reports/exam_analysis_reader.h"
#include "screen_helpers.h"
#include "screens/analysis/analysis_screen.h"
#include "store/records_file.h"
#include "term_class.h"
#include "temp_database.h"

#include "qstring_printer.h"
#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each pupil becomes the first word of the name and the rank, as in "Neema 1", so one list
// comparison checks who is listed, in what order and with which rank.
QStringList names(const std::vector<ExamAnalysis::Pupil>& pupils)
{
    QStringList list;
    for (const ExamAnalysis::Pupil& pupil : pupils)
        list << pupil.name.section(' ', 0, 0) + QLatin1Char(' ') + QString::number(pupil.rank);
    return list;
}

// Each point becomes its short title and its mean written from tenths, as in "Term 1 37.8", so a
// comparison covers the labels, the figures and their order together.
QStringList trendOf(const ExamAnalysis& analysis)
{
    QStringList points;
    for (const ExamAnalysis::TrendPoint& point : analysis.trend)
        points << point.shortTitle + QLatin1Char(' ') + ExamAnalysis::tenthsText(point.meanTenths);
    return points;
}

class TermAnalysis : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This class never gets a mark. It is here for the school-wide test, which expects a
        // single group although the school has two classes.
        school.addClass(QStringLiteral("Standard III"));  // sat nothing this year
        termClass = addTermClass(school);
    }

    // Members are built in the order declared and destroyed in reverse, so the database is there
    // before the school and outlasts it.
    TempDatabase database;
    TestSchool school;
    TermClass termClass;
};

TEST_F(TermAnalysis, ATermsResultIsAnalysedAsAnExamIs)
{
    // The last argument is the term. The year's result is asked for with std::nullopt in its
    // place, as a later test does.
    const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::resultOfClass(termClass.classId, "2026", 1);
    ASSERT_TRUE(analysis.has_value());
    EXPECT_EQ(analysis->title, "Standard IV");
    EXPECT_EQ(analysis->examHeading, "TERM 1 RESULT - 2026");
    const ExamAnalysis::Overall& overall = analysis->whole.overall;
    EXPECT_EQ(overall.pupils, 5);
    // Juma is one of the class's 5 pupils but has no marks, so the means below divide by 4.
    EXPECT_EQ(overall.withMarks, 4);
    EXPECT_EQ(overall.meanText(), "37.8");
    // The six counts add up to 4, not 5: a pupil without marks is counted under no grade.
    EXPECT_EQ(overall.grades, (std::array<int, 6>{1, 2, 1, 0, 0, 0}));
    ASSERT_EQ(analysis->whole.subjects.size(), 2u);
    EXPECT_EQ(analysis->whole.subjects[0].meanText(), "35.6");
    EXPECT_EQ(analysis->whole.subjects[1].meanText(), "40.0");
    // Ranks follow the averages 42.5, 40.0, 38.8 and 30.0. Juma gets no rank and no place at the
    // end of the list.
    EXPECT_EQ(names(analysis->topTen), (QStringList{"Neema 1", "Rehema 2", "Asha 3", "Baraka 4"}));
    EXPECT_FALSE(analysis->hasPrevious) << "term 1 has no term before it";
    EXPECT_EQ(trendOf(*analysis), QStringList{"Term 1 37.8"});
}

TEST_F(TermAnalysis, TheAnalysisWeighsTheTermsExamsAsTheCalendarDoes)
{
    // Mid-term 40 and End of term 60 (term_class.h): averages 39.5, 30.5, 42.5 and 39.5,
    // the cards' figures; Mathematics' mean 144 / 4 = 36.0, the mean average 152 / 4 = 38.0.
    weighTermOne();
    // The weights are set before this read, because the reader works from what is stored at the
    // time of the call.
    const std::optional<ExamAnalysis> analysis = ExamAnalysisReader::resultOfClass(termClass.classId, "2026", 1);
    ASSERT_TRUE(analysis.has_value());
    EXPECT_EQ(analysis->whole.overall.meanText(), "38.0");
    ASSERT_EQ(analysis->whole.subjects.size(), 2u);
    EXPECT_EQ(analysis->whole.subjects[0].meanText(), "36.0");
    // English's mean is 40.0 with or without the weights. It is Mathematics' move from 35.6 to
    // 36.0 that shows they were applied.
    EXPECT_EQ(analysis->whole.subjects[1].meanText(), "40.0");
    // This local hides the fixture's member of the same name for the rest of the test.
    const std::optional<ExamAnalysis> school = ExamAnalysisReader::resultOfSchool("2026", 1);
    ASSERT_TRUE(school.has_value());
    // Equal weights would give 37.8 here, so 38.0 shows that the school's analysis uses the
    // weights as well.
    EXPECT_EQ(school->whole.overall.meanText(), "38.0");
}

TEST_F(TermAnalysis, TheNextTermIsComparedWithTheTermBeforeAndTheYearEndsTheTrend)
{
    closeTermOne(termClass);
    const std::optional<ExamAnalysis> two = ExamAnalysisReader::resultOfClass(termClass.classId, "2026", 2);
    ASSERT_TRUE(two.has_value());
    EXPECT_TRUE(two->hasPrevious);
    EXPECT_EQ(two->previousLabel, "TERM 1 RESULT - 2026");
    EXPECT_EQ(two->whole.overall.meanText(), "35.3");
    // Changes are counted in tenths of a mark and are negative for a fall: 35.3 against 37.8 is
    // 353 - 378 = -25.
    EXPECT_EQ(two->whole.overall.changeTenths, -25);
    EXPECT_EQ(two->whole.subjects[0].meanText(), "32.8");
    // Mathematics fell from 35.6 to 32.8, so 328 - 356 = -28.
    EXPECT_EQ(two->whole.subjects[0].changeTenths, -28);
    EXPECT_EQ(trendOf(*two), (QStringList{"Term 1 37.8", "Term 2 35.3"}));

    // Without a term the whole year is analysed, and its trend holds both terms followed by the
    // year itself.
    const std::optional<ExamAnalysis> year = ExamAnalysisReader::resultOfClass(termClass.classId, "2026", std::nullopt);
    ASSERT_TRUE(year.has_value());
    EXPECT_EQ(year->examHeading, "YEAR RESULT - 2026");
    // Juma sat nothing in term 1 but averaged 20.0 in term 2, which is enough to count him among
    // those with marks for the year.
    EXPECT_EQ(year->whole.overall.withMarks, 5);
    ASSERT_EQ(year->trend.size(), 3u);
    EXPECT_EQ(year->trend[2].shortTitle, "Year");
    // No worked figure is given for the year. The last trend point has to equal the mean of the
    // same analysis, whatever that comes to.
    EXPECT_EQ(year->trend[2].meanTenths, *year->whole.overall.meanTenths);
}

TEST_F(TermAnalysis, TheSchoolsTermLeavesOutAClassWithoutAResult)
{
    const std::optional<ExamAnalysis> school = ExamAnalysisReader::resultOfSchool("2026", 1);
    ASSERT_TRUE(school.has_value());
    EXPECT_EQ(school->scope, ExamAnalysis::Scope::School);
    ASSERT_EQ(school->groups.size(), 1u);
    EXPECT_EQ(school->groups[0].name, "Standard IV");
    // Only one class has a result, so the school's mean is that class's own 37.8.
    EXPECT_EQ(school->whole.overall.meanText(), "37.8");
    // A term or year without results gives an empty optional, not an analysis full of zeros. The
    // class in the next check exists; only its 2025 results do not.
    EXPECT_FALSE(ExamAnalysisReader::resultOfSchool("2026", 3).has_value());
    EXPECT_FALSE(ExamAnalysisReader::resultOfClass(termClass.classId, "2025", 1).has_value());
}

TEST_F(TermAnalysis, TheSectionAnalysesATermChosenInTheExamBox)
{
    AnalysisScreen screen;
    screen.resize(1366, 700);
    screen.show();
    QApplication::processEvents();
    auto* classes = findControl<QComboBox>(&screen, QStringLiteral("Class"));
    auto* exams = findControl<QComboBox>(&screen, QStringLiteral("Exam"));
    ASSERT_NE(classes, nullptr);
    ASSERT_NE(exams, nullptr);
    classes->setCurrentIndex(classes->findText(QStringLiteral("Standard IV")));
    const int term = exams->findText(QStringLiteral("Term result: Term 1 - 2026"));
    // findText gives -1 when no entry matches, so this proves the term is offered before its index
    // is used.
    ASSERT_GE(term, 0);
    EXPECT_EQ(exams->findText(QStringLiteral("Year result: 2026")), term - 1);
    exams->setCurrentIndex(term);
    // The screen's analysis is looked at only after readShown has succeeded, here and again after
    // the second choice.
    ASSERT_TRUE(readShown(screen));
    EXPECT_EQ(screen.analysis().examHeading, "TERM 1 RESULT - 2026");
    EXPECT_EQ(screen.analysis().whole.overall.meanText(), "37.8");
    QTableWidget* subjects = screen.table(QStringLiteral("Subjects"));
    ASSERT_NE(subjects, nullptr);
    EXPECT_EQ(subjects->rowCount(), 2);

    classes->setCurrentIndex(classes->findText(QStringLiteral("Whole School")));
    // The entry is searched for again by its text, so the check does not rely on the term keeping
    // its index once the class has changed.
    exams->setCurrentIndex(exams->findText(QStringLiteral("Term result: Term 1 - 2026")));
    ASSERT_TRUE(readShown(screen));
    EXPECT_EQ(screen.analysis().title, "Whole School");
    EXPECT_EQ(screen.analysis().whole.overall.meanText(), "37.8");
}

TEST_F(TermAnalysis, KalvoAdminWritesTheAnalysisOfATerm)
{
    // The records file is closed in this process before kalvo-admin, a separate process, works on
    // it.
    RecordsFile::close();
    QTemporaryDir output;
    // Runs the analysis command on the test's folder and returns its exit code with its error
    // text. The wait inside uses EXPECT because a fatal ASSERT returns without a value, which a
    // lambda returning a pair cannot do.
    const auto run = [&](const QStringList& args) {
        QProcess process;
        process.start(QStringLiteral(KALVO_ADMIN_PATH),
                      QStringList{"analysis", "--databases", database.directory()} + args);
        EXPECT_TRUE(process.waitForFinished(120000));
        return std::make_pair(process.exitCode(), QString::fromUtf8(process.readAllStandardError()));
    };
    const QString pdf = output.filePath("term.pdf");
    const auto [code, err] = run({"--class", "Standard IV", "--term", "1", "--year", "2026", "-o", pdf});
    ASSERT_EQ(code, 0) << err.toStdString();
    expectInOrder(PdfProbe(pdf, 0).flatText(), {"TERM 1 RESULT - 2026", "Standard IV", "37.8"});
    // No class has a result in term 3, so even --all has nothing to write, and the command must
    // fail with a reason.
    const auto [noneCode, noneErr] = run({"--all", "--term", "3", "--year", "2026", "-o", output.filePath("x.pdf")});
    EXPECT_EQ(noneCode, 1);
    EXPECT_TRUE(noneErr.contains("no class has a result in term 3 of 2026")) << noneErr.toStdString();
}

}  // namespace
